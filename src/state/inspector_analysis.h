#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/chord.h"
#include "state/workbench_state.h"
#include "theory/music_types.h"

namespace zandiro {

// What the inspector works on: the selected chords that exist, in the order
// they were selected (the first is the primary chord).
struct SelectionSummary {
  std::vector<int> indices;
  bool all = false;  // every chord of the progression is selected

  bool empty() const { return indices.empty(); }
  bool single() const { return indices.size() == 1; }
  bool multiple() const { return indices.size() > 1; }
};
SelectionSummary summarizeSelection(const WorkbenchState& state);

// The chord as the inspector names it: a chord whose notes were edited by hand,
// added to or stretched is named anew from what it sounds, when its notes
// name anything.
struct ShownChord {
  Chord chord;
  bool identified = false;  // named anew from its notes
  bool exact = true;        // the name's notes are the chord's notes, pitch class for pitch class
};
ShownChord shownChordOf(const Chord& chord, const Key& key, const UserVoicings& userVoicings = {});

// Custom notes, added intervals, or a stretch other than 1.
bool isModifiedChord(const Chord& chord);

// The complexity groups as the inspector names them, in level order.
inline constexpr std::array<std::string_view, 6> kComplexityGroupNames{
    "Dyads & Intervals", "Triads",     "Suspensions & Additions",
    "Sevenths",          "Extensions", "Alterations"};

inline constexpr std::string_view kManyValues = "Many";
inline constexpr std::string_view kNoValue = "—";

// The name and analysis of the selection in the inspector's header row.
struct SelectionAnalysis {
  std::string name;  // "Many" for several chords
  bool approximate = false;
  std::string numeral;  // "—" on a rest, "Many" where several chords disagree
  std::string function;
  std::string complexityGroup;
  std::string notes;  // the single chord's notes, "—" for several or none
  bool allRests = false;
};
// Nothing for an empty selection.
std::optional<SelectionAnalysis> analyseSelection(const WorkbenchState& state, const Key& key);

// The order and length controls at the right end of the header row.
struct SelectionControls {
  std::string position;  // "2/4", "All", "3 Selected"
  bool moveLeft = false;
  bool moveRight = false;
  int totalBeats = 0;  // the selected chords' lengths summed
  bool shorten = false;
  bool lengthen = false;
  bool lengthsLocked = false;  // every selected chord's length is locked
};
std::optional<SelectionControls> selectionControls(const WorkbenchState& state);

// What the clipboard menu puts on the system clipboard: the shown name of a
// single chord or the symbols of several in the order of selection; and the
// roman numerals of the stored chords in the key, a space between them.
std::string selectionNamesText(const WorkbenchState& state, const Key& key);
std::string selectionRomansText(const WorkbenchState& state, const Key& key);

}  // namespace zandiro
