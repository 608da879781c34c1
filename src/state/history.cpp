/*
 * Keeps undo and redo stacks of snapshots of the workbench's history fields. A caller takes
 * snapshotOf before an edit and hands it, together with the edited state, to record. record stores
 * the snapshot only when something changed, and then clears the redo stack. Undo and redo share
 * step, which pushes the current state onto the opposite stack and writes the restored snapshot
 * back. It then repairs the selection and loop, which snapshots do not carry.
 */
#include "state/history.h"

#include <algorithm>
#include <utility>

#include "state/loop_follow.h"

namespace zandiro {

namespace {

// Compares only the scalar fields; the progression and lock lists are not compared, so record
// relies on listsWritten for them.
bool valuesDiffer(const HistorySnapshot& before, const WorkbenchState& after) {
  return before.mood != after.mood || before.anchor != after.anchor ||
         before.complexity != after.complexity || before.voicing != after.voicing ||
         before.lastAction != after.lastAction || before.arpMode != after.arpMode ||
         before.arpRate != after.arpRate || before.arpTriplet != after.arpTriplet ||
         before.arpDotted != after.arpDotted || before.arpRetrigger != after.arpRetrigger;
}

void writeSnapshot(WorkbenchState& s, HistorySnapshot snapshot) {
  s.progression = std::move(snapshot.progression);
  s.mood = snapshot.mood;
  s.anchor = snapshot.anchor;
  s.complexity = snapshot.complexity;
  s.voicing = std::move(snapshot.voicing);
  s.locked = std::move(snapshot.locked);
  s.lengthLocked = std::move(snapshot.lengthLocked);
  s.lastAction = std::move(snapshot.lastAction);
  s.arpMode = snapshot.arpMode;
  s.arpRate = snapshot.arpRate;
  s.arpTriplet = snapshot.arpTriplet;
  s.arpDotted = snapshot.arpDotted;
  s.arpRetrigger = snapshot.arpRetrigger;
}

// The selection is not recorded, so after a restore it may point past the end.
void repairSelection(WorkbenchState& s) {
  // An empty progression leaves no index to select.
  const int count = static_cast<int>(s.progression.size());
  if (count == 0) {
    s.selected.clear();
    s.lastSingleSelected.reset();
    return;
  }
  std::erase_if(s.selected, [count](int index) { return index < 0 || index >= count; });
  if (s.selected.empty()) {
    const bool lastSingleValid =
        s.lastSingleSelected && *s.lastSingleSelected >= 0 && *s.lastSingleSelected < count;
    // When no valid index is left, the last single selection is reused if it is in range, else the
    // last chord is chosen (5 chords give index 4).
    s.selected = {lastSingleValid ? *s.lastSingleSelected : count - 1};
  }
  // Keeps lastSingleSelected pointing at a member of the selection.
  if (!s.lastSingleSelected ||
      std::ranges::find(s.selected, *s.lastSingleSelected) == s.selected.end())
    s.lastSingleSelected = s.selected.front();
}

void repairLoop(WorkbenchState& s, bool loopReachedEnd) {
  const int total = totalBeats(s.progression);
  if (total == 0) {
    s.loopStart = 0;
    s.loopEnd = 0;
    return;
  }
  // The loop is clamped to at least one beat. With a total of 8 beats, a start of 9 becomes 7 and
  // the end becomes 8.
  s.loopStart = std::clamp(s.loopStart, 0, total - 1);
  // A loop that ran to the old end follows the new end.
  s.loopEnd = loopReachedEnd ? total : std::clamp(s.loopEnd, s.loopStart + 1, total);
}

}  // namespace

HistorySnapshot snapshotOf(const WorkbenchState& s) {
  return {s.progression, s.mood,         s.anchor,      s.complexity, s.voicing,
          s.locked,      s.lengthLocked, s.lastAction,  s.arpMode,    s.arpRate,
          s.arpTriplet,  s.arpDotted,    s.arpRetrigger};
}

void History::record(HistorySnapshot before, const WorkbenchState& after, bool listsWritten) {
  // A step is recorded only when something changed.
  if (!listsWritten && !valuesDiffer(before, after)) return;
  // At most kMaxSteps entries are kept; the oldest is dropped first.
  if (past.size() >= kMaxSteps) past.pop_front();
  past.push_back(std::move(before));
  future.clear();
}

bool History::undo(WorkbenchState& state) { return step(past, future, state, "[Undone] "); }

bool History::redo(WorkbenchState& state) { return step(future, past, state, "[Redone] "); }

bool History::step(std::deque<HistorySnapshot>& from, std::deque<HistorySnapshot>& to,
                   WorkbenchState& state, std::string_view prefix) {
  if (from.empty()) return false;
  // Measured before the restore, on the progression being left.
  const bool loopReachedEnd = state.loopEnd >= totalBeats(state.progression);
  HistorySnapshot restored = std::move(from.back());
  from.pop_back();
  // The current state goes onto the opposite stack, so the step can be reversed.
  to.push_back(snapshotOf(state));
  writeSnapshot(state, std::move(restored));

  repairSelection(state);
  repairLoop(state, loopReachedEnd);
  state.suggestionsIndex.reset();
  // The status shows the restored lastAction behind the prefix, such as "[Undone] " followed by
  // that action.
  state.lastActionOverride = std::string(prefix) + state.lastAction;
  return true;
}

}  // namespace zandiro
