// Feeds arbitrary bytes to the start-up path: as the stored session text, as
// the stored output device, and as the whole store file. Restoring must never
// crash and must leave a workbench that plays; a restored session must survive
// being written and read again, and so must an output device read back.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "audio/audio_output_preference.h"
#include "engine/voicing.h"
#include "state/file_key_value_store.h"
#include "state/memory_key_value_store.h"
#include "state/session.h"
#include "state/share_link.h"
#include "state/store.h"

namespace {

namespace fs = std::filesystem;

void check(bool condition) {
  if (!condition) __builtin_trap();
}

zandiro::StoreServices fixedServices() {
  return {.clock = [] { return int64_t{0}; }, .random = [] { return 0.5; }};
}

void checkWorkbench(const zandiro::Store& store) {
  const zandiro::WorkbenchState& state = store.state();
  check(!state.progression.empty());
  check(state.anchor >= 0 && state.anchor <= 11);
  check(state.locked.size() == state.progression.size());
  check(state.volume >= -40 && state.volume <= 6);
  for (const zandiro::Chord& chord : state.progression) {
    check(chord.root >= 0 && chord.root <= 11);
    check(chord.durationBeats >= 1 && chord.durationBeats <= 16);
    // Stored custom notes are kept as they are, but must sound safely.
    (void)zandiro::notesOf(chord, state.userVoicings);
  }
}

fs::path scratchFolder() {
  const fs::path base = fs::exists("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
  return base / ("zandiro-fuzz-session-" + std::to_string(::getpid()));
}

void restoreFromText(const std::string& text) {
  zandiro::MemoryKeyValueStore storage;
  (void)storage.set(std::string(zandiro::kSessionKey), text);
  zandiro::Store store(fixedServices());
  const auto outcome = zandiro::restoreSession(
      store, storage, [](double level) { check(level == -60 || (level >= -40 && level <= 6)); });
  checkWorkbench(store);
  if (outcome != zandiro::RestoreOutcome::Restored) {
    check(!storage.get(std::string(zandiro::kSessionKey)));
    check(storage.get(std::string(zandiro::kUnreadableSessionKey)) == text);
    return;
  }

  // What the writer stores restores to the same chords.
  zandiro::MemoryKeyValueStore rewritten;
  const zandiro::WorkbenchState& state = store.state();
  (void)rewritten.set(std::string(zandiro::kSessionKey),
                      zandiro::sessionText(state, state.userVoicings));
  zandiro::Store again(fixedServices());
  check(zandiro::restoreSession(again, rewritten, {}) == zandiro::RestoreOutcome::Restored);
  check(again.state().progression.size() == store.state().progression.size());
}

void checkOutputChoice(const zandiro::KeyValueStore& storage) {
  const auto choice = zandiro::loadAudioOutputChoice(storage);
  if (!choice) return;
  check(!choice->type.empty() && !choice->name.empty());
  zandiro::MemoryKeyValueStore rewritten;
  check(zandiro::storeAudioOutputChoice(rewritten, choice).ok());
  // What was read parsed as JSON, so its names are UTF-8 and come back unchanged.
  check(zandiro::loadAudioOutputChoice(rewritten) == choice);
}

void restoreOutputChoiceFromText(const std::string& text) {
  zandiro::MemoryKeyValueStore storage;
  (void)storage.set(std::string(zandiro::kAudioOutputDeviceKey), text);
  checkOutputChoice(storage);
}

void restoreFromStoreFile(std::string_view bytes) {
  const fs::path folder = scratchFolder();
  std::error_code error;
  fs::remove_all(folder, error);
  fs::create_directories(folder, error);
  const fs::path file = folder / "store.json";
  std::ofstream(file, std::ios::binary).write(bytes.data(), static_cast<long>(bytes.size()));

  zandiro::FileKeyValueStore storage(file);
  zandiro::Store store(fixedServices());
  zandiro::restoreSession(store, storage, {});
  checkWorkbench(store);
  checkOutputChoice(storage);
  // An unreadable file is moved aside with its bytes, never lost; a value
  // that is not text is copied aside, alone, before a write replaces it.
  for (const fs::path& aside : storage.setAside()) {
    if (fs::file_size(aside) == bytes.size()) continue;
    std::ifstream in(aside, std::ios::binary);
    const auto kept = zandiro::Json::parse(in, nullptr, /*allow_exceptions=*/false);
    check(kept.is_object() && kept.size() == 1);
  }
  fs::remove_all(folder, error);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  restoreFromText(text);
  restoreOutputChoiceFromText(text);
  restoreFromStoreFile(text);
  return 0;
}
