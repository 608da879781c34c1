#include "state/voicing_preset_file.h"

#include <cmath>
#include <optional>

#include "state/bounded_json.h"
#include "state/stored_value_limits.h"

namespace zandiro {

namespace {

using Json = nlohmann::ordered_json;

std::optional<std::vector<int>> offsetsIn(const Json& value) {
  if (!value.is_array()) return std::nullopt;
  std::vector<int> offsets;
  offsets.reserve(value.size());
  for (const Json& element : value) {
    if (!element.is_number()) return std::nullopt;
    const double number = element.get<double>();
    if (!std::isfinite(number)) return std::nullopt;
    offsets.push_back(octaveOffsetFrom(number));
  }
  return offsets;
}

}  // namespace

std::string voicingPresetFileText(const std::vector<Store::VoicingPreset>& presets) {
  Json file = Json::object();
  for (const Store::VoicingPreset& preset : presets) file[preset.name] = preset.offsets;
  // Names come from the program or from files it read as UTF-8; replace anything else.
  return file.dump(2, ' ', false, Json::error_handler_t::replace);
}

VoicingPresetFileRead readVoicingPresetFile(std::string_view text) {
  VoicingPresetFileRead read;
  if (text.size() > kMaxVoicingPresetFileBytes) {
    read.problem = "Voicing preset file is larger than 1 MiB";
    return read;
  }
  const std::optional<Json> parsed = parseBoundedJson(text, kMaxVoicingPresetFileBytes);
  if (!parsed) {
    read.problem = std::string(kVoicingPresetParseFailure);
    return read;
  }
  if (!parsed->is_object()) {
    read.problem = "Voicing preset file holds no JSON object";
    return read;
  }
  for (const auto& [name, value] : parsed->items()) {
    if (name.empty()) continue;
    if (std::optional<std::vector<int>> offsets = offsetsIn(value))
      read.presets.push_back({name, std::move(*offsets)});
  }
  if (read.presets.empty()) read.problem = "Voicing preset file holds no preset";
  return read;
}

}  // namespace zandiro
