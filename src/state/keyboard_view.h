#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/chord.h"
#include "state/workbench_state.h"

namespace zandiro {

// The on-screen piano spans C1 to B6: six octaves, 42 white keys.
inline constexpr int kPianoLowestNote = 24;
inline constexpr int kPianoHighestNote = 95;
inline constexpr int kPianoWhiteKeys = 42;

// What the keyboard bar's piano shows.
struct PianoView {
  bool drawn = false;               // false: the well stays empty
  std::optional<Chord> shownChord;  // gives the highlight colour
  std::vector<int> notes;           // highlighted, when on the keyboard
  int hiddenBelow = 0;              // shown notes below C1
  int hiddenAbove = 0;              // shown notes above B6
};

// While playback runs the playing chord, else the single selected chord;
// while the editor is open with notes, those notes. Several selected chords
// and nothing playing give an empty keyboard; nothing selected, no keyboard.
PianoView pianoViewOf(const WorkbenchState& state, std::optional<int> playingIndex);

// "Hidden Notes — 2 chord notes are below the shown range, but the full chord still plays".
std::string hiddenNotesTooltip(int count, bool below);

// Chords that keep their own voicing and ignore the global one.
int pinnedChordCount(const WorkbenchState& state);
// The Performance Voicing button's tooltip while no chord is pinned.
inline constexpr std::string_view kPerformanceVoicingTooltip =
    "Performance Voicing — How chords are spread across the keyboard, applied to all chords";
// The Performance Voicing button's tooltip for that many pinned chords.
std::string performanceVoicingTooltip(int pinned);

// Whether Extract Voicing has something to save, and why not.
enum class ExtractAvailability { Available, NothingToExtract, NotOneChord };
ExtractAvailability extractAvailability(const WorkbenchState& state);

inline constexpr std::string_view kExtractTooltip =
    "Extract Voicing — Save the current note layout as a custom preset, which then appears in "
    "the Performance Voicing menu";
inline constexpr std::string_view kNothingToExtractTooltip =
    "Nothing to Extract — The chord's voicing already matches its preset, so there is nothing "
    "new to save";
inline constexpr std::string_view kSelectOneChordTooltip =
    "Select One Chord — Extract Voicing saves the voicing of a single selected chord";

}  // namespace zandiro
