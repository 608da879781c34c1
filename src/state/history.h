#pragma once

#include <cstddef>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "engine/chord_notes.h"
#include "state/workbench_state.h"
#include "theory/music_types.h"

namespace zandiro {

// The thirteen fields that undo and redo bring back. Everything else (key
// lock, selection, loop, tempo, presets, audio, MIDI, interface) stays as it is.
struct HistorySnapshot {
  Progression progression;
  Mode mood = Mode::Major;
  int anchor = 0;
  Complexity complexity = Complexity::Triads;
  std::string voicing;
  std::vector<bool> locked;
  std::vector<bool> lengthLocked;
  std::string lastAction;
  ArpMode arpMode = ArpMode::Off;
  ArpRate arpRate = ArpRate::Eighth;
  bool arpTriplet = false;
  bool arpDotted = false;
  bool arpRetrigger = true;
};

HistorySnapshot snapshotOf(const WorkbenchState& s);

// A linear undo history of at most kMaxSteps changes.
class History {
 public:
  static constexpr size_t kMaxSteps = 100;

  // Files `before` as one undoable step when the change from it to `after`
  // changed a history field. The lists count as changed whenever the change
  // wrote them (`listsWritten`), even with equal content; the other fields
  // only when their value differs. A recorded step empties the redo list.
  void record(HistorySnapshot before, const WorkbenchState& after, bool listsWritten);

  // Steps back (or forward) one change: the history fields of `state` take
  // the stored values, then the selection and loop are repaired to fit the
  // restored progression, suggestions close and the status override reads
  // "[Undone] " (or "[Redone] ") and the restored status text. False, and
  // `state` untouched, when there is nothing to step to.
  bool undo(WorkbenchState& state);
  bool redo(WorkbenchState& state);

  bool canUndo() const { return !past.empty(); }
  bool canRedo() const { return !future.empty(); }

 private:
  // Steps come from one another, so together the lists never exceed kMaxSteps.
  std::deque<HistorySnapshot> past;    // oldest first
  std::deque<HistorySnapshot> future;  // the next to redo is the last

  static bool step(std::deque<HistorySnapshot>& from, std::deque<HistorySnapshot>& to,
                   WorkbenchState& state, std::string_view prefix);
};

}  // namespace zandiro
