#include "state/memory_key_value_store.h"

namespace zandiro {

std::optional<std::string> MemoryKeyValueStore::get(const std::string& key) const {
  auto it = texts.find(key);
  if (it == texts.end()) return std::nullopt;
  return it->second;
}

WriteResult MemoryKeyValueStore::set(const std::string& key, const std::string& value) {
  if (refusal) return {refusal};
  texts.insert_or_assign(key, value);
  return {};
}

WriteResult MemoryKeyValueStore::remove(const std::string& key) {
  if (refusal) return {refusal};
  texts.erase(key);
  return {};
}

}  // namespace zandiro
