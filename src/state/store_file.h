#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "engine/chord_json.h"

namespace zandiro {

// The few file operations the key-value store is built from: reading a store
// file without ever mistaking a file in motion for a broken one, writing one
// durably, and the lock that every writer of the folder takes.

// A file as the system sees it: a rename or any rewrite changes it.
struct FileIdentity {
  uint64_t device = 0;
  uint64_t inode = 0;
  int64_t size = 0;
  int64_t modifiedNs = 0;
  friend bool operator==(const FileIdentity&, const FileIdentity&) = default;
};

// The identity of what is at `path` now; none when nothing is there.
std::optional<FileIdentity> identityOf(const std::filesystem::path& path);

struct StoreFileRead {
  enum class Kind {
    Absent,      // nothing there, not a regular file, or it would not hold still
    Unreadable,  // a file that holds still and is not a store
    Readable,
  };
  Kind kind = Kind::Absent;
  std::optional<Json> object;            // when readable
  std::optional<FileIdentity> identity;  // of the file read
};

// Reads `path` as a store: one JSON object of at most `maxBytes` bytes, nested
// no deeper than kMaxJsonDepth, so nothing recursive ever meets a hostile
// value. Only regular files are opened, and without blocking (a FIFO never
// stalls a start). A file that vanishes or changes while it is read is read
// again; one that keeps changing is left alone as absent, never called
// unreadable.
StoreFileRead readStoreFile(const std::filesystem::path& path, size_t maxBytes);

// Writes the whole text to `path` and flushes it to the disk; the reason, in
// words for the status line, when the system refuses any step.
std::optional<std::string> writeDurably(const std::filesystem::path& path, const std::string& text);

// Makes renames in the folder durable too. A failure here loses nothing that
// a crash would not, so it is not reported.
void syncFolder(const std::filesystem::path& folder);

// An advisory lock (flock) on a folder, held while the object lives. Every
// writer of the store takes it around a whole save, and opening takes it
// while it reads and tidies up: no one reads a save half done, and a
// temporary file found under the lock belongs to a writer that is gone.
class FolderLock {
 public:
  // Waits up to `patience` for the lock; none, with the reason in `failure`,
  // when the folder cannot be opened or another program holds on to it.
  static std::optional<FolderLock> acquire(const std::filesystem::path& folder,
                                           std::chrono::milliseconds patience,
                                           std::string& failure);

  FolderLock(FolderLock&& other) noexcept;
  FolderLock& operator=(FolderLock&& other) noexcept;
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;
  ~FolderLock();

 private:
  explicit FolderLock(int fd) : fd(fd) {}
  int fd = -1;
};

}  // namespace zandiro
