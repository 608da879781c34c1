// Key, generator settings and the actions that make new chords.
#include <algorithm>
#include <string>
#include <utility>

#include "engine/generator.h"
#include "engine/voicing.h"
#include "model/pitch.h"
#include "state/store.h"
#include "theory/harmonic_function.h"
#include "theory/key_detection.h"

namespace zandiro {

namespace {

// The generator works in C; the workbench moves its chords to the anchor.
Chord movedToAnchor(Chord chord, int anchor) {
  // Only the root moves: the anchor is added and pitchClass normalises the sum, while type,
  // voicing, inversion, octave and duration stay as the generator made them.
  chord.root = pitchClass(chord.root + anchor);
  return chord;
}

// Only inversion and octave are taken from fitToPrevious, so the chord keeps its root, type and
// duration and changes only where it sits relative to `previous`.
void fitAfter(const Chord& previous, Chord& chord) {
  const VoicingFit fit = fitToPrevious(previous, chord);
  chord.inversion = fit.inversion;
  chord.octave = fit.octave;
}

// The fields the key and generator setters write, and no status override
// that writing a history field would clear: then the setter changes nothing.
bool keySettersChangeNothing(const WorkbenchState& now, const WorkbenchState& next) {
  // The check runs after the setter has filled in `next`. For example, setMood with the mood it
  // already has, an unlocked key and a detected root equal to the anchor matches on every field
  // here, so no commit is made. A pending override always blocks the skip, so that commit can
  // clear it.
  return next.mood == now.mood && next.anchor == now.anchor &&
         next.accidentals == now.accidentals && next.complexity == now.complexity &&
         next.lockKey == now.lockKey && next.lastAction == now.lastAction &&
         !now.lastActionOverride;
}

}  // namespace

// Four triads in major with the "Close" voicing. They are never moved to an anchor; resetState
// pairs them with the anchor of a default WorkbenchState.
Progression defaultProgression(const RandomSource& random) {
  return applyGlobalVoicing(generateProgression(Mode::Major, Complexity::Triads, 4, random),
                            "Close");
}

// With the key unlocked, the anchor follows the root detected in the current chords, so a mood
// change can also move the root. A locked key keeps the anchor. Accidentals are always derived
// from the final anchor and mood pair.
void Store::setMood(Mode mood) {
  WorkbenchState next = current;
  next.mood = mood;
  // Only the detected root is used here; the detected mode is ignored because the caller has just
  // chosen the mood.
  if (!current.lockKey) next.anchor = detectKey(current.progression).root;
  next.accidentals = accidentalsFor(next.anchor, next.mood);
  next.lastAction = "Mood → " + std::string(modeName(mood));
  if (keySettersChangeNothing(current, next)) return;
  commit(std::move(next), {.writes = HistoryWrite::Values});
}

// This mirrors setMood: an unlocked key takes its mode from detection. No label is written here,
// so lastAction keeps its old text.
void Store::setAnchor(int root) {
  WorkbenchState next = current;
  next.anchor = pitchClass(root);
  if (!current.lockKey) next.mood = detectKey(current.progression).mode;
  next.accidentals = accidentalsFor(next.anchor, next.mood);
  if (keySettersChangeNothing(current, next)) return;
  commit(std::move(next), {.writes = HistoryWrite::Values});
}

// Existing chords are not regenerated. Only later generation through regenerate, addChord and
// insertAt reads the new complexity.
void Store::setComplexity(Complexity complexity) {
  WorkbenchState next = current;
  next.complexity = complexity;
  next.lastAction = "Complexity → " + std::string(complexityName(complexity));
  if (keySettersChangeNothing(current, next)) return;
  commit(std::move(next), {.writes = HistoryWrite::Values});
}

// Unlike the key setters there is no early return, so choosing the current voicing again still
// re-voices every chord and commits. The progression changes, so the history write is Lists.
void Store::setVoicing(std::string voicing) {
  WorkbenchState next = current;
  next.progression = applyGlobalVoicing(current.progression, voicing);
  next.lastAction = "Voicing → " + voicing;
  // This move comes last because the two lines above still read `voicing`.
  next.voicing = std::move(voicing);
  commit(std::move(next), {.writes = HistoryWrite::Lists});
}

void Store::setLockKey(bool locked) {
  WorkbenchState next = current;
  next.lockKey = locked;
  next.lastAction = locked ? "Locked key" : "Unlocked key";
  if (keySettersChangeNothing(current, next)) return;
  commit(std::move(next), {.writes = HistoryWrite::Values});
}

void Store::regenerate(std::optional<int> count) {
  const Progression& old = current.progression;
  // The count falls back to the current length, or to 4 when there are no chords. For example, no
  // count with 6 chords gives 6, and no count with none gives 4. An explicit 0 or a negative count
  // returns on the next line without any change.
  const int n = count.value_or(old.empty() ? 4 : static_cast<int>(old.size()));
  if (n < 1) return;
  const auto size = static_cast<size_t>(n);

  // Chords are generated in C, then moved to the anchor, then given the global voicing, in that
  // order.
  Progression fresh = generateProgression(current.mood, current.complexity, n, services.random);
  for (Chord& chord : fresh) chord = movedToAnchor(std::move(chord), current.anchor);
  fresh = applyGlobalVoicing(std::move(fresh), current.voicing);

  WorkbenchState next = current;
  // Flags stay with positions that held a chord; new positions start unlocked.
  next.locked = locksFor(locksFor(current.locked, old.size()), size);
  next.lengthLocked = locksFor(locksFor(current.lengthLocked, old.size()), size);

  Progression chords;
  chords.reserve(size);
  // A locked position keeps its old chord whole. An unlocked one takes the fresh chord at the same
  // index, and if its length is locked it keeps the old duration. `old[k]` is read only where a
  // flag is set, and by the rule above only positions that held a chord can carry one.
  for (size_t k = 0; k < size; ++k) {
    if (next.locked[k]) {
      chords.push_back(old[k]);
    } else {
      chords.push_back(std::move(fresh[k]));
      if (next.lengthLocked[k]) chords.back().durationBeats = old[k].durationBeats;
    }
  }
  // Fitting starts at 1 because the first chord has nothing before it. The pass runs left to
  // right, so each unlocked chord fits the chord just before it in its final form, whether that
  // one was kept or new. Locked chords keep their placement.
  for (size_t k = 1; k < size; ++k)
    if (!next.locked[k]) fitAfter(chords[k - 1], chords[k]);
  next.progression = std::move(chords);

  // Unlocked flags count the chords that were replaced. For example, 4 chords with 1 locked gives
  // "Regenerated 3 unlocked chords".
  const auto regenerated = std::ranges::count(next.locked, false);
  next.lastAction = regenerated == 0 ? "All chords are locked"
                    : regenerated == 1
                        ? "Regenerated 1 unlocked chord"
                        : "Regenerated " + std::to_string(regenerated) + " unlocked chords";

  // With the panel open, the selection goes to the panel's chord, limited to the last index. For
  // example, panel after 5 and n = 3 selects 2 and moves the panel there. A panel that appends
  // stays appending and selects the last chord. With the panel closed, the first selected index is
  // limited the same way, or 0 when nothing was selected.
  int chosen = 0;
  if (current.suggestionsIndex) {
    const std::optional<int> after = current.suggestionsIndex->afterIndex;
    chosen = after ? std::min(*after, n - 1) : n - 1;
    // Limited like the selection, so the panel never points past the chords.
    if (after) next.suggestionsIndex = SuggestionsPlace{chosen};
  } else {
    chosen = current.selected.empty() ? 0 : std::min(current.selected.front(), n - 1);
    next.suggestionsIndex.reset();
  }
  next.selected = {chosen};
  next.lastSingleSelected = chosen;
  commit(std::move(next), {.writes = HistoryWrite::Lists, .followLoop = true});
}

void Store::addChord() {
  std::optional<HarmonicFunction> previous;
  // The harmonic role of the last chord guides the new one. With no chords, `previous` stays
  // empty.
  if (!current.progression.empty())
    previous =
        parseHarmonicFunction(roleOf(current.progression.back(), current.mood, current.anchor));
  Chord chord = movedToAnchor(
      generateChord(current.mood, current.complexity, previous, std::nullopt, services.random),
      current.anchor);
  chord.voicing = current.voicing;

  WorkbenchState next = current;
  next.progression.push_back(std::move(chord));
  // Both lists are fitted to the new length, so the added position gets whatever locksFor gives a
  // new position.
  next.locked = locksFor(current.locked, next.progression.size());
  next.lengthLocked = locksFor(current.lengthLocked, next.progression.size());
  const int added = static_cast<int>(next.progression.size()) - 1;
  // With the panel open, its chord is selected, or the new chord when the panel appends; the panel
  // itself is left as it was. With the panel closed, the new chord is selected.
  int chosen = added;
  if (current.suggestionsIndex)
    chosen = current.suggestionsIndex->afterIndex.value_or(added);
  else
    next.suggestionsIndex.reset();
  next.selected = {chosen};
  next.lastSingleSelected = chosen;
  next.lastAction = "Added chord";
  commit(std::move(next), {.writes = HistoryWrite::Lists, .followLoop = true, .autoLockKey = true});
}

void Store::insertAt(int index) {
  // The new chord goes after `index`. For example, index 1 among 4 chords places it at 2, and the
  // old chords 2 and 3 become 3 and 4.
  if (index < 0 || index >= static_cast<int>(current.progression.size())) return;
  Chord chord = movedToAnchor(
      generateChord(current.mood, current.complexity, std::nullopt, std::nullopt, services.random),
      current.anchor);
  chord.voicing = current.voicing;

  const int position = index + 1;
  WorkbenchState next = current;
  // The lists are fitted to the old length before inserting, so each flag stays aligned with its
  // chord and `position` (at most the size) is a valid insert point.
  next.locked = locksFor(current.locked, current.progression.size());
  next.lengthLocked = locksFor(current.lengthLocked, current.progression.size());
  next.progression.insert(next.progression.begin() + position, std::move(chord));
  next.locked.insert(next.locked.begin() + position, false);
  next.lengthLocked.insert(next.lengthLocked.begin() + position, false);
  next.selected = {position};
  next.lastSingleSelected = position;
  next.lastAction = "Inserted chord";
  commit(std::move(next), {.writes = HistoryWrite::Lists, .followLoop = true, .autoLockKey = true});
}

void Store::setProgression(Progression chords, std::string label, SetProgressionOptions options) {
  WorkbenchState next = current;
  // With preserveVoicing the chords are kept exactly as passed; otherwise the global voicing is
  // applied to all of them.
  next.progression = options.preserveVoicing
                         ? std::move(chords)
                         : applyGlobalVoicing(std::move(chords), current.voicing);
  const size_t count = next.progression.size();
  // Every flag is cleared, the first chord is selected (or nothing when there are no chords), and
  // the suggestions panel is closed.
  next.locked.assign(count, false);
  next.lengthLocked.assign(count, false);
  next.selected = count > 0 ? std::vector<int>{0} : std::vector<int>{};
  next.lastSingleSelected = count > 0 ? std::optional<int>(0) : std::nullopt;
  next.suggestionsIndex.reset();
  next.lastAction = std::move(label);
  commit(std::move(next), {.writes = HistoryWrite::Lists, .followLoop = true});
}

void Store::resetState() {
  const WorkbenchState fresh;
  // This starts from `current` and resets only the fields listed below. Others, such as
  // userVoicings, accidentals, arpRate, volume and the MIDI settings, survive the reset.
  WorkbenchState next = current;
  next.progression = defaultProgression(services.random);
  next.mood = fresh.mood;
  next.anchor = fresh.anchor;
  next.complexity = fresh.complexity;
  next.voicing = fresh.voicing;
  next.lockKey = fresh.lockKey;
  next.bpm = fresh.bpm;
  next.loop = fresh.loop;
  next.arpMode = fresh.arpMode;
  next.locked = fresh.locked;
  next.lengthLocked = fresh.lengthLocked;
  next.selected = fresh.selected;
  next.suggestionsIndex = fresh.suggestionsIndex;
  next.lastSingleSelected = fresh.lastSingleSelected;
  next.lastAction = "Reset progression to default template";
  next.lastActionOverride = fresh.lastActionOverride;
  next.loopStart = fresh.loopStart;
  next.loopEnd = fresh.loopEnd;
  next.loopBracketsEnabled = fresh.loopBracketsEnabled;
  next.isEditing = fresh.isEditing;
  next.editingNotes = fresh.editingNotes;
  next.view.activePopover = fresh.view.activePopover;
  commit(std::move(next), {.writes = HistoryWrite::Lists});
}

}  // namespace zandiro
