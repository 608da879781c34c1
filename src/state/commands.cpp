/*
 * Turns named commands into store calls followed by a status message, and reaches the audio level
 * and the system clipboard only through the injected services. The selection helpers walk the
 * selected indices in ascending order, either to measure the beat span they cover or to gather
 * their chord symbols. Clipboard writes are asynchronous. Their callback sets the status only when
 * the write succeeded and the shared alive flag has not expired, so an answer that arrives after
 * these commands are destroyed is dropped.
 */
#include "state/commands.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "state/clipboard_text.h"
#include "state/loop_follow.h"
#include "state/progression_edits.h"
#include "theory/roman_numeral.h"

namespace zandiro {

namespace {

struct BeatSpan {
  int start = 0;
  int end = 0;
};

// From the earliest start to the latest end of the selected chords.
std::optional<BeatSpan> selectionSpan(const WorkbenchState& s) {
  // Empty when nothing is selected. The first chord seeds the span, then min and max widen it:
  // chords at beats 4–8 and 12–14 give 4–14.
  std::optional<BeatSpan> span;
  for (int index : selectedAscending(s)) {
    const auto at = static_cast<size_t>(index);
    const int start = startBeatOf(s.progression, at);
    const int end = start + durationOf(s.progression[at]);
    if (!span) span = BeatSpan{start, end};
    span->start = std::min(span->start, start);
    span->end = std::max(span->end, end);
  }
  return span;
}

std::string selectedSymbolsText(const WorkbenchState& s) {
  Progression chords;
  for (int index : selectedAscending(s))
    chords.push_back(s.progression[static_cast<size_t>(index)]);
  return chordSymbolsText(chords, s.accidentals);
}

}  // namespace

Commands::Commands(Store& store, CommandServices services)
    : store(store), services(std::move(services)) {}

void Commands::setStatus(std::string text) { store.setLastAction(std::move(text)); }

void Commands::setStatusOverride(std::optional<std::string> text) {
  store.setLastActionOverride(std::move(text));
}

void Commands::selectAll() {
  std::vector<int> every(store.state().progression.size());
  for (size_t k = 0; k < every.size(); ++k) every[k] = static_cast<int>(k);
  store.select(std::move(every));
  setStatus("Selected all chords");
}

void Commands::toggleMute() {
  const WorkbenchState& s = store.state();
  if (s.isMuted) {
    // Copied before any setter runs, so a store change cannot alter the level that is restored.
    const double restored = s.preMuteVolume;
    store.setIsMuted(false);
    store.setVolume(restored);
    if (services.setMasterVolume) services.setMasterVolume(restored);
    setStatus("Unmuted master audio");
  } else {
    // The stored volume itself is left as it is; only the output drops to kMutedLevelDb, and the
    // level is remembered for unmuting.
    store.setPreMuteVolume(s.volume);
    store.setIsMuted(true);
    if (services.setMasterVolume) services.setMasterVolume(kMutedLevelDb);
    setStatus("Muted master audio");
  }
}

void Commands::toggleMetronome() {
  const bool on = !store.state().metronomeEnabled;
  store.setMetronomeEnabled(on);
  setStatus(on ? "Enabled metronome click" : "Disabled metronome click");
}

void Commands::toggleMidiInputArmed() {
  const bool armed = !store.state().midiInArmed;
  store.setMidiInArmed(armed);
  setStatus(armed ? "Armed MIDI step input" : "Disarmed MIDI step input");
}

void Commands::toggleSelectedLocks() { store.toggleSelectedLocks(); }

void Commands::toggleAllLocks(bool locked) { store.toggleAllLocks(locked); }

void Commands::toggleSelectedLengthLocks() { store.toggleLengthLockedSelected(); }

void Commands::toggleLoopSelection() {
  const WorkbenchState& s = store.state();
  const std::optional<BeatSpan> span = selectionSpan(s);
  // With nothing selected the loop is left untouched.
  if (!span) return;
  // The loop counts as this selection's only when looping is on, brackets are enabled and both
  // ends match the span exactly; any other case loops the selection.
  const bool loopsThisSpan =
      s.loop && s.loopBracketsEnabled && s.loopStart == span->start && s.loopEnd == span->end;
  if (!loopsThisSpan) {
    store.loopSelected();
    return;
  }
  // Both flags are cleared, so the same selection toggles the loop back off.
  store.setLoop(false);
  store.setLoopBracketsEnabled(false);
  setStatus("Deactivated loop");
}

void Commands::copyRomanNumerals() {
  const WorkbenchState& s = store.state();
  writeToClipboard(romanNumeralsText(s.progression, s.anchor),
                   "Copied Roman Numeral analysis to clipboard");
}

void Commands::copyPrimaryRomanNumeral() {
  const WorkbenchState& s = store.state();
  // Nothing is copied without a primary selected index, or when holdsChord rejects it.
  if (s.selected.empty() || !holdsChord(s, s.selected.front())) return;
  const Chord& primary = s.progression[static_cast<size_t>(s.selected.front())];
  writeToClipboard(romanNumeral(primary, s.anchor), "Copied Roman Numeral to clipboard");
}

void Commands::copySelectionToClipboard() {
  if (selectedAscending(store.state()).empty()) return;
  // The store's internal copy comes first; the selection is unchanged by it, so the symbols
  // written next are those of the same chords.
  store.copySelected();
  writeToClipboard(selectedSymbolsText(store.state()), std::nullopt);
}

void Commands::cutSelectionToClipboard() {
  if (selectedAscending(store.state()).empty()) return;
  // The text is built before cutting, because once cutSelected removes the chords they can no
  // longer be read from the progression.
  writeToClipboard(selectedSymbolsText(store.state()), std::nullopt);
  store.cutSelected();
}

void Commands::writeToClipboard(std::string text, std::optional<std::string> status) {
  if (!services.systemClipboard) return;
  // Captured weakly so the callback does not keep the flag alive; once this object is destroyed,
  // expired() is true and `this` is never used.
  const std::weak_ptr<bool> stillHere = alive;
  services.systemClipboard->writeText(std::move(text),
                                      [this, stillHere, status = std::move(status)](bool written) {
                                        if (written && status && !stillHere.expired())
                                          setStatus(*status);
                                      });
}

}  // namespace zandiro
