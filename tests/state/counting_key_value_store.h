#pragma once

#include <atomic>
#include <string>
#include <thread>

#include "state/memory_key_value_store.h"

namespace zandiro::store_test {

// Counts every write it is asked for, refused ones included, and remembers
// whether one came from the thread that made it.
class CountingKeyValueStore : public MemoryKeyValueStore {
 public:
  WriteResult set(const std::string& key, const std::string& value) override {
    ++writes;
    if (std::this_thread::get_id() == maker) writtenOnMakersThread = true;
    return MemoryKeyValueStore::set(key, value);
  }
  std::atomic<int> writes = 0;
  std::atomic<bool> writtenOnMakersThread = false;

 private:
  const std::thread::id maker = std::this_thread::get_id();
};

}  // namespace zandiro::store_test
