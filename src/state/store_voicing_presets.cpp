// The voicing of single chords, and the user voicing presets. The presets live
// in the engine's registry, outside the undo history; the store lists their names.
#include <algorithm>
#include <array>
#include <string>
#include <string_view>
#include <utility>

#include "engine/identify.h"
#include "engine/voicing.h"
#include "state/progression_edits.h"
#include "state/store.h"
#include "state/stored_value_limits.h"

namespace zandiro {

namespace {

// The global voicings that outlive clearing the presets; any other becomes "Close".
constexpr std::array<std::string_view, 8> kVoicingsKeptOnClear{
    "Close", "Drop 2", "Drop 3", "Spread", "Open", "Guitar", "Shell", "Root + Octave"};

bool isListed(const std::vector<std::string>& names, const std::string& name) {
  return std::ranges::find(names, name) != names.end();
}

// Registers every preset; returns whether a name joined the list.
bool registerPresets(const std::vector<Store::VoicingPreset>& presets,
                     std::vector<std::string>& names) {
  bool appended = false;
  for (const Store::VoicingPreset& preset : presets) {
    registerUserVoicing(preset.name, preset.offsets);
    if (isListed(names, preset.name)) continue;
    names.push_back(preset.name);
    appended = true;
  }
  return appended;
}

// The global voicing set to `voicing` on every chord that follows it.
void useGlobalVoicing(WorkbenchState& next, std::string voicing) {
  next.progression = applyGlobalVoicing(std::move(next.progression), voicing);
  next.voicing = std::move(voicing);
}

std::string extractedName(const std::vector<std::string>& names) {
  // Counting from the list's length keeps numbers rising after deletions.
  for (size_t number = names.size() + 1;; ++number) {
    std::string name = "USER " + std::to_string(number);
    if (!isListed(names, name) && !lookupUserVoicing(name)) return name;
  }
}

}  // namespace

void Store::applyVoicingToSelected(const std::string& name) {
  if (current.selected.empty()) return;
  const std::optional<Key> key =
      current.lockKey ? std::optional(Key{current.anchor, current.mood}) : std::nullopt;
  WorkbenchState next = current;
  for (int index : selectedAscending(current)) {
    Chord& chord = next.progression[static_cast<size_t>(index)];
    if (isRest(chord)) continue;
    chord.voicing = name;
    chord.isCustomVoicing = true;
    chord.customNotes.reset();
    // The chord is named anew from what the voicing makes it sound.
    if (const std::optional<Chord> named = identifyChord(notesOf(chord), key)) {
      chord.root = named->root;
      chord.type = named->type;
      chord.inversion = named->inversion;
      chord.octave = named->octave;
    }
  }
  const size_t count = current.selected.size();
  next.lastAction =
      count > 1
          ? "Applied Voicing " + name + " to " + std::to_string(count) + " chords"
          : "Applied Voicing " + name + " to chord " + std::to_string(current.selected.front() + 1);
  commit(std::move(next), {.writes = HistoryWrite::Lists});
}

void Store::followGlobalVoicing() {
  if (current.selected.empty()) return;
  WorkbenchState next = current;
  for (int index : selectedAscending(current)) {
    Chord& chord = next.progression[static_cast<size_t>(index)];
    if (isRest(chord)) continue;
    chord.voicing = current.voicing;
    chord.isCustomVoicing = false;
    chord.customNotes.reset();
  }
  next.lastAction = current.selected.size() > 1 ? "Selected chords now follow global voicing"
                                                : "Chord now follows global voicing";
  commit(std::move(next), {.writes = HistoryWrite::Lists});
}

void Store::extractVoicing(int index) {
  if (!holdsChord(current, index)) return;
  std::optional<std::vector<int>> offsets =
      deriveUserVoicing(current.progression[static_cast<size_t>(index)]);
  if (!offsets) return;
  std::string name = extractedName(current.userVoicings);
  registerUserVoicing(name, std::move(*offsets));

  WorkbenchState next = current;
  next.userVoicings.push_back(name);
  next.lastAction = "Extracted custom voicing " + name;
  commit(std::move(next), {.writes = HistoryWrite::Values});
}

void Store::importVoicings(const std::vector<VoicingPreset>& presets) {
  if (presets.empty()) return;
  // Refused whole: a partial import would leave the user guessing what came in.
  if (presets.size() > mostCarried(Carried::VoicingPresets)) {
    setLastAction("Error: " + tooManyCarried(Carried::VoicingPresets, presets.size()));
    return;
  }
  WorkbenchState next = current;
  registerPresets(presets, next.userVoicings);
  useGlobalVoicing(next, presets.back().name);
  next.lastAction = presets.size() == 1
                        ? "Imported 1 custom voicing"
                        : "Imported " + std::to_string(presets.size()) + " custom voicings";
  commit(std::move(next), {.writes = HistoryWrite::Lists});
}

void Store::restoreUserVoicings(const std::vector<VoicingPreset>& presets) {
  WorkbenchState next = current;
  if (!registerPresets(presets, next.userVoicings)) return;
  commit(std::move(next), {});
}

void Store::clearUserVoicings() {
  zandiro::clearUserVoicings();
  WorkbenchState next = current;
  next.userVoicings.clear();
  const bool kept =
      std::ranges::find(kVoicingsKeptOnClear, current.voicing) != kVoicingsKeptOnClear.end();
  useGlobalVoicing(next, kept ? current.voicing : "Close");
  next.lastAction = "Cleared all custom voicing presets";
  commit(std::move(next), {.writes = HistoryWrite::Lists});
}

void Store::deleteUserVoicing(const std::string& name) {
  removeUserVoicing(name);
  WorkbenchState next = current;
  std::erase(next.userVoicings, name);
  useGlobalVoicing(next, current.voicing == name ? "Close" : current.voicing);
  next.lastAction = "Deleted custom voicing \"" + name + "\"";
  commit(std::move(next), {.writes = HistoryWrite::Lists});
}

}  // namespace zandiro
