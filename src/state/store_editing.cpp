// Removing, duplicating, reordering, splitting, joining and cropping chords,
// their lengths, and replacing and transforming them.
#include <algorithm>
#include <array>
#include <string>
#include <utility>

#include "engine/voicing.h"
#include "model/pitch.h"
#include "state/loop_follow.h"
#include "state/progression_edits.h"
#include "state/store.h"
#include "theory/chord_symbol.h"

namespace zandiro {

namespace {

// Transforms whose one-chord status shows the change as "[tag] old ➜ new".
struct TransformTag {
  // Must equal, character for character, the label passed to transformAt; the short tag then leads
  // the status.
  std::string_view label;
  std::string_view tag;
};

constexpr std::array<TransformTag, 10> kTransformTags{{
    {"Neo-Riemannian Parallel (P)", "P"},
    {"Neo-Riemannian Leading-tone (L)", "L"},
    {"Neo-Riemannian Relative (R)", "R"},
    {"Neo-Riemannian Slide (S)", "S"},
    {"Functional", "FUNC"},
    {"Modal interchange", "MODAL"},
    {"Surprise", "SURPRISE"},
    {"Revoice voicing", "REVOICE"},
    {"Negative harmony", "FLIP"},
    {"Bridge", "BRIDGE"},
}};

// Linear search over the table; labels not listed give nullopt and a plain status.
std::optional<std::string_view> transformTag(std::string_view label) {
  for (const TransformTag& entry : kTransformTags)
    if (entry.label == label) return entry.tag;
  return std::nullopt;
}

// The unselected chords in order, with the `block` chords (ascending indices)
// gathered at `position` among them.
std::vector<ChordEntry> gathered(const WorkbenchState& s, const std::vector<int>& block,
                                 int position) {
  // Block indices must be ascending for binary_search; `position` counts among the staying chords,
  // from 0 to their count. With A B C D E, block {1, 3} and position 2: staying A C E, moving B D,
  // result A C B D E.
  std::vector<ChordEntry> entries = entriesOf(s);
  std::vector<ChordEntry> moving;
  std::vector<ChordEntry> staying;
  for (size_t k = 0; k < entries.size(); ++k) {
    const bool inBlock = std::ranges::binary_search(block, static_cast<int>(k));
    (inBlock ? moving : staying).push_back(std::move(entries[k]));
  }
  staying.insert(staying.begin() + position, moving.begin(), moving.end());
  return staying;
}

std::string lengthStatus(int beats) { return "Length → " + formatLength(beats); }

// Null outside the progression, so transforms see no neighbour before the first chord or after the
// last.
const Chord* chordAt(const Progression& p, int index) {
  if (index < 0 || index >= static_cast<int>(p.size())) return nullptr;
  return &p[static_cast<size_t>(index)];
}

}  // namespace

void Store::deleteAt(int index) {
  if (!holdsChord(current, index)) return;
  WorkbenchState next = current;
  removeChords(next, {index});
  next.lastAction = "Deleted chord";
  commit(std::move(next), {.writes = HistoryWrite::Lists, .followLoop = true, .autoLockKey = true});
}

void Store::deleteSelected() {
  // Only the indices removableSelection returns are deleted; an empty result leaves everything as
  // it was.
  const std::vector<int> doomed = removableSelection(current);
  if (doomed.empty()) return;
  WorkbenchState next = current;
  removeChords(next, doomed);
  next.lastAction = "Deleted " + chordCount(doomed.size());
  commit(std::move(next), {.writes = HistoryWrite::Lists, .followLoop = true, .autoLockKey = true});
}

void Store::duplicateAt(int index) {
  if (!holdsChord(current, index)) return;
  std::vector<ChordEntry> entries = entriesOf(current);
  // The whole entry is copied, not just its chord, and only the chord id is renewed; the copy sits
  // right after the original and becomes the selection.
  ChordEntry copy = entries[static_cast<size_t>(index)];
  copy.chord.id = newId();
  entries.insert(entries.begin() + index + 1, std::move(copy));

  WorkbenchState next = current;
  setEntries(next, std::move(entries));
  selectOnly(next, index + 1);
  next.lastAction = "Duplicated chord";
  commit(std::move(next), {.writes = HistoryWrite::Lists, .followLoop = true, .autoLockKey = true});
}

// Copies every selected chord, in index order and with fresh ids, as one block right after the
// last selected chord. With A B C D and {0, 2} selected, first is 3, giving A B C A' C' D and
// selecting 3 and 4, with 4 as lastSingleSelected.
void Store::duplicateSelected() {
  const std::vector<int> sources = selectedAscending(current);
  if (sources.empty()) return;
  std::vector<ChordEntry> entries = entriesOf(current);
  std::vector<ChordEntry> copies;
  for (int index : sources) {
    copies.push_back(entries[static_cast<size_t>(index)]);
    copies.back().chord.id = newId();
  }
  const int first = sources.back() + 1;
  const int count = static_cast<int>(copies.size());
  entries.insert(entries.begin() + first, copies.begin(), copies.end());

  WorkbenchState next = current;
  setEntries(next, std::move(entries));
  selectRun(next, first, count);
  next.lastSingleSelected = first + count - 1;
  next.lastAction = "Duplicated " + chordCount(copies.size());
  commit(std::move(next), {.writes = HistoryWrite::Lists, .followLoop = true, .autoLockKey = true});
}

void Store::move(int from, int to) {
  if (!holdsChord(current, from) || !holdsChord(current, to)) return;
  std::vector<ChordEntry> entries = entriesOf(current);
  ChordEntry moving = std::move(entries[static_cast<size_t>(from)]);
  entries.erase(entries.begin() + from);
  // Erasing before inserting makes `to` the chord's final index: A B C D with move(0, 2) gives B C
  // A D, and move(3, 1) gives A D B C.
  entries.insert(entries.begin() + to, std::move(moving));

  WorkbenchState next = current;
  setEntries(next, std::move(entries));
  selectOnly(next, to);
  next.lastAction = "Reordered chords";
  commit(std::move(next), {.writes = HistoryWrite::Lists, .followLoop = true});
}

void Store::moveSelected(int direction) {
  const std::vector<int> block = selectedAscending(current);
  if (block.empty()) return;
  const int count = static_cast<int>(block.size());
  const int unselected = static_cast<int>(current.progression.size()) - count;
  // Every chord before the first selected one is unselected.
  const int target = block.front() + direction;
  // `target` is a place among the unselected chords, so 0 to `unselected` are valid; anything
  // outside does nothing.
  if (target < 0 || target > unselected) return;

  WorkbenchState next = current;
  // A scattered selection is gathered into one run as it moves: with A B C D E, block {1, 3} and
  // direction +1, the target is 2 and the result is A C B D E.
  setEntries(next, gathered(current, block, target));
  selectRun(next, target, count);
  next.lastSingleSelected = target + count - 1;
  next.lastAction = direction < 0 ? "Moved chords left" : "Moved chords right";
  commit(std::move(next), {.writes = HistoryWrite::Lists, .followLoop = true});
}

void Store::reorderBlock(int index, std::optional<std::string> label) {
  const std::vector<int> block = selectedAscending(current);
  if (block.empty()) return;
  const int count = static_cast<int>(block.size());
  const int unselected = static_cast<int>(current.progression.size()) - count;
  // A drop past the last card appends, and the selection must say where it went.
  const int position = std::clamp(index, 0, unselected);

  WorkbenchState next = current;
  setEntries(next, gathered(current, block, position));
  selectRun(next, position, count);
  // The fixed end of a range selection stays on the same chord.
  const auto anchor = current.lastSingleSelected
                          ? std::ranges::find(block, *current.lastSingleSelected)
                          : block.end();
  // The anchor keeps its place within the moved run: block {1, 4, 6} with lastSingleSelected 4,
  // dropped at 0, selects 0 to 2 with the anchor at 1. Without an anchor in the block, the run's
  // first chord becomes it.
  next.lastSingleSelected =
      position + (anchor == block.end() ? 0 : static_cast<int>(anchor - block.begin()));
  next.lastAction =
      label ? std::move(*label) : "Moved " + std::to_string(count) + " chords together";
  commit(std::move(next), {.writes = HistoryWrite::Lists, .followLoop = true});
}

void Store::splitSelected() {
  const std::vector<int> targets = selectedAscending(current);
  const auto splittable = [this](int index) {
    return durationOf(current.progression[static_cast<size_t>(index)]) >= 2;
  };
  // Nothing happens unless at least one selected chord lasts 2 beats or more; an empty selection
  // also stops here, which selection.back() below relies on.
  if (std::ranges::none_of(targets, splittable)) return;

  std::vector<ChordEntry> entries = entriesOf(current);
  std::vector<int> selection;
  int split = 0;
  for (int index : targets) {
    // Each chord split so far pushed the later ones one place on.
    const int at = index + split;
    selection.push_back(at);
    ChordEntry& first = entries[static_cast<size_t>(at)];
    const int beats = durationOf(first.chord);
    // Chords too short to split stay in the selection unchanged.
    if (beats < 2) continue;
    ChordEntry second = first;
    second.chord.id = newId();
    // The first half gets the floor and the second the rest: 5 beats split as 2 and 3, 4 as 2 and
    // 2.
    second.chord.durationBeats = beats - beats / 2;
    first.chord.durationBeats = beats / 2;
    entries.insert(entries.begin() + at + 1, std::move(second));
    selection.push_back(at + 1);
    ++split;
  }

  WorkbenchState next = current;
  setEntries(next, std::move(entries));
  // Both halves of each split chord are selected; the last of them becomes lastSingleSelected.
  next.lastSingleSelected = selection.back();
  next.selected = std::move(selection);
  next.lastAction = split > 1 ? "Split " + std::to_string(split) + " chords" : "Split chord";
  commit(std::move(next), {.writes = HistoryWrite::Lists, .followLoop = true, .autoLockKey = true});
}

void Store::joinSelectedChords() {
  const std::vector<int> run = selectedAscending(current);
  if (run.size() < 2) return;
  // Only a gap-free run joins: {2, 3, 4} does, {2, 4} does not.
  const bool consecutive = run.back() - run.front() + 1 == static_cast<int>(run.size());
  if (!consecutive) return;
  int total = 0;
  for (int index : run) total += durationOf(current.progression[static_cast<size_t>(index)]);
  // The joined chord may not exceed 16 beats: 4 + 4 + 8 joins, while 4 + 4 + 9 leaves everything
  // as is.
  if (total > 16) return;

  std::vector<ChordEntry> entries = entriesOf(current);
  // The first chord's content survives with the summed length; the rest of the run is erased.
  entries[static_cast<size_t>(run.front())].chord.durationBeats = total;
  entries.erase(entries.begin() + run.front() + 1, entries.begin() + run.back() + 1);

  WorkbenchState next = current;
  setEntries(next, std::move(entries));
  selectOnly(next, run.front());
  next.lastAction = "Joined " + std::to_string(run.size()) + " chords";
  commit(std::move(next), {.writes = HistoryWrite::Lists, .followLoop = true, .autoLockKey = true});
}

void Store::cropProgression() {
  Progression cropped;
  int start = 0;
  for (const Chord& chord : current.progression) {
    // Keeps only the part of each chord inside [loopStart, loopEnd): chords of 4, 4 and 4 beats
    // with a loop from 2 to 10 become 2, 4 and 2 beats, each with a fresh id.
    const int end = start + durationOf(chord);
    const int from = std::max(current.loopStart, start);
    const int to = std::min(current.loopEnd, end);
    if (from < to) {
      cropped.push_back(chord);
      cropped.back().id = newId();
      cropped.back().durationBeats = to - from;
    }
    start = end;
  }

  WorkbenchState next = current;
  // The cropped chords are revoiced with the global voicing, and the loop then spans the whole
  // result from beat 0.
  next.progression = applyGlobalVoicing(std::move(cropped), current.voicing);
  const size_t count = next.progression.size();
  next.loopStart = 0;
  next.loopEnd = totalBeats(next.progression);
  next.loopBracketsEnabled = true;
  // Lock flags are reset to one false entry per remaining chord, matching the new progression
  // size.
  next.locked.assign(count, false);
  next.lengthLocked.assign(count, false);
  // A loop that overlaps no chord leaves an empty progression, so the selection is cleared
  // instead.
  if (count > 0) {
    selectOnly(next, 0);
  } else {
    next.selected.clear();
    next.lastSingleSelected.reset();
  }
  next.suggestionsIndex.reset();
  next.lastAction = "Cropped progression to loop range";
  commit(std::move(next), {.writes = HistoryWrite::Lists});
}

void Store::setDuration(int index, double beats) {
  if (!holdsChord(current, index)) return;
  // clampDuration turns the requested beats into the stored int length; an unchanged length
  // commits nothing.
  const int duration = clampDuration(beats);
  if (current.progression[static_cast<size_t>(index)].durationBeats == duration) return;
  WorkbenchState next = current;
  next.progression[static_cast<size_t>(index)].durationBeats = duration;
  next.lastAction = lengthStatus(duration);
  commit(std::move(next), {.writes = HistoryWrite::Lists, .followLoop = true});
}

void Store::setDurationLeft(int index, double beats) {
  // Moves the boundary between this chord and the one before it, so index 0, with nothing before
  // it, is refused.
  if (index < 1 || !holdsChord(current, index)) return;
  const auto chord = static_cast<size_t>(index);
  const size_t before = chord - 1;
  // The pair keeps its total, and both stay within 1..16.
  const int total =
      durationOf(current.progression[chord]) + durationOf(current.progression[before]);
  // Whatever clampDuration returns is held between total - 16 and total - 1. For 4 and 4, anything
  // above 7 becomes 7 and leaves 1 for the previous chord; for 12 and 12, anything under 8 becomes
  // 8 and leaves 16.
  const int duration = std::clamp(clampDuration(beats), total - 16, total - 1);
  const int previous = total - duration;
  if (current.progression[chord].durationBeats == duration &&
      current.progression[before].durationBeats == previous)
    return;

  WorkbenchState next = current;
  next.progression[chord].durationBeats = duration;
  next.progression[before].durationBeats = previous;
  next.lastAction = lengthStatus(duration);
  commit(std::move(next), {.writes = HistoryWrite::Lists, .followLoop = true});
}

void Store::setDurationsRelative(const std::map<int, double>& startDurations, double delta) {
  // Each new length comes from the start durations passed in, not the current ones, so repeated
  // calls with a growing delta do not compound; indices that hold no chord are skipped.
  WorkbenchState next = current;
  for (const auto& [index, start] : startDurations)
    if (holdsChord(current, index))
      next.progression[static_cast<size_t>(index)].durationBeats = clampDuration(start + delta);
  next.lastAction = "Resized " + std::to_string(startDurations.size()) + " card(s)";
  commit(std::move(next), {.writes = HistoryWrite::Lists, .followLoop = true});
}

void Store::adjustDurationSelected(double delta) {
  const std::vector<int> indices = selectedAscending(current);
  if (indices.empty()) return;
  WorkbenchState next = current;
  for (int index : indices) {
    Chord& chord = next.progression[static_cast<size_t>(index)];
    // Every selected chord moves by the same delta from its own length, bounded by clampDuration;
    // the label depends only on the sign of delta.
    chord.durationBeats = clampDuration(durationOf(chord) + delta);
  }
  next.lastAction = (delta > 0 ? "Lengthened " : "Shortened ") + chordCount(indices.size());
  commit(std::move(next), {.writes = HistoryWrite::Lists, .followLoop = true});
}

// Stores the chord exactly as given, id and length included; callers such as pasteFromClipboard
// copy those over first.
void Store::updateAt(int index, Chord chord, std::string label) {
  if (!holdsChord(current, index)) return;
  WorkbenchState next = current;
  next.progression[static_cast<size_t>(index)] = std::move(chord);
  next.lastAction = std::move(label);
  commit(std::move(next), {.writes = HistoryWrite::Lists, .autoLockKey = true});
}

void Store::transformAt(const std::vector<int>& indices, const ChordTransform& transform,
                        std::string_view label) {
  // Does nothing when no index holds a chord; invalid indices mixed with valid ones are skipped.
  if (std::ranges::none_of(indices, [this](int k) { return holdsChord(current, k); })) return;
  const Progression& before = current.progression;
  WorkbenchState next = current;
  for (int index : indices) {
    if (!holdsChord(current, index)) continue;
    const Chord& chord = before[static_cast<size_t>(index)];
    // Neighbours come from `before`, the unchanged progression, so a chord changed earlier in this
    // loop never feeds the next transform; the id and length are then restored.
    Chord changed = transform(chord, chordAt(before, index - 1), chordAt(before, index + 1));
    changed.id = chord.id;
    changed.durationBeats = chord.durationBeats;
    next.progression[static_cast<size_t>(index)] = std::move(changed);
  }

  const std::optional<std::string_view> tag = transformTag(label);
  if (indices.size() == 1 && tag) {
    // Sharps whatever the display shows, so the message reads the same in every key.
    const auto index = static_cast<size_t>(indices.front());
    next.lastAction = "[" + std::string(*tag) + "] " + chordSymbol(before[index]) + " ➜ " +
                      chordSymbol(next.progression[index]);
  } else if (indices.size() > 1) {
    next.lastAction = std::string(label) + " for " + std::to_string(indices.size()) + " chords";
  } else {
    next.lastAction = std::string(label);
  }
  commit(std::move(next), {.writes = HistoryWrite::Lists, .autoLockKey = true});
}

namespace {

// Unlike transformAt, the transform's result is stored as returned, with no id or length restored;
// neighbours again come from the untouched `before`.
Progression transformedAll(const Progression& before, const Store::ChordTransform& transform) {
  Progression after = before;
  for (size_t k = 0; k < before.size(); ++k) {
    const int index = static_cast<int>(k);
    after[k] = transform(before[k], chordAt(before, index - 1), chordAt(before, index + 1));
  }
  return after;
}

}  // namespace

void Store::applyToAll(const ChordTransform& transform, std::string label) {
  WorkbenchState next = current;
  next.progression = transformedAll(current.progression, transform);
  next.lastAction = std::move(label);
  commit(std::move(next), {.writes = HistoryWrite::Lists});
}

void Store::applyToAllInKey(const ChordTransform& transform, std::string label, Key key) {
  WorkbenchState next = current;
  next.progression = transformedAll(current.progression, transform);
  // Besides transforming, switches to `key`: its root as a pitch class, its mode, key locking on,
  // and accidentals worked out for the new key.
  next.anchor = pitchClass(key.root);
  next.mood = key.mode;
  next.lockKey = true;
  next.accidentals = accidentalsFor(next.anchor, next.mood);
  next.lastAction = std::move(label);
  commit(std::move(next), {.writes = HistoryWrite::Lists});
}

void Store::fitVoiceLeading() {
  WorkbenchState next = current;
  next.progression = fitProgression(current.progression);
  next.lastAction = "Voice-leading fit";
  commit(std::move(next), {.writes = HistoryWrite::Lists});
}

}  // namespace zandiro
