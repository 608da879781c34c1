#include "io/temporary_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <stdlib.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <system_error>
#include <vector>

namespace zandiro {

std::shared_ptr<TemporaryFile> TemporaryFile::create(const std::string& suffix) {
  std::error_code error;
  const std::filesystem::path folder = std::filesystem::temp_directory_path(error);
  if (error) return nullptr;
  std::string pattern = (folder / "zandiro-XXXXXX").string() + suffix;
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  const int descriptor = ::mkstemps(name.data(), static_cast<int>(suffix.size()));
  if (descriptor < 0) return nullptr;
  // Readable by others like any file the musician saves; mkstemps makes it private.
  ::fchmod(descriptor, 0644);
  ::close(descriptor);
  return std::shared_ptr<TemporaryFile>(new TemporaryFile(std::filesystem::path(name.data())));
}

TemporaryFile::~TemporaryFile() {
  std::error_code ignored;
  std::filesystem::remove(location, ignored);
}

namespace {

// Copies `from` to `to` and flushes it to disk.
std::string copyFlushed(const std::filesystem::path& from, const std::filesystem::path& to) {
  const int in = ::open(from.c_str(), O_RDONLY | O_CLOEXEC);
  if (in < 0) return std::strerror(errno);
  const int out = ::open(to.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (out < 0) {
    const std::string reason = std::strerror(errno);
    ::close(in);
    return reason;
  }
  std::string reason;
  std::vector<char> buffer(1 << 20);
  for (;;) {
    const ssize_t got = ::read(in, buffer.data(), buffer.size());
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      reason = std::strerror(errno);
      break;
    }
    if (got == 0) break;
    for (ssize_t sent = 0; sent < got;) {
      const ssize_t wrote = ::write(out, buffer.data() + sent, static_cast<size_t>(got - sent));
      if (wrote < 0 && errno == EINTR) continue;
      if (wrote < 0) {
        reason = std::strerror(errno);
        break;
      }
      sent += wrote;
    }
    if (!reason.empty()) break;
  }
  if (reason.empty() && ::fsync(out) != 0) reason = std::strerror(errno);
  if (::close(out) != 0 && reason.empty()) reason = std::strerror(errno);
  ::close(in);
  return reason;
}

}  // namespace

std::string placeFile(const std::filesystem::path& from, const std::filesystem::path& to) {
  if (::rename(from.c_str(), to.c_str()) == 0) return {};
  if (errno != EXDEV) return std::strerror(errno);
  std::filesystem::path beside = to;
  beside += ".part";
  std::string reason = copyFlushed(from, beside);
  if (reason.empty() && ::rename(beside.c_str(), to.c_str()) != 0) reason = std::strerror(errno);
  if (!reason.empty()) {
    std::error_code ignored;
    std::filesystem::remove(beside, ignored);
  }
  return reason;
}

}  // namespace zandiro
