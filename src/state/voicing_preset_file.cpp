#include "state/voicing_preset_file.h"

#include <cmath>

#include "state/bounded_json.h"
#include "state/stored_value_limits.h"

namespace zandiro {

namespace {

constexpr std::string_view kUnreadable = kVoicingPresetParseFailure;
// Objects inside the file are ignored, but parsed first; no sane file has a wide one.
constexpr size_t kWidestIgnoredObject = 1024;

// The offsets of an array made entirely of finite numbers; none otherwise.
std::optional<std::vector<int>> offsetsOf(const nlohmann::ordered_json& value) {
  if (!value.is_array()) return std::nullopt;
  std::vector<int> offsets;
  offsets.reserve(value.size());
  for (const nlohmann::ordered_json& element : value) {
    if (!element.is_number()) return std::nullopt;
    const double number = element.get<double>();
    if (!std::isfinite(number)) return std::nullopt;
    offsets.push_back(octaveOffsetFrom(number));
  }
  return offsets;
}

}  // namespace

PresetFileReading readVoicingPresetFile(std::string_view text) {
  const size_t mostBytes = mostCarried(Carried::PresetFileBytes);
  if (text.size() > mostBytes) return {{}, tooManyCarried(Carried::PresetFileBytes, text.size())};
  if (jsonNestsDeeperThan(text, kMaxJsonDepth)) return {{}, std::string(kUnreadable)};
  // Counted before parsing: the parser's objects keep their members in order,
  // and inserting into a very wide one costs time with every member.
  const size_t members = outermostItemCount(text);
  if (members > mostCarried(Carried::VoicingPresets))
    return {{}, tooManyCarried(Carried::VoicingPresets, members)};
  if (innerObjectWiderThan(text, kWidestIgnoredObject)) return {{}, std::string(kUnreadable)};

  const std::optional<nlohmann::ordered_json> document = parseBoundedJson(text, mostBytes);
  if (!document) return {{}, std::string(kUnreadable)};
  if (!document->is_object()) return {};

  PresetFileReading reading;
  for (const auto& [name, value] : document->items()) {
    if (name.empty()) continue;
    if (std::optional<std::vector<int>> offsets = offsetsOf(value))
      reading.presets.push_back({name, std::move(*offsets)});
  }
  return reading;
}

std::string voicingPresetFileText(const UserVoicings& presets) {
  nlohmann::ordered_json file = nlohmann::ordered_json::object();
  for (const VoicingPreset& preset : presets.presets()) file[preset.name] = preset.offsets;
  // Names come from the program or from files it read as UTF-8; replace anything else.
  return file.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

}  // namespace zandiro
