// The voicing of single chords, and the user voicing presets. The presets are
// part of the state but not of the undo history: undo never brings one back.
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

// The global voicing set to `voicing` on every chord that follows it.
void useGlobalVoicing(WorkbenchState& next, std::string voicing) {
  // The progression is voiced with the name before the name is moved into next.voicing.
  next.progression = applyGlobalVoicing(std::move(next.progression), voicing);
  next.voicing = std::move(voicing);
}

std::string extractedName(const UserVoicings& presets) {
  // Counting from the list's length keeps numbers rising after deletions.
  for (size_t number = presets.size() + 1;; ++number) {
    std::string name = "USER " + std::to_string(number);
    if (!presets.contains(name)) return name;
  }
}

}  // namespace

void Store::applyVoicingToSelected(const std::string& name) {
  if (current.selected.empty()) return;
  // A locked key is given to identifyChord as context; with an unlocked key it names the chord
  // without one.
  const std::optional<Key> key =
      current.lockKey ? std::optional(Key{current.anchor, current.mood}) : std::nullopt;
  WorkbenchState next = current;
  for (int index : selectedAscending(current)) {
    Chord& chord = next.progression[static_cast<size_t>(index)];
    // Rests are skipped and keep their fields.
    if (isRest(chord)) continue;
    chord.voicing = name;
    chord.isCustomVoicing = true;
    // Custom notes are dropped so the named voicing decides what sounds.
    chord.customNotes.reset();
    // The chord is named anew from what the voicing makes it sound.
    if (const std::optional<Chord> named = identifyChord(notesOf(chord, current.userVoicings), key,
                                                         nullptr, current.userVoicings)) {
      // When identification fails, the chord keeps its old name fields but still takes the new
      // voicing.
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
    // The chord goes back to the global voicing and is marked not custom, so later global voicing
    // changes reach it.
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
      deriveUserVoicing(current.progression[static_cast<size_t>(index)], current.userVoicings);
  // If deriveUserVoicing yields nothing, the store is left unchanged.
  if (!offsets) return;
  const std::string name = extractedName(current.userVoicings);

  WorkbenchState next = current;
  next.userVoicings = current.userVoicings.with(name, std::move(*offsets));
  next.lastAction = "Extracted custom voicing " + name;
  commit(std::move(next), {.writes = HistoryWrite::Values});
}

void Store::importVoicings(const std::vector<VoicingPreset>& presets) {
  // Empty input is ignored. An import over the limit is refused whole: it only posts the error
  // through the override and commits nothing.
  if (presets.empty()) return;
  // Refused whole: a partial import would leave the user guessing what came in.
  if (presets.size() > mostCarried(Carried::VoicingPresets)) {
    setLastAction("Error: " + tooManyCarried(Carried::VoicingPresets, presets.size()));
    return;
  }
  WorkbenchState next = current;
  next.userVoicings = current.userVoicings.with(presets);
  // The last preset in the list becomes the global voicing on every chord.
  useGlobalVoicing(next, presets.back().name);
  next.lastAction = presets.size() == 1
                        ? "Imported 1 custom voicing"
                        : "Imported " + std::to_string(presets.size()) + " custom voicings";
  commit(std::move(next), {.writes = HistoryWrite::Lists});
}

void Store::restoreUserVoicings(const std::vector<VoicingPreset>& presets) {
  // A restore that changes nothing returns early. Otherwise it commits without a label.
  UserVoicings restored = current.userVoicings.with(presets);
  if (restored == current.userVoicings) return;
  WorkbenchState next = current;
  next.userVoicings = std::move(restored);
  commit(std::move(next), {});
}

void Store::clearUserVoicings() {
  WorkbenchState next = current;
  next.userVoicings = {};
  // A global voicing in the kept list survives the clear; any other, such as "USER 2", falls back
  // to "Close". Either way every chord is voiced again.
  const bool kept =
      std::ranges::find(kVoicingsKeptOnClear, current.voicing) != kVoicingsKeptOnClear.end();
  useGlobalVoicing(next, kept ? current.voicing : "Close");
  next.lastAction = "Cleared all custom voicing presets";
  commit(std::move(next), {.writes = HistoryWrite::Lists});
}

void Store::deleteUserVoicing(const std::string& name) {
  WorkbenchState next = current;
  next.userVoicings = current.userVoicings.without(name);
  // Only when the deleted preset is the global voicing does the progression fall back to "Close";
  // otherwise the current global voicing is applied again.
  useGlobalVoicing(next, current.voicing == name ? "Close" : current.voicing);
  next.lastAction = "Deleted custom voicing \"" + name + "\"";
  commit(std::move(next), {.writes = HistoryWrite::Lists});
}

}  // namespace zandiro
