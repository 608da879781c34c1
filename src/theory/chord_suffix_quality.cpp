/*
 * Turns a chord-name suffix into a quality name. qualityFromSuffix spells out a case-sensitive
 * major sign, then cleans the text and tries, in order, an exact alias, a reading of its chord
 * words and numbers, the altered-dominant rule and the first contained pattern, falling back to
 * Major. Every table is scanned in order and the first match wins, so the order of entries decides
 * overlapping cases.
 */
#include "theory/chord_suffix_quality.h"

#include <algorithm>
#include <array>
#include <optional>
#include <span>
#include <unordered_map>

#include "theory/chord_suffix_tables.h"
#include "theory/text_scan.h"

namespace zandiro {

namespace {

constexpr std::string_view kMajor = "Major";

// "CM7" and "CM" are major in every chord book; only here does case matter.
std::string spellOutMajorSign(std::string_view suffix) {
  // "M7" becomes "maj7" and a lone "M" becomes "maj". An M followed by a letter, as in "Madd9", is
  // left as it is, so lowering turns it into a lowercase m.
  const bool majorSign =
      suffix.starts_with('M') && (suffix.size() == 1 || (suffix[1] >= '0' && suffix[1] <= '9'));
  return majorSign ? "maj" + std::string(suffix.substr(1)) : std::string(suffix);
}

const std::unordered_map<std::string_view, std::string_view>& aliasIndex() {
  // Built once on first use. The map holds views into the alias table, and emplace keeps the first
  // entry when a text repeats.
  static const auto index = [] {
    std::unordered_map<std::string_view, std::string_view> map;
    for (const SuffixQuality& alias : kChordSuffixAliases) map.emplace(alias.text, alias.quality);
    return map;
  }();
  return index;
}

// What the words of a suffix say about its third, seventh and fourth.
struct SuffixFlags {
  bool major = false;
  bool minor = false;
  bool minorMajor = false;
  bool sus4 = false;
  bool halfDiminished = false;
};

SuffixFlags flagsOf(std::string_view t) {
  constexpr std::array<std::string_view, 3> kMajorWords{"maj", "major", "δ"};
  constexpr std::array<std::string_view, 3> kMinorWords{"min", "minor", "-"};
  // A lone "m" is minor unless it belongs to one of these words.
  constexpr std::array<std::string_view, 4> kWordsWithM{"maj", "dim", "dom", "half"};
  constexpr std::array<std::string_view, 2> kHalfDiminishedMarks{"ø", "half"};
  SuffixFlags flags;
  flags.major = containsAny(t, kMajorWords);
  // "mmaj7" contains "maj", so the lone-m rule fails and only the starts_with test marks it minor;
  // together with major that gives minorMajor, which "7" reads as "m(maj7)".
  flags.minor = containsAny(t, kMinorWords) || (contains(t, "m") && !containsAny(t, kWordsWithM)) ||
                t.starts_with("mmaj");
  flags.minorMajor = flags.major && flags.minor;
  // A bare "sus" counts as sus4; only an explicit "sus2" stops it.
  flags.sus4 = contains(t, "sus4") || (contains(t, "sus") && !contains(t, "sus2"));
  flags.halfDiminished = containsAny(t, kHalfDiminishedMarks);
  return flags;
}

// "add9", "add11" and "add13" next to a seventh or a chord word name the full extension.
struct AddedToneReading {
  std::string_view added;
  std::string_view major;
  std::string_view minorWithSeventh;
  std::string_view dominant;
  std::string_view minor;
  std::string_view plain;
  bool sixthCountsAsSeventh;
};

// For add13 a 6 counts as a seventh: "m6add13" is minor with a seventh and reads as "m13".
constexpr std::array<AddedToneReading, 3> kAddedToneReadings{{
    {"add13", "maj13", "m13", "dom13", "madd13", "add13", true},
    {"add11", "maj11", "min11", "dom11", "madd11", "add11", false},
    {"add9", "maj9", "min9", "dom9", "madd9", "add9", false},
}};

// The quality a number names, by the first flag that holds; an empty name skips that flag.
struct NumberReading {
  std::string_view number;
  std::string_view halfDiminished;
  std::string_view sus4;
  std::string_view minorMajor;
  std::string_view major;
  std::string_view minor;
  std::string_view otherwise;
};

// "69" is the six-nine chord, not a ninth; the half-diminished sign keeps "ø7" a m7b5.
constexpr std::array<NumberReading, 8> kNumberReadings{{
    {"69", "", "", "", "", "m6add9", "6add9"},
    {"13", "", "sus4_13", "", "maj13", "m13", "dom13"},
    {"11", "", "sus4_9", "", "maj11", "min11", "dom11"},
    {"9", "", "9sus4", "", "maj9", "min9", "dom9"},
    {"7", "m7b5", "7sus4", "m(maj7)", "maj7", "min7", "dom7"},
    {"6", "", "", "", "", "m6", "6"},
    {"5", "", "", "", "", "", "5"},
    {"4", "", "", "", "", "", "4"},
}};

std::string_view readAddedTone(const AddedToneReading& r, const SuffixFlags& flags,
                               std::string_view t) {
  // Major wins whether or not there is a seventh. A plain 7 without minor gives the dominant:
  // "7add9" reads as "dom9".
  const bool seventh = contains(t, "7") || (r.sixthCountsAsSeventh && contains(t, "6"));
  if (flags.major) return r.major;
  if (flags.minor && seventh) return r.minorWithSeventh;
  if (contains(t, "7")) return r.dominant;
  if (flags.minor) return r.minor;
  return r.plain;
}

std::string_view readNumber(const NumberReading& r, const SuffixFlags& flags) {
  // Flags are tried in this priority order. A flag whose quality is empty for this number falls
  // through, so "m5" still reads as "5".
  const std::array<std::pair<bool, std::string_view>, 5> choices{{
      {flags.halfDiminished, r.halfDiminished},
      {flags.sus4, r.sus4},
      {flags.minorMajor, r.minorMajor},
      {flags.major, r.major},
      {flags.minor, r.minor},
  }};
  for (const auto& [holds, quality] : choices)
    if (holds && !quality.empty()) return quality;
  return r.otherwise;
}

// Reads the quality from the numbers and chord words of a cleaned suffix;
// declines altered chords, which the alt rule and the patterns handle.
std::optional<std::string_view> inferQuality(std::string_view t) {
  // Suffixes with alteration marks go on to isAlteredDominant and the patterns instead.
  if (containsAny(t, kAlterationMarks)) return std::nullopt;
  const SuffixFlags flags = flagsOf(t);
  for (const AddedToneReading& reading : kAddedToneReadings)
    if (contains(t, reading.added)) return readAddedTone(reading, flags, t);
  for (const NumberReading& reading : kNumberReadings)
    if (contains(t, reading.number)) return readNumber(reading, flags);
  return std::nullopt;
}

bool isAlteredDominant(std::string_view t) {
  // Needs both a dominant sign (any 7, a leading 9, 11 or 13, or "alt") and at least two distinct
  // altered marks.
  const bool dominant = contains(t, "7") || t.starts_with("9") || t.starts_with("11") ||
                        t.starts_with("13") || contains(t, "alt");
  const auto marks = std::ranges::count_if(
      kAlteredDominantMarks, [&](std::string_view mark) { return contains(t, mark); });
  return dominant && marks >= 2;
}

std::optional<std::string_view> firstPatternQuality(std::string_view t) {
  for (const SuffixQuality& pattern : kChordSuffixPatterns)
    if (contains(t, pattern.text)) return pattern.quality;
  return std::nullopt;
}

}  // namespace

std::string cleanChordSuffix(std::string_view suffix) {
  const std::string lower = lowerCase(suffix);
  std::string clean;
  clean.reserve(lower.size());
  // The flat and sharp signs take several bytes in UTF-8, so the index skips all of them. Other
  // bytes are copied one at a time, dropping brackets and underscores, so "m(maj7)" becomes
  // "mmaj7".
  for (std::size_t at = 0; at < lower.size();) {
    const std::string_view rest = std::string_view(lower).substr(at);
    if (rest.starts_with("♭")) {
      clean += 'b';
      at += std::string_view("♭").size();
    } else if (rest.starts_with("♯")) {
      clean += '#';
      at += std::string_view("♯").size();
    } else {
      const char c = lower[at++];
      if (c != '(' && c != ')' && c != '_') clean += c;
    }
  }
  return clean;
}

std::string qualityFromSuffix(std::string_view suffix) {
  // The major sign is spelled out before lowering, because lowering erases the difference between
  // M and m.
  const std::string t = cleanChordSuffix(spellOutMajorSign(suffix));
  if (auto alias = aliasIndex().find(t); alias != aliasIndex().end())
    return std::string(alias->second);
  if (auto inferred = inferQuality(t)) return std::string(*inferred);
  if (isAlteredDominant(t)) return "alt";
  if (auto pattern = firstPatternQuality(t)) return std::string(*pattern);
  // Anything that no rule reads is taken as Major.
  return std::string(kMajor);
}

bool namesPlainMajor(std::string_view suffix) {
  const std::string lower = lowerCase(spellOutMajorSign(suffix));
  // Only these exact words count, with "M" counting through its spelling as "maj". "maj7" or "Δ7"
  // do not.
  return lower == "maj" || lower == "major" || lower == "δ";
}

}  // namespace zandiro
