#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/chord_json.h"
#include "state/key_value_store.h"

namespace zandiro {

// Where the user's store lives: $XDG_CONFIG_HOME/zandiro/store.json, by
// default ~/.config/zandiro/store.json (on macOS in Application Support).
std::filesystem::path defaultStoreFile();

// The key-value store kept as one JSON object file. Every write replaces the
// whole file atomically: the new text goes to a temporary file in the same
// folder, is flushed to the disk, and is renamed over the old file, which
// becomes the backup "<file>.bak". A crash at any moment therefore leaves the
// last good file or, between the two renames, its backup. Nothing the user
// made is deleted: a file that does not parse is moved aside to
// "<file>.unreadable-<UTC time>".
class FileKeyValueStore : public KeyValueStore {
 public:
  // Removes leftover temporary files of an interrupted write, then reads the
  // file, or the backup when the file is missing or unreadable. With neither
  // the store starts empty. Opening never fails; a store that cannot be
  // written says so at the first write.
  explicit FileKeyValueStore(std::filesystem::path file);

  std::optional<std::string> get(const std::string& key) const override;
  [[nodiscard]] WriteResult set(const std::string& key, const std::string& value) override;
  [[nodiscard]] WriteResult remove(const std::string& key) override;

  const std::filesystem::path& path() const { return file; }
  // The unreadable files that opening moved aside, for the diagnostic log.
  const std::vector<std::filesystem::path>& setAside() const { return movedAside; }

 private:
  WriteResult save(const Json& next);
  void setAsideUnreadable(const std::filesystem::path& unreadable);

  std::filesystem::path file;
  Json values = Json::object();  // members that are not texts are kept as found
  std::vector<std::filesystem::path> movedAside;
  // Set when an unreadable file could not be moved aside: writing would
  // replace it, so writes are refused instead.
  std::optional<std::string> writeBlocked;
};

}  // namespace zandiro
