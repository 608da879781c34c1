#include "io/file_replace.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <type_traits>
#include <vector>

namespace zandiro {

namespace {

// More exports of one name in one minute than anyone makes by hand.
constexpr int kMostNumberedNames = 999;

std::string systemReason() { return std::strerror(errno); }

bool writeAll(int fd, const uint8_t* data, size_t size) {
  size_t done = 0;
  while (done < size) {
    const ssize_t wrote = ::write(fd, data + done, size - done);
    if (wrote < 0 && errno == EINTR) continue;
    if (wrote <= 0) return false;
    done += static_cast<size_t>(wrote);
  }
  return true;
}

// Copies the file at `from` into `fd` a megabyte at a time.
bool copyAll(int fd, const std::filesystem::path& from) {
  const int in = ::open(from.c_str(), O_RDONLY | O_CLOEXEC);
  if (in < 0) return false;
  std::vector<uint8_t> buffer(1 << 20);
  bool ok = true;
  for (;;) {
    const ssize_t got = ::read(in, buffer.data(), buffer.size());
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) {
      ok = got == 0;
      break;
    }
    if (!writeAll(fd, buffer.data(), static_cast<size_t>(got))) {
      ok = false;
      break;
    }
  }
  const int readError = errno;
  ::close(in);
  errno = readError;
  return ok;
}

// A fresh temporary file in the target's folder (so the rename stays on one
// file system) holding all of `content`, flushed. Empty path on failure, with
// the reason; nothing is left behind then.
std::filesystem::path writtenTemporary(const std::filesystem::path& target,
                                       const FileContent& content, std::string& reason) {
  const std::filesystem::path folder =
      target.has_parent_path() ? target.parent_path() : std::filesystem::path(".");
  std::string pattern = (folder / ("." + target.filename().string() + ".tmp-XXXXXX")).string();
  const int fd = ::mkstemp(pattern.data());
  if (fd < 0) {
    reason = systemReason();
    return {};
  }
  bool ok = std::visit(
      [fd](const auto& source) {
        if constexpr (std::is_same_v<std::decay_t<decltype(source)>, std::filesystem::path>)
          return copyAll(fd, source);
        else
          return writeAll(fd, source.data(), source.size());
      },
      content);
  // mkstemp makes the file private; an export is an ordinary document.
  if (ok && ::fchmod(fd, 0644) != 0) ok = false;
  if (ok && ::fsync(fd) != 0) ok = false;
  if (!ok) reason = systemReason();
  if (::close(fd) != 0 && ok) {
    ok = false;
    reason = systemReason();
  }
  if (!ok) {
    ::unlink(pattern.c_str());
    return {};
  }
  return pattern;
}

void syncFolder(const std::filesystem::path& file) {
  const std::filesystem::path folder =
      file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

std::string numberedFileName(const std::string& name, int number) {
  if (number <= 1) return name;
  const size_t dot = name.rfind('.');
  const std::string suffix = "-" + std::to_string(number);
  if (dot == std::string::npos || dot == 0) return name + suffix;
  return name.substr(0, dot) + suffix + name.substr(dot);
}

std::string writeFileReplacing(const std::filesystem::path& path, const FileContent& content) {
  std::string reason;
  const std::filesystem::path temporary = writtenTemporary(path, content, reason);
  if (temporary.empty()) return reason;
  if (::rename(temporary.c_str(), path.c_str()) != 0) {
    reason = systemReason();
    ::unlink(temporary.c_str());
    return reason;
  }
  syncFolder(path);
  return {};
}

std::string writeFileBeside(const std::filesystem::path& folder, const std::string& name,
                            const FileContent& content, std::filesystem::path& written) {
  std::string reason;
  const std::filesystem::path temporary = writtenTemporary(folder / name, content, reason);
  if (temporary.empty()) return reason;
  for (int number = 1; number <= kMostNumberedNames; ++number) {
    const std::filesystem::path candidate = folder / numberedFileName(name, number);
    // A hard link is made only where no file is: two exports racing for one
    // name never replace each other.
    if (::link(temporary.c_str(), candidate.c_str()) == 0) {
      ::unlink(temporary.c_str());
      syncFolder(candidate);
      written = candidate;
      return {};
    }
    // File systems without hard links: the name is checked, then taken.
    if (errno == EPERM || errno == EOPNOTSUPP) {
      if (std::filesystem::exists(candidate)) continue;
      if (::rename(temporary.c_str(), candidate.c_str()) != 0) break;
      syncFolder(candidate);
      written = candidate;
      return {};
    }
    if (errno != EEXIST) {
      reason = systemReason();
      ::unlink(temporary.c_str());
      return reason;
    }
  }
  reason = errno == EEXIST ? "every numbered name is taken" : systemReason();
  ::unlink(temporary.c_str());
  return reason;
}

}  // namespace zandiro
