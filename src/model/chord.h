#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace zandiro {

// One card of the progression: a chord and its length in beats. Records are
// values: every engine operation returns a new record and leaves its argument alone.
struct Chord {
  std::string id;
  int root = 0;                                    // pitch class 0..11
  std::string type = "Major";                      // a quality name, or "Rest"
  int octave = 4;                                  // 0..8; the base note is octave * 12 + root
  int inversion = 0;                               // 0 .. interval count - 1
  std::string voicing = "Close";                   // a built-in style or a user voicing name
  int durationBeats = 4;                           // 1..16
  std::optional<std::vector<int>> customNotes;     // exact notes that replace the voiced chord
  std::optional<std::vector<int>> addedIntervals;  // extra notes above the base note
  std::optional<double> stretch;                   // spacing factor, absent = 1
  bool isCustomVoicing = false;                    // stored only when true
  std::optional<std::string> originalType;         // the quality before it became a Rest
  std::optional<std::string> intendedComplexity;
  std::optional<std::string> intendedType;
};

using Progression = std::vector<Chord>;

inline constexpr std::string_view kRest = "Rest";
inline bool isRest(const Chord& c) { return c.type == kRest; }

// "c" + milliseconds since the epoch in base 36 + "_" + a process-wide counter.
std::string newChordId();
// The same with the time given, for callers that bring their own clock.
std::string newChordId(int64_t nowMs);

// Nearest whole number clamped to 1..16; a value that is not finite gives 4.
int clampDuration(double beats);
int durationOf(const Chord& c);

// "1 bar", "2 bars", "1 beat", "6 beats"; not finite or <= 0 gives "0 bars".
std::string formatLength(double beats);

// Sorted intervals rotated `inversion` times: each step moves the first to the
// end plus 12. Not re-sorted, so compound intervals may end up out of order.
std::vector<int> rotateInversion(std::vector<int> intervals, int inversion);
// The same in place; inversion 0 leaves the order as given.
void rotateInversionInPlace(std::span<int> intervals, int inversion);

// Every field but the id equal; an absent list differs from an empty one.
bool sameChord(const Chord& a, const Chord& b);

// `result` with addedIntervals and isCustomVoicing taken from `source`.
Chord carryVoicingFlags(Chord result, const Chord& source);

bool hasOwnVoicing(const Chord& c);
bool isDetached(const Chord& c, std::string_view globalVoicing);

}  // namespace zandiro
