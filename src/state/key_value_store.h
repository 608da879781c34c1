#pragma once

#include <optional>
#include <string>

namespace zandiro {

// What a write to the key-value store came to: `failure` says why the store
// refused it, in words the status line can show.
struct WriteResult {
  std::optional<std::string> failure;
  bool ok() const { return !failure; }
};

// The persistent per-user store of texts under text keys. A refused write
// leaves the stored values as they were. Implementations are safe to use from
// several threads: the session is written on a thread of its own.
class KeyValueStore {
 public:
  virtual ~KeyValueStore() = default;

  virtual std::optional<std::string> get(const std::string& key) const = 0;
  [[nodiscard]] virtual WriteResult set(const std::string& key, const std::string& value) = 0;
  // Removing a key that is not there succeeds.
  [[nodiscard]] virtual WriteResult remove(const std::string& key) = 0;
};

}  // namespace zandiro
