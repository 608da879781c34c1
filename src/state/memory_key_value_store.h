#pragma once

#include <map>
#include <optional>
#include <string>
#include <utility>

#include "state/key_value_store.h"

namespace zandiro {

// A key-value store that lives in memory: for tests, and for a run that must
// not touch the disk.
class MemoryKeyValueStore : public KeyValueStore {
 public:
  std::optional<std::string> get(const std::string& key) const override;
  [[nodiscard]] WriteResult set(const std::string& key, const std::string& value) override;
  [[nodiscard]] WriteResult remove(const std::string& key) override;

  // From now on every write is refused with `reason` (none accepts them again),
  // like a full or read-only disk.
  void refuseWrites(std::optional<std::string> reason) { refusal = std::move(reason); }

  const std::map<std::string, std::string>& values() const { return texts; }

 private:
  std::map<std::string, std::string> texts;
  std::optional<std::string> refusal;
};

}  // namespace zandiro
