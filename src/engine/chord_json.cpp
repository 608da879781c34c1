#include "engine/chord_json.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <string_view>
#include <vector>

#include "model/pitch.h"
#include "theory/quality_table.h"

namespace zandiro {

namespace {

// Stored notes and intervals beyond this are nonsense from a damaged file;
// dropping them keeps every sum the engine forms far from overflowing.
constexpr double kLargestStoredNumber = 1'000'000;
constexpr double kNotANumber = std::numeric_limits<double>::quiet_NaN();

const Json* field(const Json& object, const char* name) {
  auto it = object.find(name);
  return it == object.end() ? nullptr : &*it;
}

// A JSON number that is finite; booleans are not numbers here.
std::optional<double> finiteNumber(const Json* value) {
  if (!value || !value->is_number()) return std::nullopt;
  const double number = value->get<double>();
  if (!std::isfinite(number)) return std::nullopt;
  return number;
}

// Hand-edited files and older writers sometimes store numbers as texts.
std::optional<double> numberInText(std::string_view text) {
  constexpr std::string_view kSpace = " \t\n\r\f\v";
  const size_t first = text.find_first_not_of(kSpace);
  if (first == std::string_view::npos) return std::nullopt;
  text = text.substr(first, text.find_last_not_of(kSpace) - first + 1);
  if (text.size() > 1 && text.front() == '+' && text[1] != '-') text.remove_prefix(1);
  double number = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  if (error != std::errc{} || end != text.data() + text.size() || !std::isfinite(number))
    return std::nullopt;
  return number;
}

std::optional<double> finiteNumberOrText(const Json* value) {
  if (value && value->is_string()) return numberInText(value->get_ref<const std::string&>());
  return finiteNumber(value);
}

// Stored lists keep their readable numbers in order; the record holds whole
// notes, so each is rounded like every position in the engine.
std::optional<std::vector<int>> wholeNumberList(const Json* value) {
  if (!value || !value->is_array()) return std::nullopt;
  std::vector<int> numbers;
  for (const Json& element : *value) {
    const std::optional<double> number = finiteNumberOrText(&element);
    if (number && std::abs(*number) <= kLargestStoredNumber)
      numbers.push_back(roundHalfUp(*number));
  }
  return numbers;
}

// The rounded value wrapped into 0..count-1; done in double so that any
// finite number is safe.
int wrapRounded(double value, int count) {
  double wrapped = std::fmod(std::floor(value + 0.5), count);
  if (wrapped < 0) wrapped += count;
  return static_cast<int>(wrapped);
}

std::optional<std::string> text(const Json* value) {
  if (!value || !value->is_string()) return std::nullopt;
  return value->get<std::string>();
}

}  // namespace

Json chordToJson(const Chord& c) {
  Json out = Json::object();
  out["id"] = c.id;
  out["root"] = c.root;
  out["type"] = c.type;
  out["octave"] = c.octave;
  out["inversion"] = c.inversion;
  out["voicing"] = c.voicing;
  out["durationBeats"] = c.durationBeats;
  if (c.customNotes) out["customNotes"] = *c.customNotes;
  if (c.addedIntervals) out["addedIntervals"] = *c.addedIntervals;
  if (c.stretch) out["stretch"] = *c.stretch;
  if (c.isCustomVoicing) out["isCustomVoicing"] = true;
  if (c.originalType) out["originalType"] = *c.originalType;
  if (c.intendedComplexity) out["intendedComplexity"] = *c.intendedComplexity;
  if (c.intendedType) out["intendedType"] = *c.intendedType;
  return out;
}

std::optional<Chord> normalizeChord(const Json& value, const UserVoicings& userVoicings) {
  if (!value.is_object()) return std::nullopt;

  const std::optional<double> root = finiteNumberOrText(field(value, "root"));
  const std::string type = text(field(value, "type")).value_or("");
  if (!root || !isQuality(type)) return std::nullopt;

  Chord fields;
  fields.root = wrapRounded(*root, 12);
  fields.type = type;

  // Octave, inversion and stretch were always written as numbers; only the
  // root and the length ever arrived as texts.
  const std::optional<double> octave = finiteNumber(field(value, "octave"));
  fields.octave = octave ? roundHalfUp(std::clamp(*octave, 0.0, 8.0)) : 4;

  const std::optional<double> inversion = finiteNumber(field(value, "inversion"));
  fields.inversion = inversion ? wrapRounded(*inversion, std::max(intervalCount(type), 1)) : 0;

  const std::optional<std::string> voicing = text(field(value, "voicing"));
  fields.voicing = voicing && !voicing->empty() ? *voicing : "Close";

  const Json* customVoicing = field(value, "isCustomVoicing");
  fields.isCustomVoicing =
      customVoicing && customVoicing->is_boolean() && customVoicing->get<bool>();

  const Json* duration = field(value, "durationBeats");
  fields.durationBeats =
      clampDuration(duration ? finiteNumberOrText(duration).value_or(kNotANumber) : 4);

  fields.customNotes = wholeNumberList(field(value, "customNotes"));
  fields.addedIntervals = wholeNumberList(field(value, "addedIntervals"));

  if (auto originalType = text(field(value, "originalType"));
      originalType && isQuality(*originalType))
    fields.originalType = originalType;

  fields.stretch = finiteNumber(field(value, "stretch"));

  // An empty stored id gets a fresh one too: a card needs an identity.
  fields.id = text(field(value, "id")).value_or("");

  return fitOctaveRange(makeChord(std::move(fields)), userVoicings);
}

}  // namespace zandiro
