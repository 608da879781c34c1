#pragma once

#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <utility>

#include "state/key_value_store.h"

namespace zandiro {

// A key-value store that lives in memory: for tests, and for a run that must
// not touch the disk. Safe to use from several threads, like the file store.
class MemoryKeyValueStore : public KeyValueStore {
 public:
  std::optional<std::string> get(const std::string& key) const override;
  [[nodiscard]] WriteResult set(const std::string& key, const std::string& value) override;
  [[nodiscard]] WriteResult remove(const std::string& key) override;

  // From now on every write is refused with `reason` (none accepts them again),
  // like a full or read-only disk.
  void refuseWrites(std::optional<std::string> reason);

  // A copy of everything stored.
  std::map<std::string, std::string> values() const;

 private:
  mutable std::mutex lock;
  std::map<std::string, std::string> texts;
  std::optional<std::string> refusal;
};

}  // namespace zandiro
