/*
 * Creates chord records with ids and canonical qualities, clamps and formats their lengths, and
 * derives the MIDI notes a chord sounds. Notes take one path. The quality's intervals get the
 * inversion rotation and are placed on octave*12+root. The chord's custom notes can replace that
 * voicing. Added intervals are then merged in, and an optional stretch around the bass is applied
 * last. fitOctaveRange and stretchLimits re-derive notes through this path to move the octave or
 * to test stretch factors. The remaining helpers compare chords and decide whether a chord carries
 * a voicing of its own.
 */
#include "engine/chord.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>

#include "engine/voicing.h"
#include "theory/pitch.h"
#include "theory/quality.h"
#include "theory/quality_table.h"

namespace zandiro {

namespace {

constexpr int kLowestNote = 0;
constexpr int kHighestNote = 127;
constexpr int kMaxOctave = 8;
// Caps fitOctaveRange's loop: a chord wider than the keyboard at octave 0 would otherwise swing
// between octave 0 and 1 forever, since the too-high branch lowers it and the too-low branch
// raises it.
constexpr int kOctaveFitSteps = 12;

// Tried in array order by lastFreeStep, widening outward from 1 in each direction.
constexpr std::array<double, 4> kExpansionSteps{1.25, 1.5, 1.75, 2};
constexpr std::array<double, 2> kContractionSteps{0.75, 0.5};

// Digits are prepended from the least significant, and the do-while writes "0" for zero; 71 gives
// 71 % 36 = 35 → 'z', then 1 → '1', so "1z".
std::string base36(unsigned long long value) {
  constexpr std::string_view kDigits = "0123456789abcdefghijklmnopqrstuvwxyz";
  std::string text;
  do {
    text.insert(text.begin(), kDigits[value % 36]);
    value /= 36;
  } while (value > 0);
  return text;
}

// A whole number held in a double, written without exponent or decimals.
std::string wholeNumberText(double value) {
  // "%.0f" of the largest double runs to 309 digits, so 512 characters hold any finite value.
  std::array<char, 512> buffer{};
  std::snprintf(buffer.data(), buffer.size(), "%.0f", value);
  return buffer.data();
}

// Octave 4 with root 0 gives 48.
int baseNote(const Chord& c) { return c.octave * 12 + c.root; }

// Rounded in double so that no factor, however large, overflows an int.
double respaced(int bass, int note, double factor) {
  // Bass 48, note 55, factor 1.5 gives 48 + 10.5 + 0.5 = 59.
  return std::floor(bass + (static_cast<double>(note) - bass) * factor + 0.5);
}

bool collides(const std::vector<int>& notes, double factor) {
  // A collision is any respaced note not strictly above the previous one; 60, 61, 62 at factor 0.5
  // respace to 60, 61, 61, so the third collides.
  if (notes.size() < 2 || factor == 1) return false;
  double previous = notes.front();
  for (size_t k = 1; k < notes.size(); ++k) {
    const double value = respaced(notes.front(), notes[k], factor);
    if (value <= previous) return true;
    previous = value;
  }
  return false;
}

// Sorted, then the lowest moved an octave up `inversion` times (mod the count).
// Inversion 0 leaves the order as given.
void rotateInPlace(std::span<int> intervals, int inversion) {
  if (intervals.empty() || inversion == 0) return;
  std::sort(intervals.begin(), intervals.end());
  const int count = static_cast<int>(intervals.size());
  // Normalises negative inversions: with three intervals, inversion -1 gives 2 turns; {0,4,7}
  // after one turn is {4,7,12}.
  const int turns = ((inversion % count) + count) % count;
  for (int turn = 0; turn < turns; ++turn) {
    const int lowest = intervals.front();
    std::rotate(intervals.begin(), intervals.begin() + 1, intervals.end());
    // The rotated-out lowest is overwritten by itself an octave up, so the list stays ascending.
    intervals.back() = lowest + 12;
  }
}

// The last step before the first one that collides; 1 when the first does.
template <size_t N>
double lastFreeStep(const std::vector<int>& notes, const std::array<double, N>& steps) {
  double free = 1;
  // The first collision stops the search even if a later step would be free again.
  for (double step : steps) {
    if (collides(notes, step)) break;
    free = step;
  }
  return free;
}

}  // namespace

std::string newChordId() {
  const auto millis = std::chrono::duration_cast<std::chrono::milliseconds>(
                          std::chrono::system_clock::now().time_since_epoch())
                          .count();
  return newChordId(static_cast<int64_t>(millis));
}

std::string newChordId(int64_t nowMs) {
  // Shared by every call and never reset, so ids made in the same millisecond still differ; 1000
  // ms on the first call gives "crs_1".
  static std::atomic<unsigned long long> counter{0};
  // Negative times become 0 so the cast to unsigned cannot wrap.
  const auto millis = static_cast<unsigned long long>(std::max<int64_t>(nowMs, 0));
  return "c" + base36(millis) + "_" + std::to_string(++counter);
}

int clampDuration(double beats) {
  // Non-finite lengths fall back to 4 beats; 40 beats clamps to 16.
  if (!std::isfinite(beats)) return 4;
  // Clamped before rounding so huge values cannot overflow; the bounds are whole.
  return roundHalfUp(std::clamp(beats, 1.0, 16.0));
}

int durationOf(const Chord& c) { return clampDuration(c.durationBeats); }

std::string formatLength(double beats) {
  // Beats are rounded half up and whole multiples of four shown as bars: 8 gives "2 bars", 4.4
  // gives "1 bar", 6 gives "6 beats".
  if (!std::isfinite(beats) || beats <= 0) return "0 bars";
  const double total = std::floor(beats + 0.5);
  if (std::fmod(total, 4) == 0) {
    const double bars = total / 4;
    return wholeNumberText(bars) + (bars == 1 ? " bar" : " bars");
  }
  return wholeNumberText(total) + (total == 1 ? " beat" : " beats");
}

Chord makeChord(Chord fields) {
  fields.type = canonicalQuality(fields.type);
  // An existing id is kept, so re-normalising a chord never changes its identity.
  if (fields.id.empty()) fields.id = newChordId();
  return fields;
}

Chord fitOctaveRange(const Chord& c) {
  // Rests and chords with custom notes are returned unchanged.
  if (isRest(c) || (c.customNotes && !c.customNotes->empty())) return c;
  Chord fitted = c;
  for (int step = 0; step < kOctaveFitSteps; ++step) {
    // Recomputed each step because the octave just changed.
    const std::vector<int> notes = notesOf(fitted);
    if (notes.empty() || (notes.front() >= kLowestNote && notes.back() <= kHighestNote)) break;
    // Too high is checked first, so a chord out of range at both ends moves down while it can.
    if (notes.back() > kHighestNote && fitted.octave > 0)
      --fitted.octave;
    else if (notes.front() < kLowestNote && fitted.octave < kMaxOctave)
      ++fitted.octave;
    else
      break;
  }
  return fitted;
}

std::vector<int> rotateInversion(std::vector<int> intervals, int inversion) {
  rotateInPlace(intervals, inversion);
  return intervals;
}

std::vector<int> closeNotes(const Chord& c) {
  NoteBuffer notes;
  closeNotesInto(intervalsOf(c.type), c.inversion, baseNote(c), notes);
  return {notes.begin(), notes.end()};
}

void closeNotesInto(std::span<const int8_t> intervals, int inversion, int baseNote,
                    NoteBuffer& out) {
  // Clears earlier content so one buffer can be reused across calls.
  out.resize(0);
  for (int interval : intervals) out.push_back(interval);
  // Rotated as intervals, before the base note is added.
  rotateInPlace(out.notes(), inversion);
  for (int& note : out) note += baseNote;
}

std::vector<int> voicedNotes(const Chord& c) {
  if (isRest(c)) return {};
  std::vector<int> notes;
  if (c.customNotes && !c.customNotes->empty()) {
    // Custom notes bypass the inversion and the voicing style entirely; they are sorted because
    // stored lists may be in any order.
    notes = *c.customNotes;
    std::sort(notes.begin(), notes.end());
  } else {
    NoteBuffer voiced;
    closeNotesInto(intervalsOf(c.type), c.inversion, baseNote(c), voiced);
    applyVoicingStyleInPlace(voiced, c.voicing, c.root);
    notes.assign(voiced.begin(), voiced.end());
  }
  if (c.addedIntervals && !c.addedIntervals->empty()) {
    // Added notes hang off the base note, even above custom notes.
    for (int interval : *c.addedIntervals) notes.push_back(baseNote(c) + interval);
    std::sort(notes.begin(), notes.end());
    // Added notes that duplicate a voiced note sound once; without added intervals no duplicates
    // are removed.
    notes.erase(std::unique(notes.begin(), notes.end()), notes.end());
  }
  return notes;
}

std::vector<int> notesOf(const Chord& c) {
  if (isRest(c)) return {};
  std::vector<int> notes = voicedNotes(c);
  // Stretch comes after voicing and added notes, so it respaces them too.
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
    // 60, 61, 62 at factor 0.5 respace to 60, 61, 61; the third is lifted to 62.
    if (value <= previous) value = previous + 1;
    previous = value;
    ascending[k] = static_cast<int>(std::clamp(value, double{kLowestNote}, double{kHighestNote}));
  }
  // The bass is clamped like the rest, or a bass above the keyboard would sit
  // over the notes clamped below it.
  ascending.front() = std::clamp(bass, kLowestNote, kHighestNote);
}

StretchLimits stretchLimits(const Chord& c) {
  const std::vector<int> notes = voicedNotes(c);
  // Measured on the unstretched notes, so the limits do not depend on the chord's current stretch;
  // each side is 1 when its first step collides.
  return {lastFreeStep(notes, kContractionSteps), lastFreeStep(notes, kExpansionSteps)};
}

bool sameChord(const Chord& a, const Chord& b) {
  // Every field but the id is compared, so two cards with different ids can hold the same chord.
  return a.root == b.root && a.type == b.type && a.octave == b.octave &&
         a.inversion == b.inversion && a.voicing == b.voicing &&
         a.durationBeats == b.durationBeats && a.customNotes == b.customNotes &&
         a.addedIntervals == b.addedIntervals && a.stretch == b.stretch &&
         a.isCustomVoicing == b.isCustomVoicing && a.originalType == b.originalType &&
         a.intendedComplexity == b.intendedComplexity && a.intendedType == b.intendedType;
}

Chord carryVoicingFlags(Chord result, const Chord& source) {
  // Only the added intervals and the custom flag travel; the result keeps its own custom notes and
  // stretch.
  result.addedIntervals = source.addedIntervals;
  result.isCustomVoicing = source.isCustomVoicing;
  return result;
}

bool hasOwnVoicing(const Chord& c) {
  return c.isCustomVoicing || (c.customNotes && !c.customNotes->empty());
}

bool isDetached(const Chord& c, std::string_view globalVoicing) {
  return hasOwnVoicing(c) || c.voicing != globalVoicing;
}

}  // namespace zandiro
