/*
 * Derives the MIDI notes a chord sounds, threading the workbench's user voicings into the voicing
 * step. closeNotesInto rotates the quality's intervals for the inversion and places them on
 * octave*12+root. voicedNotes either sorts the custom notes or voices those close notes, then
 * merges added intervals, and notesOf applies the stretch last. fitOctaveRange, stretchLimits and
 * formatNotes all re-derive notes through this path, so each needs the same user voicings to match
 * what plays.
 */
#include "engine/chord_notes.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>

#include "engine/voicing.h"
#include "model/pitch.h"
#include "theory/note_names.h"
#include "theory/quality.h"
#include "theory/quality_table.h"

namespace zandiro {

namespace {

constexpr int kLowestNote = 0;
constexpr int kHighestNote = 127;
constexpr int kMaxOctave = 8;
// Caps the fitting loop, which could otherwise swing between octaves 0 and 1 for a chord wider
// than the keyboard.
constexpr int kOctaveFitSteps = 12;

// Tried in order by lastFreeStep, widening outward from 1.
constexpr std::array<double, 4> kExpansionSteps{1.25, 1.5, 1.75, 2};
constexpr std::array<double, 2> kContractionSteps{0.75, 0.5};

// Octave 4 with root 0 gives 48.
int baseNote(const Chord& c) { return c.octave * 12 + c.root; }

// Rounded in double so that no factor, however large, overflows an int.
double respaced(int bass, int note, double factor) {
  // Bass 48, note 52, factor 1.25 gives floor(48 + 5 + 0.5) = 53.
  return std::floor(bass + (static_cast<double>(note) - bass) * factor + 0.5);
}

bool collides(const std::vector<int>& notes, double factor) {
  // Any respaced note not strictly above the previous one collides.
  if (notes.size() < 2 || factor == 1) return false;
  double previous = notes.front();
  for (size_t k = 1; k < notes.size(); ++k) {
    const double value = respaced(notes.front(), notes[k], factor);
    if (value <= previous) return true;
    previous = value;
  }
  return false;
}

// The last step before the first one that collides; 1 when the first does.
template <size_t N>
double lastFreeStep(const std::vector<int>& notes, const std::array<double, N>& steps) {
  double free = 1;
  // The first colliding step ends the search.
  for (double step : steps) {
    if (collides(notes, step)) break;
    free = step;
  }
  return free;
}

}  // namespace

Chord fitOctaveRange(const Chord& c, const UserVoicings& userVoicings) {
  // Rests and chords with custom notes are returned unchanged.
  if (isRest(c) || (c.customNotes && !c.customNotes->empty())) return c;
  Chord fitted = c;
  for (int step = 0; step < kOctaveFitSteps; ++step) {
    // Re-derived with the user voicings each step, since the octave may have moved.
    const std::vector<int> notes = notesOf(fitted, userVoicings);
    if (notes.empty() || (notes.front() >= kLowestNote && notes.back() <= kHighestNote)) break;
    if (notes.back() > kHighestNote && fitted.octave > 0)
      --fitted.octave;
    else if (notes.front() < kLowestNote && fitted.octave < kMaxOctave)
      ++fitted.octave;
    else
      break;
  }
  return fitted;
}

std::vector<int> closeNotes(const Chord& c) {
  NoteBuffer notes;
  closeNotesInto(intervalsOf(c.type), c.inversion, baseNote(c), notes);
  return {notes.begin(), notes.end()};
}

void closeNotesInto(std::span<const int8_t> intervals, int inversion, int baseNote,
                    NoteBuffer& out) {
  // Clears earlier content so the buffer can be reused.
  out.resize(0);
  for (int interval : intervals) out.push_back(interval);
  rotateInversionInPlace(out.notes(), inversion);
  for (int& note : out) note += baseNote;
}

std::vector<int> voicedNotes(const Chord& c, const UserVoicings& userVoicings) {
  if (isRest(c)) return {};
  std::vector<int> notes;
  // Custom notes replace the inversion and voicing entirely.
  if (c.customNotes && !c.customNotes->empty()) {
    notes = *c.customNotes;
    std::sort(notes.begin(), notes.end());
  } else {
    NoteBuffer voiced;
    closeNotesInto(intervalsOf(c.type), c.inversion, baseNote(c), voiced);
    applyVoicingStyleInPlace(voiced, c.voicing, c.root, userVoicings);
    notes.assign(voiced.begin(), voiced.end());
  }
  if (c.addedIntervals && !c.addedIntervals->empty()) {
    // Added notes hang off the base note, even above custom notes.
    for (int interval : *c.addedIntervals) notes.push_back(baseNote(c) + interval);
    std::sort(notes.begin(), notes.end());
    // Added notes that land on a voiced note sound once.
    notes.erase(std::unique(notes.begin(), notes.end()), notes.end());
  }
  return notes;
}

std::vector<int> notesOf(const Chord& c, const UserVoicings& userVoicings) {
  if (isRest(c)) return {};
  std::vector<int> notes = voicedNotes(c, userVoicings);
  // Stretch is last, so it also respaces added notes.
  if (c.stretch) stretchInPlace(notes, *c.stretch);
  return notes;
}

void stretchInPlace(std::span<int> ascending, double factor) {
  if (!std::isfinite(factor) || factor == 0 || factor == 1 || ascending.empty()) return;

  // Each note keeps at least a semitone above the one before; the comparison
  // uses the unclamped value so clamping at the keyboard's edge never
  // reorders the notes.
  const int bass = ascending.front();
  double previous = bass;
  for (size_t k = 1; k < ascending.size(); ++k) {
    double value = respaced(bass, ascending[k], factor);
    // Keeps each note at least a semitone above the previous unclamped value.
    if (value <= previous) value = previous + 1;
    previous = value;
    ascending[k] = static_cast<int>(std::clamp(value, double{kLowestNote}, double{kHighestNote}));
  }
  // The bass is clamped like the rest, or a bass above the keyboard would sit
  // over the notes clamped below it.
  ascending.front() = std::clamp(bass, kLowestNote, kHighestNote);
}

StretchLimits stretchLimits(const Chord& c, const UserVoicings& userVoicings) {
  // Measured before the chord's own stretch, so the limits don't shift as it changes.
  const std::vector<int> notes = voicedNotes(c, userVoicings);
  return {lastFreeStep(notes, kContractionSteps), lastFreeStep(notes, kExpansionSteps)};
}

std::string formatNotes(const Chord& c, Accidentals a, const UserVoicings& userVoicings) {
  std::string text;
  for (int note : notesOf(c, userVoicings)) {
    // Space-separated names; a rest yields no notes and so an empty string.
    if (!text.empty()) text += ' ';
    text += noteName(note, a);
  }
  return text;
}

}  // namespace zandiro
