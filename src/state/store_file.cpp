/*
 * Reads and writes the program's store files through POSIX calls. readStoreFile opens the path
 * without blocking and accepts only a regular file whose contents, within maxBytes, parse as a
 * JSON object. When that fails and the file's identity (device, inode, size, modification time)
 * has shifted meanwhile, it reads again, up to four times. writeDurably and syncFolder push a
 * file's bytes and a folder's entries to storage, and writeDurably reports errors as text.
 * FolderLock holds an exclusive flock on a folder descriptor, waiting up to a given patience, and
 * releases it when destroyed or replaced by a move.
 */
#include "state/store_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>
#include <thread>
#include <utility>

#include "state/bounded_json.h"

namespace zandiro {

namespace {

namespace fs = std::filesystem;

// A file caught mid-change is read again this often before it is left alone.
constexpr int kReadAttempts = 4;
// Shared by both waits, between read attempts and between lock tries. Four attempts sleep after
// each failure, about 8 ms in all at most.
constexpr auto kLockPoll = std::chrono::milliseconds(2);

std::string messageOf(int error) { return std::generic_category().message(error); }

// macOS names the modification time st_mtimespec, other systems st_mtim; it is folded into
// nanoseconds, so 3 s and 5 ns become 3'000'000'005.
FileIdentity identityFrom(const struct stat& status) {
#ifdef __APPLE__
  const struct timespec& modified = status.st_mtimespec;
#else
  const struct timespec& modified = status.st_mtim;
#endif
  return {
      .device = static_cast<uint64_t>(status.st_dev),
      .inode = static_cast<uint64_t>(status.st_ino),
      .size = static_cast<int64_t>(status.st_size),
      .modifiedNs = static_cast<int64_t>(modified.tv_sec) * 1'000'000'000 + modified.tv_nsec,
  };
}

// Owns an open descriptor and closes it on leaving scope; a negative value from a failed open is
// never closed.
class FileDescriptor {
 public:
  explicit FileDescriptor(int fd) : fd(fd) {}
  ~FileDescriptor() {
    if (fd >= 0) ::close(fd);
  }
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  int get() const { return fd; }

 private:
  int fd;
};

// The bytes of an open file, at most `maxBytes` of them; none on a read error.
std::optional<std::string> readAll(int fd, size_t maxBytes) {
  std::string text;
  char buffer[1 << 16];
  for (;;) {
    // Reads in 64 KiB chunks and retries a read cut short by a signal; stopping right after the
    // limit is passed means at most one chunk beyond maxBytes is held.
    const ssize_t got = ::read(fd, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return std::nullopt;
    if (got == 0) return text;
    text.append(buffer, static_cast<size_t>(got));
    if (text.size() > maxBytes) return text;  // over the limit: the caller refuses it
  }
}

struct OneRead {
  StoreFileRead result;
  bool inMotion = false;  // vanished or changed while read: try again
};

OneRead readOnce(const fs::path& path, size_t maxBytes) {
  // Non-blocking, so a FIFO put in the file's place cannot stall the open.
  const FileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
  if (file.get() < 0) {
    // A missing file, or a path through a non-folder, counts as absent and gets the default
    // result; other open failures are Unreadable with no identity.
    if (errno == ENOENT || errno == ENOTDIR) return {};
    return {.result = {.kind = StoreFileRead::Kind::Unreadable, .object = {}, .identity = {}},
            .inMotion = false};
  }
  struct stat status {};
  // Anything but a regular file (a folder, say) is not ours to read or move.
  if (::fstat(file.get(), &status) != 0 || !S_ISREG(status.st_mode)) return {};
  const FileIdentity identity = identityFrom(status);

  std::optional<Json> parsed;
  // fstat's size is checked first, and readAll and parseBoundedJson bound the text again in case
  // the file grows while being read.
  if (static_cast<uint64_t>(status.st_size) <= maxBytes) {
    if (std::optional<std::string> text = readAll(file.get(), maxBytes))
      parsed = parseBoundedJson(*text, maxBytes);
  }
  if (parsed && parsed->is_object())
    return {.result = {.kind = StoreFileRead::Kind::Readable,
                       .object = std::move(parsed),
                       .identity = identity},
            .inMotion = false};

  // Not a store: but perhaps only because it was replaced or rewritten while
  // we read. Then the path no longer names what was read.
  struct stat after {};
  // Compares the identity noted before the read with the open descriptor's identity now and with
  // the path's current identity; any difference means the read may have caught a file mid-change.
  if (::fstat(file.get(), &after) != 0 || identityFrom(after) != identity ||
      identityOf(path) != identity)
    return {.result = {}, .inMotion = true};
  return {.result = {.kind = StoreFileRead::Kind::Unreadable, .object = {}, .identity = identity},
          .inMotion = false};
}

}  // namespace

std::optional<FileIdentity> identityOf(const fs::path& path) {
  struct stat status {};
  if (::stat(path.c_str(), &status) != 0) return std::nullopt;
  return identityFrom(status);
}

StoreFileRead readStoreFile(const fs::path& path, size_t maxBytes) {
  for (int attempt = 0; attempt < kReadAttempts; ++attempt) {
    OneRead read = readOnce(path, maxBytes);
    // If every attempt finds the file in motion, the result is the default one, as for a missing
    // file.
    if (!read.inMotion) return std::move(read.result);
    std::this_thread::sleep_for(kLockPoll);
  }
  return {};
}

std::optional<std::string> writeDurably(const fs::path& path, const std::string& text) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  // Writes in place, creating the file with mode 0644 before the umask; nullopt means success,
  // otherwise the error text comes back.
  if (fd < 0) return messageOf(errno);
  const char* next = text.data();
  size_t left = text.size();
  while (left > 0) {
    const ssize_t written = ::write(fd, next, left);
    if (written < 0 && errno == EINTR) continue;
    // A write of 0 bytes counts as out of space, so the loop cannot spin forever.
    if (written <= 0) {
      const int error = written < 0 ? errno : ENOSPC;
      ::close(fd);
      return messageOf(error);
    }
    next += written;
    left -= static_cast<size_t>(written);
  }
  // fsync runs before success is reported, so the bytes are on storage and not only in the page
  // cache.
  if (::fsync(fd) != 0) {
    const int error = errno;
    ::close(fd);
    return messageOf(error);
  }
  if (::close(fd) != 0) return messageOf(errno);
  return std::nullopt;
}

// Flushing the folder itself makes a new or renamed entry durable; failures are ignored.
void syncFolder(const fs::path& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

std::optional<FolderLock> FolderLock::acquire(const fs::path& folder,
                                              std::chrono::milliseconds patience,
                                              std::string& failure) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) {
    failure = messageOf(errno);
    return std::nullopt;
  }
  const auto deadline = std::chrono::steady_clock::now() + patience;
  for (;;) {
    // Non-blocking tries, polled every 2 ms until `patience` runs out; a patience of zero tries
    // once. Interrupts retry at once, and any other error fails at once.
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) return FolderLock(fd);
    const int error = errno;
    if (error == EINTR) continue;
    if (error != EWOULDBLOCK || std::chrono::steady_clock::now() >= deadline) {
      ::close(fd);
      failure = error == EWOULDBLOCK ? "another program holds on to the settings folder"
                                     : messageOf(error);
      return std::nullopt;
    }
    std::this_thread::sleep_for(kLockPoll);
  }
}

// The source is left holding -1, so its destructor will not close, and thereby unlock, the moved
// descriptor.
FolderLock::FolderLock(FolderLock&& other) noexcept : fd(std::exchange(other.fd, -1)) {}

FolderLock& FolderLock::operator=(FolderLock&& other) noexcept {
  if (this != &other) {
    // Any lock already held is released before the other's is taken over.
    if (fd >= 0) ::close(fd);
    fd = std::exchange(other.fd, -1);
  }
  return *this;
}

// Closing the descriptor releases the lock.
FolderLock::~FolderLock() {
  if (fd >= 0) ::close(fd);
}

}  // namespace zandiro
