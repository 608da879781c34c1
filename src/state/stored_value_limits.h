#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <string>
#include <string_view>

#include "io/count_limit_text.h"
#include "model/pitch.h"
#include "state/bounded_json.h"

namespace zandiro {

// Sessions and links can be edited by hand; these bring any finite number they
// hold into the range the workbench works in. Everything is limited before it
// is rounded, so no value can overflow a whole number.

inline constexpr double kSlowestTempo = 40;
inline constexpr double kFastestTempo = 240;
inline constexpr double kQuietestVolume = -40;  // decibels, the volume control's bounds
inline constexpr double kLoudestVolume = 6;
// No voice moves further than the keyboard is wide.
inline constexpr double kLargestOctaveOffset = 10;

// How much a value from outside may carry before it is refused whole: over
// a figure, the workbench stores nothing and says which figure was passed.
// Every JSON among these (session, store file, preset file, chord records) is
// read with parseBoundedJson of bounded_json.h, given its byte figure here and
// nesting at most kMaxJsonDepth levels; its counts are taken on the text by
// the same flat scans before anything is parsed.
enum class Carried {
  Chords,
  VoicingPresets,
  LinkCharacters,
  PresetFileBytes,
  RecordsBytes,
  SessionBytes,
  StoreFileBytes,
};

struct CarriedLimit {
  Carried what;
  std::string_view noun;  // as the refusal names it: "too many {noun}: ..."
  size_t most;
};

// Chords: an import reads at most 200,000 notes, and a chord takes two, so no
// file can bring more than 100,000 cards; a link or session may carry as many.
// Presets: a menu of a few hundred names is the most anyone scrolls through.
// Link characters: 100,000 chords with their tails fit with room to spare.
// The preset file holds only presets; a records text only chord records.
// A session: room for the most chords at the longest record the workbench
// writes for one, far below what would stall a start. The store file: room
// for that session as one string, every quote in it escaped.
inline constexpr std::array<CarriedLimit, 7> kCarriedLimits{{
    {Carried::Chords, "chords", 100'000},
    {Carried::VoicingPresets, "voicing presets", 256},
    {Carried::LinkCharacters, "characters in the link", 8u * 1024u * 1024u},
    {Carried::PresetFileBytes, "bytes in the preset file", 1024u * 1024u},
    {Carried::RecordsBytes, "bytes of chord records", 64u * 1024u * 1024u},
    {Carried::SessionBytes, "bytes in the session", 24u * 1024u * 1024u},
    {Carried::StoreFileBytes, "bytes in the store file", 64u * 1024u * 1024u},
}};

// An id, a generated chord's intended type and complexity, a few custom notes.
inline constexpr size_t kLongestWrittenChordBytes = 240;

constexpr const CarriedLimit& carriedLimit(Carried what) {
  for (const CarriedLimit& limit : kCarriedLimits)
    if (limit.what == what) return limit;
  return kCarriedLimits.front();
}

constexpr size_t mostCarried(Carried what) { return carriedLimit(what).most; }

// Whatever the workbench can hold, it can store and read back at the next start.
static_assert(mostCarried(Carried::SessionBytes) >=
              mostCarried(Carried::Chords) * kLongestWrittenChordBytes);
static_assert(mostCarried(Carried::StoreFileBytes) >= 2 * mostCarried(Carried::SessionBytes));

// "too many voicing presets: 60,000, at most 256"
inline std::string tooManyCarried(Carried what, size_t count) {
  return tooManyText(carriedLimit(what).noun, count, mostCarried(what));
}

// The pitch class of the nearest whole number: 14 is D, -1 is B.
inline int keyRootFrom(double value) {
  double wrapped = std::fmod(std::floor(value + 0.5), 12.0);
  if (wrapped < 0) wrapped += 12;
  return static_cast<int>(wrapped);
}

inline double tempoFrom(double bpm) { return std::clamp(bpm, kSlowestTempo, kFastestTempo); }

inline double volumeFrom(double decibels) {
  return roundHalfUp(std::clamp(decibels, kQuietestVolume, kLoudestVolume));
}

inline int octaveOffsetFrom(double value) {
  return roundHalfUp(std::clamp(value, -kLargestOctaveOffset, kLargestOctaveOffset));
}

}  // namespace zandiro
