/*
 * Reads user-chosen files under a size cap and replaces files by writing a hidden temporary beside
 * them and renaming it over the target. Descriptor owns a descriptor and closes it on destruction
 * unless close() was called first, which lets the writer see a failing close.
 * replaceFileAtomically goes fchmod, write, fsync, close, rename, then fsyncs the folder. Any
 * failure up to and including the rename unlinks the temporary and returns the reason.
 */
#include "io/user_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace zandiro {

namespace {

std::string reasonOf(int error) { return std::strerror(error); }

class Descriptor {
 public:
  explicit Descriptor(int fd) : fd(fd) {}
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  ~Descriptor() {
    if (fd >= 0) ::close(fd);
  }
  int get() const { return fd; }
  // Closes now, so that a failing close (a full disk over NFS) is seen.
  bool close() {
    const int closing = fd;
    // Cleared before closing, so the destructor never closes twice, even when this close fails.
    fd = -1;
    return ::close(closing) == 0;
  }

 private:
  int fd;
};

bool writeAll(int fd, std::span<const uint8_t> bytes) {
  size_t written = 0;
  while (written < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
    if (n < 0 && errno == EINTR) continue;
    // A write of 0 bytes is treated as failure rather than retried forever.
    if (n <= 0) return false;
    written += static_cast<size_t>(n);
  }
  return true;
}

}  // namespace

FileReadResult readUserFile(const std::filesystem::path& path, size_t maxBytes) {
  FileReadResult result;
  Descriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
  struct stat status {};
  if (file.get() < 0) {
    result.failure = reasonOf(errno);
    return result;
  }
  if (::fstat(file.get(), &status) != 0 || !S_ISREG(status.st_mode)) {
    result.failure = "Not a file";
    return result;
  }
  if (static_cast<uint64_t>(status.st_size) > maxBytes) {
    result.failure = "File too large";
    return result;
  }
  // Read to the end even if the file grew since fstat, but never past the limit.
  std::vector<uint8_t> bytes(static_cast<size_t>(status.st_size) + 1);
  size_t filled = 0;
  for (;;) {
    if (filled == bytes.size()) {
      if (bytes.size() > maxBytes) {
        result.failure = "File too large";
        return result;
      }
      bytes.resize(std::min(maxBytes + 1, bytes.size() * 2));
    }
    const ssize_t n = ::read(file.get(), bytes.data() + filled, bytes.size() - filled);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      result.failure = reasonOf(errno);
      return result;
    }
    if (n == 0) break;
    filled += static_cast<size_t>(n);
  }
  if (filled > maxBytes) {
    result.failure = "File too large";
    return result;
  }
  bytes.resize(filled);
  result.bytes = std::move(bytes);
  return result;
}

std::optional<std::string> replaceFileAtomically(const std::filesystem::path& path,
                                                 std::span<const uint8_t> bytes) {
  const std::filesystem::path folder =
      path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");
  if (!path.has_filename()) return reasonOf(EISDIR);
  // The temporary sits in the target's own folder because rename only replaces within one
  // filesystem.
  std::string pattern = (folder / ("." + path.filename().string() + ".XXXXXX")).string();
  Descriptor file(::mkstemp(pattern.data()));
  if (file.get() < 0) return reasonOf(errno);
  const std::string temporary = pattern;

  const auto fail = [&temporary](int error) -> std::optional<std::string> {
    ::unlink(temporary.c_str());
    return reasonOf(error);
  };
  // mkstemp makes the file private; an export is an ordinary document.
  if (::fchmod(file.get(), 0644) != 0) return fail(errno);
  // When writeAll stops without errno set, EIO is reported instead.
  if (!writeAll(file.get(), bytes)) return fail(errno != 0 ? errno : EIO);
  if (::fsync(file.get()) != 0) return fail(errno);
  if (!file.close()) return fail(errno);
  // The rename swaps the target in one step, so a reader sees either the old contents or the new.
  if (::rename(temporary.c_str(), path.c_str()) != 0) return fail(errno);

  // Makes the rename itself durable; a failure here costs no more than a crash would.
  Descriptor directory(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (directory.get() >= 0) ::fsync(directory.get());
  return std::nullopt;
}

}  // namespace zandiro
