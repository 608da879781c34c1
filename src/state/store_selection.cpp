// Selection, the suggestions panel and the chord locks.
#include <algorithm>
#include <string>
#include <utility>

#include "engine/voicing.h"
#include "state/progression_edits.h"
#include "state/store.h"
#include "theory/chord_symbol.h"

namespace zandiro {

namespace {

// Flips one chord's flag in a lock list; returns the new value.
bool flip(WorkbenchState& next, std::vector<bool> WorkbenchState::*flags, int index) {
  // The assignment fits the stored list to the chord count first and then binds `list` to it, so
  // an in-range `index` is valid even if the list was shorter.
  std::vector<bool>& list = next.*flags = locksFor(next.*flags, next.progression.size());
  list[static_cast<size_t>(index)] = !list[static_cast<size_t>(index)];
  return list[static_cast<size_t>(index)];
}

// Every selected chord's flag becomes the opposite of the primary chord's;
// returns that value.
bool flipSelected(WorkbenchState& next, std::vector<bool> WorkbenchState::*flags) {
  std::vector<bool>& list = next.*flags = locksFor(next.*flags, next.progression.size());
  // The new value comes from the primary chord alone. For example, selection {2, 0, 3} with chord
  // 2 locked and chord 0 unlocked makes all three unlocked. Callers check that the front entry
  // holds a chord.
  const bool value = !list[static_cast<size_t>(next.selected.front())];
  for (int index : next.selected)
    if (holdsChord(next, index)) list[static_cast<size_t>(index)] = value;
  return value;
}

}  // namespace

void Store::select(int index) {
  if (!holdsChord(current, index)) return;
  WorkbenchState next = current;
  // When the panel is open it follows the chosen chord. Choosing the last chord makes it append.
  // For example, with 4 chords, selecting 3 gives an empty afterIndex and selecting 1 inserts
  // after 1.
  if (current.suggestionsIndex) {
    const bool isLast = index == static_cast<int>(current.progression.size()) - 1;
    next.suggestionsIndex = SuggestionsPlace{isLast ? std::nullopt : std::optional(index)};
  }
  selectOnly(next, index);
  commit(std::move(next), {});
}

void Store::select(std::vector<int> indices) {
  // Out-of-range indices are dropped. An empty result is accepted only when there are no chords,
  // so a request that is all out of range leaves a non-empty selection alone.
  std::erase_if(indices, [this](int index) { return !holdsChord(current, index); });
  if (indices.empty() && !current.progression.empty()) return;
  WorkbenchState next = current;
  // lastSingleSelected changes only when exactly one chord is chosen; a multi-selection leaves it
  // as it was.
  if (indices.size() == 1) next.lastSingleSelected = indices.front();
  next.selected = std::move(indices);
  next.suggestionsIndex.reset();
  commit(std::move(next), {});
}

void Store::setSuggestionsIndex(std::optional<int> index) {
  if (index && !holdsChord(current, *index)) return;
  WorkbenchState next = current;
  next.suggestionsIndex = SuggestionsPlace{index};
  const int count = static_cast<int>(current.progression.size());
  // An empty index means the panel appends, so the last chord is selected. For example, 5 chords
  // select 4. With no chords the selection is cleared instead.
  if (index || count > 0) {
    selectOnly(next, index.value_or(count - 1));
  } else {
    next.selected.clear();
    next.lastSingleSelected.reset();
  }
  commit(std::move(next), {});
}

void Store::closeSuggestions() {
  // When the panel is already closed, this returns without committing.
  if (!current.suggestionsIndex) return;
  WorkbenchState next = current;
  next.suggestionsIndex.reset();
  commit(std::move(next), {});
}

void Store::setSuggestionsStayMode(bool stay) {
  setInPlace(&WorkbenchState::suggestionsStayMode, stay);
}

void Store::applySuggestion(Chord chord, std::string_view label) {
  if (!current.suggestionsIndex) return;
  const std::optional<int> after = current.suggestionsIndex->afterIndex;
  if (after && !holdsChord(current, *after)) return;

  // The chord gets a fresh id and the global voicing, whatever the suggestion carried.
  chord.id = newId();
  chord.voicing = current.voicing;
  // The symbol is taken now because the chord is moved into the progression further down.
  const std::string symbol = chordSymbol(chord, current.accidentals);
  const int count = static_cast<int>(current.progression.size());
  // For example, after = 2 puts the chord at 3, and appending to 4 chords puts it at 4.
  const int position = after ? *after + 1 : count;
  if (position > 0) {
    const Chord& previous = current.progression[static_cast<size_t>(position - 1)];
    // A rest before the new chord leaves its inversion and octave unfitted.
    if (!isRest(previous)) {
      const VoicingFit fit = fitToPrevious(previous, chord);
      chord.inversion = fit.inversion;
      chord.octave = fit.octave;
    }
  }

  WorkbenchState next = current;
  next.locked = locksFor(current.locked, current.progression.size());
  next.lengthLocked = locksFor(current.lengthLocked, current.progression.size());
  next.progression.insert(next.progression.begin() + position, std::move(chord));
  next.locked.insert(next.locked.begin() + position, false);
  next.lengthLocked.insert(next.lengthLocked.begin() + position, false);
  // The step in the label is 1-based: position 3 reads "step 4".
  next.lastAction = after ? "Inserted suggested " + std::string(label) + " at step " +
                                std::to_string(position + 1) + ": " + symbol
                          : "Appended suggested " + std::string(label) + ": " + symbol;

  // Stay mode keeps adding after the same chord; with no chord before the
  // new one there is nothing to stay at, so the new chord is chosen.
  const int anchorChord = position - 1;
  // For example, in stay mode with after = 2, the chord lands at 3 but 2 stays chosen, so the next
  // suggestion goes in right after chord 2, ahead of the one just added. Appending to no chords
  // gives position 0 and anchorChord −1, so 0 is chosen.
  const int chosen = current.suggestionsStayMode && anchorChord >= 0 ? anchorChord : position;
  next.suggestionsIndex = SuggestionsPlace{chosen};
  selectOnly(next, chosen);
  commit(std::move(next), {.writes = HistoryWrite::Lists, .followLoop = true, .autoLockKey = true});
}

void Store::toggleLocked(int index) {
  if (!holdsChord(current, index)) return;
  WorkbenchState next = current;
  const bool locked = flip(next, &WorkbenchState::locked, index);
  // The label counts chords from 1: index 0 reads "chord 1".
  next.lastAction = (locked ? "Locked chord " : "Unlocked chord ") + std::to_string(index + 1);
  commit(std::move(next), {.writes = HistoryWrite::Lists});
}

void Store::toggleLengthLocked(int index) {
  if (!holdsChord(current, index)) return;
  WorkbenchState next = current;
  const bool locked = flip(next, &WorkbenchState::lengthLocked, index);
  next.lastAction =
      (locked ? "Locked chord length " : "Unlocked chord length ") + std::to_string(index + 1);
  commit(std::move(next), {.writes = HistoryWrite::Lists});
}

void Store::toggleSelectedLocks() {
  // The front entry must hold a chord because flipSelected reads its flag to pick the value.
  if (current.selected.empty() || !holdsChord(current, current.selected.front())) return;
  WorkbenchState next = current;
  const bool locked = flipSelected(next, &WorkbenchState::locked);
  next.lastAction = (locked ? "Locked " : "Unlocked ") + chordCount(current.selected.size());
  commit(std::move(next), {.writes = HistoryWrite::Lists});
}

void Store::toggleLengthLockedSelected() {
  if (current.selected.empty() || !holdsChord(current, current.selected.front())) return;
  WorkbenchState next = current;
  const bool locked = flipSelected(next, &WorkbenchState::lengthLocked);
  const std::string what = current.selected.size() == 1 ? "chord length" : "selected chord lengths";
  next.lastAction = (locked ? "Locked " : "Unlocked ") + what;
  commit(std::move(next), {.writes = HistoryWrite::Lists});
}

void Store::toggleAllLocks(bool locked) {
  WorkbenchState next = current;
  // assign rebuilds the list at the chord count with one value throughout. Length locks are left
  // untouched.
  next.locked.assign(current.progression.size(), locked);
  next.lastAction = locked ? "Locked all chords" : "Unlocked all chords";
  commit(std::move(next), {.writes = HistoryWrite::Lists});
}

}  // namespace zandiro
