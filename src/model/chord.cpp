/*
 * Helpers for the chord record: ids made from a clock and a process-wide counter, clamping and
 * formatting of lengths in beats, inversion by moving the lowest interval up an octave, and field
 * comparisons that tell whether a chord equals another or departs from the global voicing.
 */
#include "model/chord.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>

#include "model/pitch.h"

namespace zandiro {

namespace {

// Digits are added at the front from the least significant, so 100 gives "2s" (2 × 36 + 28). Zero
// still gives "0" because the loop body runs once.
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
  // 512 bytes is enough for any finite double printed with %.0f; the largest has 309 digits.
  std::array<char, 512> buffer{};
  std::snprintf(buffer.data(), buffer.size(), "%.0f", value);
  return buffer.data();
}

}  // namespace

std::string newChordId() {
  const auto millis = std::chrono::duration_cast<std::chrono::milliseconds>(
                          std::chrono::system_clock::now().time_since_epoch())
                          .count();
  return newChordId(static_cast<int64_t>(millis));
}

std::string newChordId(int64_t nowMs) {
  // The atomic counter keeps ids made in the same millisecond or on different threads apart. For
  // example, the first two ids made in a process at time 0 are "c0_1" and "c0_2".
  static std::atomic<unsigned long long> counter{0};
  // Times before the epoch become 0 instead of wrapping to a huge unsigned value.
  const auto millis = static_cast<unsigned long long>(std::max<int64_t>(nowMs, 0));
  return "c" + base36(millis) + "_" + std::to_string(++counter);
}

int clampDuration(double beats) {
  if (!std::isfinite(beats)) return 4;
  // Clamped before rounding so huge values cannot overflow; the bounds are whole.
  return roundHalfUp(std::clamp(beats, 1.0, 16.0));
}

int durationOf(const Chord& c) { return clampDuration(c.durationBeats); }

std::string formatLength(double beats) {
  if (!std::isfinite(beats) || beats <= 0) return "0 bars";
  // Rounded half up first: 7.6 beats becomes 8 and gives "2 bars", 6 gives "6 beats", and 0.3
  // becomes 0, which is a multiple of 4 and gives "0 bars".
  const double total = std::floor(beats + 0.5);
  if (std::fmod(total, 4) == 0) {
    const double bars = total / 4;
    return wholeNumberText(bars) + (bars == 1 ? " bar" : " bars");
  }
  return wholeNumberText(total) + (total == 1 ? " beat" : " beats");
}

// Sorted, then the lowest moved an octave up `inversion` times (mod the count).
void rotateInversionInPlace(std::span<int> intervals, int inversion) {
  if (intervals.empty() || inversion == 0) return;
  std::sort(intervals.begin(), intervals.end());
  const int count = static_cast<int>(intervals.size());
  // The double modulo maps negative inversions forward. With 3 intervals, -1 gives 2 turns and 4
  // gives 1.
  const int turns = ((inversion % count) + count) % count;
  for (int turn = 0; turn < turns; ++turn) {
    const int lowest = intervals.front();
    std::rotate(intervals.begin(), intervals.begin() + 1, intervals.end());
    // For example, [0, 4, 7] with inversion 1 becomes [4, 7, 12].
    intervals.back() = lowest + 12;
  }
}

std::vector<int> rotateInversion(std::vector<int> intervals, int inversion) {
  rotateInversionInPlace(intervals, inversion);
  return intervals;
}

bool sameChord(const Chord& a, const Chord& b) {
  return a.root == b.root && a.type == b.type && a.octave == b.octave &&
         a.inversion == b.inversion && a.voicing == b.voicing &&
         a.durationBeats == b.durationBeats && a.customNotes == b.customNotes &&
         a.addedIntervals == b.addedIntervals && a.stretch == b.stretch &&
         a.isCustomVoicing == b.isCustomVoicing && a.originalType == b.originalType &&
         a.intendedComplexity == b.intendedComplexity && a.intendedType == b.intendedType;
}

Chord carryVoicingFlags(Chord result, const Chord& source) {
  // Both fields are copied even when absent or false, so whatever result held there is
  // overwritten.
  result.addedIntervals = source.addedIntervals;
  result.isCustomVoicing = source.isCustomVoicing;
  return result;
}

bool hasOwnVoicing(const Chord& c) {
  // An empty customNotes list counts as no own voicing, the same as an absent one.
  return c.isCustomVoicing || (c.customNotes && !c.customNotes->empty());
}

bool isDetached(const Chord& c, std::string_view globalVoicing) {
  return hasOwnVoicing(c) || c.voicing != globalVoicing;
}

}  // namespace zandiro
