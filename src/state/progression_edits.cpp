/*
 * Gives the store's edit actions shared steps on a state copy. entriesOf pairs each chord with its
 * two lock flags so that removal and pasting move the flags with the chord. setEntries then
 * rebuilds the progression and both lock lists from the entries in one order, keeping the three
 * lists the same length. The selection helpers set `selected` and `lastSingleSelected` the way
 * these edits need.
 */
#include "state/progression_edits.h"

#include <algorithm>
#include <numeric>
#include <utility>

namespace zandiro {

std::vector<ChordEntry> entriesOf(const WorkbenchState& s) {
  const size_t count = s.progression.size();
  // Both lists are read at every index below `count`, whatever length the stored lock lists have.
  const std::vector<bool> locked = locksFor(s.locked, count);
  const std::vector<bool> lengthLocked = locksFor(s.lengthLocked, count);
  std::vector<ChordEntry> entries;
  entries.reserve(count);
  for (size_t k = 0; k < count; ++k)
    entries.push_back({s.progression[k], locked[k], lengthLocked[k]});
  return entries;
}

void setEntries(WorkbenchState& s, std::vector<ChordEntry> entries) {
  s.progression.clear();
  s.locked.clear();
  s.lengthLocked.clear();
  for (ChordEntry& entry : entries) {
    s.progression.push_back(std::move(entry.chord));
    s.locked.push_back(entry.locked);
    s.lengthLocked.push_back(entry.lengthLocked);
  }
}

bool holdsChord(const WorkbenchState& s, int index) {
  return index >= 0 && index < static_cast<int>(s.progression.size());
}

void selectOnly(WorkbenchState& s, int index) {
  s.selected = {index};
  s.lastSingleSelected = index;
}

void selectRun(WorkbenchState& s, int first, int count) {
  s.selected.resize(static_cast<size_t>(count));
  // Fills consecutive indices: first 2 and count 3 give {2, 3, 4}.
  std::iota(s.selected.begin(), s.selected.end(), first);
}

std::vector<int> selectedAscending(const WorkbenchState& s) {
  std::vector<int> indices;
  for (int index : s.selected)
    if (holdsChord(s, index)) indices.push_back(index);
  std::sort(indices.begin(), indices.end());
  // Sorting first lets unique drop every repeated index.
  indices.erase(std::unique(indices.begin(), indices.end()), indices.end());
  return indices;
}

std::vector<int> removableSelection(const WorkbenchState& s) {
  // A progression of one chord, or none, allows no removal at all.
  if (s.progression.size() <= 1) return {};
  std::vector<int> doomed;
  for (int index : s.selected)
    if (holdsChord(s, index) && std::ranges::find(doomed, index) == doomed.end())
      doomed.push_back(index);
  // The progression never loses its last chord this way: the primary one stays.
  if (doomed.size() == s.progression.size()) doomed.erase(doomed.begin());
  return doomed;
}

void removeChords(WorkbenchState& s, const std::vector<int>& indices) {
  std::vector<ChordEntry> entries = entriesOf(s);
  std::vector<bool> doomed(entries.size(), false);
  // Every index must hold a chord, as it indexes the flag list unchecked; a repeated index only
  // marks the same chord twice.
  for (int index : indices) doomed[static_cast<size_t>(index)] = true;
  std::vector<ChordEntry> kept;
  for (size_t k = 0; k < entries.size(); ++k)
    if (!doomed[k]) kept.push_back(std::move(entries[k]));
  const int remaining = static_cast<int>(kept.size());
  setEntries(s, std::move(kept));

  if (remaining == 0) {
    s.selected.clear();
    s.lastSingleSelected.reset();
    return;
  }
  // Selects the chord that moved into the lowest removed place, or the new last chord: removing
  // {3, 4} from 5 chords leaves 3 and selects index 2.
  selectOnly(s, std::min(std::ranges::min(indices), remaining - 1));
}

void pasteOver(WorkbenchState& s, int at, const Progression& chords, const IdSource* freshId) {
  std::vector<ChordEntry> entries = entriesOf(s);
  // The progression may have shrunk while a paste waited for the clipboard.
  at = std::clamp(at, 0, static_cast<int>(entries.size()));
  for (size_t k = 0; k < chords.size(); ++k) {
    const size_t position = static_cast<size_t>(at) + k;
    Chord pasted = chords[k];
    if (position < entries.size()) {
      Chord& existing = entries[position].chord;
      // Only the chord record is replaced, so the entry's lock flags stay as they were.
      pasted.id = existing.id;
      pasted.durationBeats = existing.durationBeats;
      existing = std::move(pasted);
    } else {
      if (freshId) pasted.id = (*freshId)();
      pasted.durationBeats = 4;
      // The new entry takes the default flags, so appended chords are unlocked.
      entries.push_back({std::move(pasted)});
    }
  }
  setEntries(s, std::move(entries));
  // When `at` equals the old length and `chords` is empty, this selects an index that holds no
  // chord.
  selectOnly(s, at);
}

std::string chordCount(std::size_t n) {
  return std::to_string(n) + (n == 1 ? " chord" : " chords");
}

}  // namespace zandiro
