/*
 * Keeps the store's texts in a map behind one mutex, which every method holds for its whole body.
 * Writes check the refusal reason before touching the map, so a refused write changes nothing, and
 * values() returns a copy taken under the lock.
 */
#include "state/memory_key_value_store.h"

namespace zandiro {

std::optional<std::string> MemoryKeyValueStore::get(const std::string& key) const {
  const std::scoped_lock guard(lock);
  auto it = texts.find(key);
  if (it == texts.end()) return std::nullopt;
  return it->second;
}

WriteResult MemoryKeyValueStore::set(const std::string& key, const std::string& value) {
  const std::scoped_lock guard(lock);
  // The refusal reason becomes the result's failure text as it is.
  if (refusal) return {refusal};
  texts.insert_or_assign(key, value);
  return {};
}

WriteResult MemoryKeyValueStore::remove(const std::string& key) {
  const std::scoped_lock guard(lock);
  if (refusal) return {refusal};
  texts.erase(key);
  return {};
}

void MemoryKeyValueStore::refuseWrites(std::optional<std::string> reason) {
  const std::scoped_lock guard(lock);
  refusal = std::move(reason);
}

std::map<std::string, std::string> MemoryKeyValueStore::values() const {
  const std::scoped_lock guard(lock);
  return texts;
}

}  // namespace zandiro
