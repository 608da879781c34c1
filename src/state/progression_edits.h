#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "engine/chord_notes.h"
#include "state/workbench_state.h"

namespace zandiro {

// Steps that the store's editing and clipboard actions share. Each works on
// the copy of the state that an action is about to commit.

using IdSource = std::function<std::string()>;

// A chord with its two lock flags, which travel with it through every edit.
struct ChordEntry {
  Chord chord;
  bool locked = false;
  bool lengthLocked = false;
};

std::vector<ChordEntry> entriesOf(const WorkbenchState& s);
// The progression and both lock lists, from the entries in order.
void setEntries(WorkbenchState& s, std::vector<ChordEntry> entries);

bool holdsChord(const WorkbenchState& s, int index);
void selectOnly(WorkbenchState& s, int index);
// `count` chords from `first` on; `lastSingleSelected` is left to the caller.
void selectRun(WorkbenchState& s, int first, int count);

// The selected indices that hold a chord, ascending, each once.
std::vector<int> selectedAscending(const WorkbenchState& s);

// What deleting the selection removes: the selected chords in selection
// order, sparing the primary chord when every chord is selected. Empty when
// nothing may go, which includes a progression of one chord.
std::vector<int> removableSelection(const WorkbenchState& s);

// Takes out the chords at `indices` (each holding a chord) and selects the
// chord now at the lowest of them, or the last one; nothing when none is left.
void removeChords(WorkbenchState& s, const std::vector<int>& indices);

// Pastes `chords` over the progression from `at` on and selects `at`. Where a
// chord exists it takes the pasted record but keeps its id, length and locks;
// the others are appended with 4 beats and no locks, under fresh ids when
// `freshId` is given, else under their own. An `at` past the end appends.
void pasteOver(WorkbenchState& s, int at, const Progression& chords, const IdSource* freshId);

// "1 chord", "3 chords".
std::string chordCount(std::size_t n);

}  // namespace zandiro
