/*
 * Works out what the keyboard bar shows and the tooltips around it, reading a WorkbenchState
 * without changing it. pianoViewOf picks the chord to show (the playing one first, else the single
 * selected one), takes its notes from the open editor or from notesOf with the user's voicings,
 * and counts the notes that fall outside the drawn keys. The other functions count chords with
 * their own voicing for the Performance Voicing tooltip and decide which Extract Voicing state
 * applies.
 */
#include "state/keyboard_view.h"

#include "engine/chord_notes.h"
#include "state/inspector_analysis.h"

namespace zandiro {

PianoView pianoViewOf(const WorkbenchState& state, std::optional<int> playingIndex) {
  const SelectionSummary selection = summarizeSelection(state);
  const int count = static_cast<int>(state.progression.size());
  // An index outside the progression counts as not playing, so the view falls back to the
  // selection; with 3 chords, a playing index of 5 shows the selected chord instead.
  const bool playing = playingIndex && *playingIndex >= 0 && *playingIndex < count;

  PianoView view;
  if (playing)
    view.shownChord = state.progression[static_cast<size_t>(*playingIndex)];
  else if (selection.single())
    view.shownChord = state.progression[static_cast<size_t>(selection.indices.front())];

  // The editor's notes replace the chord's computed notes only while one chord is selected and the
  // editor holds at least one note.
  const bool editorShowsNotes =
      state.isEditing && selection.single() && !state.editingNotes.empty();
  if (editorShowsNotes)
    view.notes = state.editingNotes;
  else if (view.shownChord)
    view.notes = notesOf(*view.shownChord, state.userVoicings);

  // Several selected chords with nothing playing still draw the keyboard, but with no shown chord
  // and no notes, which gives the empty keyboard.
  view.drawn =
      view.shownChord.has_value() || (selection.multiple() && !playing) || editorShowsNotes;
  // Notes are counted, not dropped: a note of 20 stays in `notes` and adds one to hiddenBelow, and
  // a note of 100 adds one to hiddenAbove.
  for (int note : view.notes) {
    if (note < kPianoLowestNote) ++view.hiddenBelow;
    if (note > kPianoHighestNote) ++view.hiddenAbove;
  }
  return view;
}

std::string hiddenNotesTooltip(int count, bool below) {
  const std::string side = below ? "below" : "above";
  const std::string notes =
      count == 1 ? "1 chord note is " : std::to_string(count) + " chord notes are ";
  return "Hidden Notes — " + notes + side + " the shown range, but the full chord still plays";
}

int pinnedChordCount(const WorkbenchState& state) {
  int pinned = 0;
  for (const Chord& chord : state.progression)
    if (hasOwnVoicing(chord)) ++pinned;
  return pinned;
}

std::string performanceVoicingTooltip(int pinned) {
  // Zero or a negative count gives the fixed tooltip rather than a count sentence.
  if (pinned <= 0) return std::string(kPerformanceVoicingTooltip);
  const std::string chords = pinned == 1 ? "1 chord is" : std::to_string(pinned) + " chords are";
  return "Voicing Bypassed — " + chords +
         " pinned to a card voicing and ignore the global Performance Voicing";
}

ExtractAvailability extractAvailability(const WorkbenchState& state) {
  const SelectionSummary selection = summarizeSelection(state);
  // Both no selection and several selected chords give NotOneChord.
  if (!selection.single()) return ExtractAvailability::NotOneChord;
  const Chord& chord = state.progression[static_cast<size_t>(selection.indices.front())];
  return isModifiedChord(chord) ? ExtractAvailability::Available
                                : ExtractAvailability::NothingToExtract;
}

}  // namespace zandiro
