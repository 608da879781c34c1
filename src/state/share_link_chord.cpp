/*
 * Turns one chord into the dot-separated item of a share link and back, and holds the splitting,
 * number-reading and voicing-code helpers that the header and extra items share. Encoding writes
 * six fixed numbers, then tagged tails only where a field holds something. Decoding builds a JSON
 * record shaped like a stored chord and hands it to normalizeChord, so link chords are limited and
 * completed like stored ones. Voicing codes put the built-in styles first and the caller's preset
 * names after them, so both ends must pass the same names in the same order.
 */
#include "state/share_link_chord.h"

#include <charconv>
#include <cmath>

#include "engine/chord_json.h"
#include "engine/voicing.h"
#include "theory/quality_table.h"

namespace zandiro {

namespace {

constexpr std::string_view kDefaultType = "Major";
// Every item starts with these six fixed parts, and its tails begin at this index.
constexpr int kNumbersPerItem = 6;

template <class Numbers>
std::string joinedNumbers(const Numbers& numbers) {
  std::string text;
  for (const auto number : numbers) {
    // The separator goes before every number but the first, so an empty list gives the empty text.
    if (!text.empty()) text += '!';
    text += std::to_string(number);
  }
  return text;
}

// The value split at "!", with the parts that are not numbers dropped.
Json numberList(std::string_view value) {
  Json numbers = Json::array();
  for (std::string_view part : splitAt(value, '!'))
    if (std::optional<double> number = readLinkNumber(part)) numbers.push_back(*number);
  return numbers;
}

// A code that names no quality, a fraction included, reads as the default.
std::string_view typeAtIndex(double index) {
  // For example, 2.5 fails the floor test and a code equal to kQualityCount lies past the table,
  // so both read as "Major".
  if (index < 0 || index >= kQualityCount || index != std::floor(index)) return kDefaultType;
  return kQualityTable[static_cast<size_t>(index)].name;
}

}  // namespace

std::vector<std::string_view> splitAt(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  for (size_t start = 0;;) {
    const size_t end = text.find(separator, start);
    // With no separator left, end is npos and substr takes the rest. So a trailing separator gives
    // a final empty part, and the empty text gives one empty part.
    parts.push_back(text.substr(start, end - start));
    if (end == std::string_view::npos) return parts;
    start = end + 1;
  }
}

std::optional<double> readLinkNumber(std::string_view text) {
  double number = 0;
  // from_chars must use up the whole text, so "12x" is refused. isfinite then rejects the
  // infinities and NaN it can parse.
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  if (error != std::errc{} || end != text.data() + text.size() || !std::isfinite(number))
    return std::nullopt;
  return number;
}

std::string wholeNumberText(double value) {
  char text[400];  // the longest double written in fixed notation has 309 digits
  // Adding 0.5 before the floor rounds halves up: 2.5 gives 3, and -2.5 gives -2.
  const auto result =
      std::to_chars(text, text + sizeof text, std::floor(value + 0.5), std::chars_format::fixed);
  std::string written(text, result.ptr);
  return written == "-0" ? "0" : written;
}

int voicingIndex(std::string_view voicing, std::span<const std::string> presetNames) {
  for (size_t k = 0; k < kVoicingStyles.size(); ++k)
    if (kVoicingStyles[k] == voicing) return static_cast<int>(k);
  for (size_t k = 0; k < presetNames.size(); ++k)
    if (presetNames[k] == voicing) return static_cast<int>(kVoicingStyles.size() + k);
  // An unknown name is written as code 0 and so comes back as the first built-in style.
  return 0;
}

std::string voicingAtIndex(std::optional<double> index, std::span<const std::string> presetNames) {
  constexpr std::string_view kFallback = "Close";
  // A missing or unreadable voicing part, a negative code and a fractional code all fall back to
  // Close.
  if (!index || *index < 0 || *index != std::floor(*index)) return std::string(kFallback);
  const double styles = static_cast<double>(kVoicingStyles.size());
  if (*index < styles) return std::string(kVoicingStyles[static_cast<size_t>(*index)]);
  // The preset position is the code minus the style count. A code past the last preset falls back
  // to Close.
  const double preset = *index - styles;
  if (preset < static_cast<double>(presetNames.size()))
    return presetNames[static_cast<size_t>(preset)];
  return std::string(kFallback);
}

std::string encodeChordItem(const Chord& chord, std::span<const std::string> presetNames) {
  // Computed once. A type that the quality table does not know is written with Major's code.
  static const int kDefaultTypeIndex = *qualityIndex(kDefaultType);
  std::string item = std::to_string(chord.root) + '.' +
                     std::to_string(qualityIndex(chord.type).value_or(kDefaultTypeIndex)) + '.' +
                     std::to_string(chord.octave) + '.' + std::to_string(chord.inversion) + '.' +
                     std::to_string(voicingIndex(chord.voicing, presetNames)) + '.' +
                     std::to_string(2 * chord.durationBeats);
  if (chord.customNotes && !chord.customNotes->empty())
    item += ".n" + joinedNumbers(*chord.customNotes);
  if (chord.addedIntervals && !chord.addedIntervals->empty())
    item += ".a" + joinedNumbers(*chord.addedIntervals);
  // Stretch keeps hundredths: 1.257 becomes 125.7, is written as 126 and reads back as 1.26.
  if (chord.stretch && *chord.stretch != 1) item += ".s" + wholeNumberText(*chord.stretch * 100);
  if (chord.isCustomVoicing) item += ".c1";
  return item;
}

std::optional<Chord> decodeChordItem(std::string_view item,
                                     std::span<const std::string> presetNames) {
  const std::vector<std::string_view> parts = splitAt(item, '.');
  // An item with fewer than six parts, such as "0.1.4.0.0", is no chord.
  if (parts.size() < kNumbersPerItem) return std::nullopt;
  const std::optional<double> root = readLinkNumber(parts[0]);
  const std::optional<double> type = readLinkNumber(parts[1]);
  const std::optional<double> octave = readLinkNumber(parts[2]);
  const std::optional<double> inversion = readLinkNumber(parts[3]);
  const std::optional<double> voicing = readLinkNumber(parts[4]);
  const std::optional<double> halfBeats = readLinkNumber(parts[5]);
  // Voicing is the one fixed part allowed to be unreadable.
  if (!root || !type || !octave || !inversion || !halfBeats) return std::nullopt;

  // Built as a stored record, so the one repair of stored chords limits,
  // rounds and completes it.
  Json record = {{"root", *root},
                 {"type", typeAtIndex(*type)},
                 {"octave", *octave},
                 {"inversion", *inversion},
                 {"voicing", voicingAtIndex(voicing, presetNames)},
                 {"durationBeats", *halfBeats / 2}};
  // Tails may come in any order. A repeated tag overwrites the field set by the earlier one, and
  // unknown tags are skipped.
  for (size_t k = kNumbersPerItem; k < parts.size(); ++k) {
    if (parts[k].size() < 2) continue;  // no tag, or a tag without a value
    const std::string_view value = parts[k].substr(1);
    switch (parts[k].front()) {
      case 'n':
        record["customNotes"] = numberList(value);
        break;
      case 'a':
        record["addedIntervals"] = numberList(value);
        break;
      case 's':
        if (std::optional<double> stretch = readLinkNumber(value))
          record["stretch"] = *stretch / 100;
        break;
      case 'c':
        // Any value but exactly "1" leaves the flag unset.
        if (value == "1") record["isCustomVoicing"] = true;
        break;
      default:
        break;
    }
  }
  // normalizeChord does the limiting, rounding and completing. The item carries no id, so the
  // chord gets a fresh one.
  return normalizeChord(record);
}

}  // namespace zandiro
