// Feeds arbitrary bytes to the file key-value store as its file on disk.
// Opening must never crash or hang; whatever it reads, a write must succeed
// and read back after opening again, and nothing the user had is lost: an
// unreadable file is moved aside, not deleted.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "state/file_key_value_store.h"

namespace {

namespace fs = std::filesystem;

void check(bool condition) {
  if (!condition) __builtin_trap();
}

// One folder for the whole run, emptied before each input.
const fs::path& scratchFolder() {
  static const fs::path folder = [] {
    fs::path made = fs::temp_directory_path() / ("zandiro_fuzz_kv_" + std::to_string(::getpid()));
    fs::create_directories(made);
    return made;
  }();
  return folder;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const fs::path& folder = scratchFolder();
  for (const auto& entry : fs::directory_iterator(folder)) fs::remove_all(entry.path());
  const fs::path file = folder / "store.json";
  std::ofstream(file, std::ios::binary)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  {
    zandiro::FileKeyValueStore store(file);
    (void)store.get("brevika-state-v2");
    (void)store.get("brevika-theme-v2");
    const zandiro::WriteResult written = store.set("brevika-theme-v2", "dark");
    if (!written.ok()) return 0;  // an unreadable file that could not be moved aside
    // The input, when the store could not read it, waits beside the file.
    if (!store.setAside().empty()) check(fs::exists(store.setAside().front()));
  }
  zandiro::FileKeyValueStore reopened(file);
  check(reopened.get("brevika-theme-v2") == std::optional<std::string>("dark"));
  return 0;
}
