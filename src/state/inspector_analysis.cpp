/*
 * Builds what the inspector shows for the current selection: the header's name, numeral, function,
 * complexity group and notes, the position and length controls, and the two clipboard texts. Every
 * public entry first passes the state through summarizeSelection. That drops indices outside the
 * progression and repeats while keeping selection order, so the helpers below index the
 * progression without further checks. A single chord is named through shownChordOf, which renames
 * a modified chord from its sounding notes. Several chords are reduced field by field with agreed,
 * giving one shared value or "Many".
 */
#include "state/inspector_analysis.h"

#include <algorithm>
#include <set>

#include "engine/identify.h"
#include "model/pitch.h"
#include "theory/chord_symbol.h"
#include "theory/harmonic_function.h"
#include "theory/quality.h"
#include "theory/roman_numeral.h"

namespace zandiro {

namespace {

// A set collapses notes that share a pitch class, so two voicings of the same chord compare equal
// whatever their octaves or doublings.
std::set<int> pitchClassesOf(const std::vector<int>& notes) {
  std::set<int> classes;
  for (int note : notes) classes.insert(pitchClass(note));
  return classes;
}

// An optional that is present but empty counts as absent, so such a chord is treated as
// unmodified.
bool hasCustomNotes(const Chord& c) { return c.customNotes && !c.customNotes->empty(); }
bool hasAddedIntervals(const Chord& c) { return c.addedIntervals && !c.addedIntervals->empty(); }

// No bounds check: callers pass only indices that summarizeSelection kept.
const Chord& chordAt(const WorkbenchState& state, int index) {
  return state.progression[static_cast<size_t>(index)];
}

// The level from complexityOf indexes kComplexityGroupNames directly, so it must be below the six
// names' count.
std::string complexityGroupOf(std::string_view quality) {
  return std::string(kComplexityGroupNames[static_cast<size_t>(complexityOf(quality))]);
}

// A rest counts as the quality it had before it became one.
std::string_view qualityCounted(const Chord& c) {
  // A rest with no recorded originalType counts as "Major", the same fallback the keyboard uses
  // when it turns a rest back into a chord.
  if (!isRest(c)) return c.type;
  return c.originalType ? std::string_view(*c.originalType) : std::string_view("Major");
}

// One value when all agree, else "Many".
std::string agreed(const std::vector<std::string>& values) {
  // For example {"V", "V"} gives "V", while {"V", "ii"} gives "Many".
  if (values.empty()) return std::string(kNoValue);
  const bool same = std::all_of(values.begin(), values.end(),
                                [&](const std::string& v) { return v == values.front(); });
  return same ? values.front() : std::string(kManyValues);
}

// The name, numeral, function and group come from the shown chord, but the notes come from the
// stored chord. "approximate" is set only for hand-edited or added-to chords that were renamed to
// a name whose notes differ. A chord that is only stretched can be renamed but is never flagged.
SelectionAnalysis analyseSingle(const Chord& stored, const Key& key, Accidentals accidentals,
                                const UserVoicings& userVoicings) {
  SelectionAnalysis analysis;
  const ShownChord shown = shownChordOf(stored, key, userVoicings);
  analysis.name = chordSymbol(shown.chord, accidentals);
  analysis.approximate =
      (hasCustomNotes(stored) || hasAddedIntervals(stored)) && shown.identified && !shown.exact;
  if (isRest(stored)) {
    analysis.numeral = analysis.function = std::string(kNoValue);
    analysis.allRests = true;
  } else {
    analysis.numeral = romanNumeral(shown.chord, key.root);
    analysis.function = roleOf(shown.chord, key.mode, key.root);
  }
  analysis.complexityGroup = complexityGroupOf(qualityCounted(shown.chord));
  const std::string notes = formatNotes(stored, accidentals);
  analysis.notes = notes.empty() ? std::string(kNoValue) : notes;
  return analysis;
}

// Unlike the single case, only custom notes lead to renaming; added intervals and stretch keep the
// stored name. When identifyChord names nothing, the stored chord is used.
SelectionAnalysis analyseSeveral(const WorkbenchState& state, const std::vector<int>& indices,
                                 const Key& key) {
  std::vector<std::string> numerals, functions, groups;
  bool allRests = true;
  for (int index : indices) {
    const Chord& stored = chordAt(state, index);
    // Hand-edited notes are named from what they sound; other chords as they are.
    Chord named = stored;
    if (hasCustomNotes(stored))
      if (std::optional<Chord> identified =
              identifyChord(notesOf(stored, state.userVoicings), key, nullptr, state.userVoicings))
        named = *identified;
    // Rests still add a group, from their remembered quality. They add "—" to numerals and
    // functions, so rests mixed with chords read "Many" there.
    groups.push_back(complexityGroupOf(qualityCounted(named)));
    if (isRest(stored)) {
      numerals.emplace_back(kNoValue);
      functions.emplace_back(kNoValue);
      continue;
    }
    allRests = false;
    numerals.push_back(romanNumeral(named, key.root));
    functions.push_back(roleOf(named, key.mode, key.root));
  }
  SelectionAnalysis analysis;
  analysis.name = std::string(kManyValues);
  analysis.numeral = agreed(numerals);
  analysis.function = agreed(functions);
  analysis.complexityGroup = agreed(groups);
  analysis.notes = std::string(kNoValue);
  analysis.allRests = allRests;
  return analysis;
}

bool contains(const std::vector<int>& list, int value) {
  return std::find(list.begin(), list.end(), value) != list.end();
}

// An index outside `flags`, including any past a shorter list, reads as false.
bool flagAt(const std::vector<bool>& flags, int index) {
  return index >= 0 && static_cast<size_t>(index) < flags.size() &&
         flags[static_cast<size_t>(index)];
}

}  // namespace

// The first occurrence of each index wins. For example, selected {2, 5, 2, 0} with four chords
// gives indices {2, 0}. `all` needs every index from 0 to count−1, so an empty progression never
// counts as all.
SelectionSummary summarizeSelection(const WorkbenchState& state) {
  SelectionSummary summary;
  const int count = static_cast<int>(state.progression.size());
  for (int index : state.selected)
    if (index >= 0 && index < count && !contains(summary.indices, index))
      summary.indices.push_back(index);
  summary.all = count > 0 && static_cast<int>(summary.indices.size()) == count;
  return summary;
}

// A missing stretch and a stretch of exactly 1 both count as unmodified.
bool isModifiedChord(const Chord& chord) {
  return hasCustomNotes(chord) || hasAddedIntervals(chord) ||
         (chord.stretch && *chord.stretch != 1);
}

ShownChord shownChordOf(const Chord& chord, const Key& key, const UserVoicings& userVoicings) {
  // An unmodified chord, or one whose notes identifyChord cannot name, is shown as stored, with
  // identified false and exact true.
  if (!isModifiedChord(chord)) return {chord, false, true};
  const std::vector<int> sounding = notesOf(chord, userVoicings);
  const std::optional<Chord> identified = identifyChord(sounding, key, nullptr, userVoicings);
  if (!identified) return {chord, false, true};
  // `exact` compares the sounding notes with the renamed chord's own notes, by pitch class only.
  return {*identified, true,
          pitchClassesOf(sounding) == pitchClassesOf(notesOf(*identified, userVoicings))};
}

std::optional<SelectionAnalysis> analyseSelection(const WorkbenchState& state, const Key& key) {
  const SelectionSummary summary = summarizeSelection(state);
  if (summary.empty()) return std::nullopt;
  if (summary.single())
    return analyseSingle(chordAt(state, summary.indices.front()), key, state.accidentals,
                         state.userVoicings);
  return analyseSeveral(state, summary.indices, key);
}

// A single chord's position is 1-based: index 1 of 4 reads "2/4".
std::optional<SelectionControls> selectionControls(const WorkbenchState& state) {
  const SelectionSummary summary = summarizeSelection(state);
  if (summary.empty()) return std::nullopt;
  const int count = static_cast<int>(state.progression.size());
  SelectionControls controls;
  if (summary.single()) {
    const int index = summary.indices.front();
    controls.position = std::to_string(index + 1) + "/" + std::to_string(count);
  } else {
    controls.position = summary.all ? "All" : std::to_string(summary.indices.size()) + " Selected";
  }
  // Moving is offered unless the selection already holds the first chord (left) or the last one
  // (right).
  controls.moveLeft = !contains(summary.indices, 0);
  controls.moveRight = !contains(summary.indices, count - 1);
  // It starts true and is ANDed per chord. shorten holds if any chord is longer than 1 beat;
  // lengthen holds if any is shorter than 16.
  controls.lengthsLocked = true;
  for (int index : summary.indices) {
    const int beats = durationOf(chordAt(state, index));
    controls.totalBeats += beats;
    controls.shorten |= beats > 1;
    controls.lengthen |= beats < 16;
    controls.lengthsLocked &= flagAt(state.lengthLocked, index);
  }
  return controls;
}

std::string selectionNamesText(const WorkbenchState& state, const Key& key) {
  const SelectionSummary summary = summarizeSelection(state);
  // Only a single chord uses its shown, possibly renamed, name. Several chords use their stored
  // symbols, and an empty selection gives "".
  if (summary.single())
    return chordSymbol(
        shownChordOf(chordAt(state, summary.indices.front()), key, state.userVoicings).chord,
        state.accidentals);
  std::string text;
  for (int index : summary.indices) {
    if (!text.empty()) text += ' ';
    text += chordSymbol(chordAt(state, index), state.accidentals);
  }
  return text;
}

// Numerals come from the stored chords without renaming; an empty selection gives "".
std::string selectionRomansText(const WorkbenchState& state, const Key& key) {
  std::string text;
  for (int index : summarizeSelection(state).indices) {
    if (!text.empty()) text += ' ';
    text += romanNumeral(chordAt(state, index), key.root);
  }
  return text;
}

}  // namespace zandiro
