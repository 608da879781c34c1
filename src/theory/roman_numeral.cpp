/*
 * Turns a chord into a Roman numeral relative to a key root. The case of the numeral and any
 * diminished sign come from looking for a minor third and a tritone in the quality's intervals.
 * The suffix comes from a map built once from the two header tables, with a check for a seventh
 * when a quality is in neither table.
 */
#include "theory/roman_numeral.h"

#include <algorithm>
#include <span>
#include <unordered_map>

#include "model/pitch.h"
#include "theory/quality_table.h"

namespace zandiro {

namespace {

enum class Reading { Major, Minor, Diminished };

bool holds(std::span<const int8_t> intervals, int interval) {
  return std::ranges::find(intervals, interval) != intervals.end();
}

// Only the raw intervals count: a sharp ninth written as 3 makes 7#9 read minor,
// one written as 15 (7#9#11) does not.
Reading readingOf(std::span<const int8_t> intervals) {
  // A minor third together with a tritone reads diminished, so m7b5 and dim7 take a lower-case
  // numeral. An unknown type has no intervals and reads major.
  if (holds(intervals, 3) && holds(intervals, 6)) return Reading::Diminished;
  if (holds(intervals, 3)) return Reading::Minor;
  return Reading::Major;
}

const std::unordered_map<std::string_view, std::string_view>& suffixIndex() {
  static const auto index = [] {
    std::unordered_map<std::string_view, std::string_view> map;
    for (std::string_view quality : kRomanSuffixSameAsName) map.emplace(quality, quality);
    for (const RomanSuffix& entry : kRomanSuffixOverrides) map.emplace(entry.quality, entry.suffix);
    return map;
  }();
  return index;
}

char toUpper(char ch) { return ch >= 'a' && ch <= 'z' ? static_cast<char>(ch - 'a' + 'A') : ch; }
char toLower(char ch) { return ch >= 'A' && ch <= 'Z' ? static_cast<char>(ch - 'A' + 'a') : ch; }

}  // namespace

std::string romanSuffix(std::string_view quality) {
  const auto& index = suffixIndex();
  if (auto it = index.find(quality); it != index.end()) return std::string(it->second);
  const auto intervals = intervalsOf(quality);
  // This is the fallback for qualities in neither table. Major {0,4,7} has no seventh and gets
  // nothing, while 7 {0,4,7,10} gets "7".
  if (!holds(intervals, 10) && !holds(intervals, 11)) return "";
  if (holds(intervals, 11) && readingOf(intervals) == Reading::Major) return "maj7";
  return "7";
}

std::string romanNumeral(const Chord& c, int keyRoot) {
  if (isRest(c)) return std::string(kRest);
  const auto intervals = intervalsOf(c.type);
  const Reading reading = readingOf(intervals);
  // The index must fall in 0..11, the size of kDegreeNumerals.
  std::string_view base = kDegreeNumerals[pitchClass(c.root - keyRoot)];

  // The accidental keeps its own sign whatever the case of the numeral: "bVII", "biii".
  std::string numeral;
  if (base.front() == 'b' || base.front() == '#') {
    numeral += base.front();
    base.remove_prefix(1);
  }
  for (char ch : base) numeral += reading == Reading::Major ? toUpper(ch) : toLower(ch);
  // For B m7b5 in C, pitch class 11 gives "VII", which is lowered to "vii"; the chord holds 10, so
  // "ø" follows, then the suffix "7", giving "viiø7". dim7 lacks 10 and gives "vii°7".
  if (reading == Reading::Diminished) numeral += holds(intervals, 10) ? "ø" : "°";
  return numeral + romanSuffix(c.type);
}

}  // namespace zandiro
