#pragma once

#include <cstddef>
#include <filesystem>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/chord_json.h"
#include "state/key_value_store.h"
#include "state/store_file.h"
#include "state/stored_value_limits.h"

namespace zandiro {

// A store file longer than this is not read: it is moved aside like any
// unreadable one.
inline constexpr size_t kMaxStoreFileBytes = mostCarried(Carried::StoreFileBytes);

// Where the user's store lives: $XDG_CONFIG_HOME/zandiro/store.json, by
// default ~/.config/zandiro/store.json (on macOS in Application Support).
std::filesystem::path defaultStoreFile();

// The key-value store kept as one JSON object file. Every write replaces the
// whole file atomically: the new text goes to a temporary file in the same
// folder, is flushed to the disk, and is renamed over the old file, which
// becomes the backup "<file>.bak". A crash at any moment therefore leaves the
// last good file or, between the two renames, the new text complete in its
// temporary file, which the next opening puts in place.
//
// Several programs may share the file (two windows, the command line): each
// save takes an advisory lock on the folder, starts from what the file holds
// at that moment and changes only its own key, so no program's write loses
// another's keys. Nothing the user made is deleted: a file that is not a
// store (does not parse, is longer than kMaxStoreFileBytes or nests deeper
// than kMaxJsonDepth) is moved aside to "<file>.unreadable-<UTC time>", and a
// value that is not text is copied to such a file before a write replaces it.
//
// Safe to use from several threads.
class FileKeyValueStore : public KeyValueStore {
 public:
  // Reads the file; when it is missing or unreadable, the newest complete
  // copy an interrupted save left, else the backup. With none the store
  // starts empty. Temporary files whose writer is gone are removed. Opening
  // never fails; a store that cannot be written says so at the first write.
  explicit FileKeyValueStore(std::filesystem::path file);

  std::optional<std::string> get(const std::string& key) const override;
  [[nodiscard]] WriteResult set(const std::string& key, const std::string& value) override;
  [[nodiscard]] WriteResult remove(const std::string& key) override;

  const std::filesystem::path& path() const { return file; }
  // What was moved or copied aside so far, for the diagnostic log.
  std::vector<std::filesystem::path> setAside() const;

 private:
  // The store as the folder holds it now. With `tidy` (the folder lock is
  // held) it also moves unreadable files aside, puts a complete copy left by
  // an interrupted save in place and removes the other temporary files.
  Json readFolder(bool tidy);
  WriteResult change(const std::string& key, const std::optional<std::string>& text);
  WriteResult save(Json next);
  WriteResult keepValueAside(const std::string& key, const Json& value);
  void setAsideUnreadable(const std::filesystem::path& unreadable);
  std::filesystem::path asideName() const;

  const std::filesystem::path file;
  mutable std::mutex lock;
  Json values = Json::object();  // members that are not texts are kept as found
  // The file as last read or written here: while it is still the same, no
  // other program wrote and the values above are current.
  std::optional<FileIdentity> seen;
  std::vector<std::filesystem::path> movedAside;
  std::set<std::string> keptAsideKeys;
  // Set when an unreadable file could not be moved aside: writing would
  // replace it, so writes are refused instead.
  std::optional<std::string> writeBlocked;
};

}  // namespace zandiro
