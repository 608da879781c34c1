/*
 * Keeps the chosen output device as a small JSON object with "type" and "name" strings under one
 * key of the machine's store. Loading counts an absent, unparsable or non-object value as no
 * choice. It does the same for a missing or non-string field or an empty name, so the caller falls
 * back to the system default. Storing no choice removes the key instead of writing an empty value.
 */
#include "audio/audio_output_preference.h"

#include "state/bounded_json.h"

namespace zandiro {

namespace {
// A driver name and a device name, with room to spare.
constexpr size_t kMaxStoredChoiceBytes = 4096;
}  // namespace

std::optional<AudioDeviceChoice> loadAudioOutputChoice(const KeyValueStore& storage) {
  const std::optional<std::string> text = storage.get(std::string(kAudioOutputDeviceKey));
  if (!text) return std::nullopt;
  const auto value = parseBoundedJson(*text, kMaxStoredChoiceBytes);
  if (!value || !value->is_object()) return std::nullopt;
  const auto type = value->find("type");
  const auto name = value->find("name");
  if (type == value->end() || name == value->end() || !type->is_string() || !name->is_string())
    return std::nullopt;
  AudioDeviceChoice choice{type->get<std::string>(), name->get<std::string>()};
  // An empty driver or device name cannot match a device, so it is treated as nothing stored.
  if (choice.type.empty() || choice.name.empty()) return std::nullopt;
  return choice;
}

WriteResult storeAudioOutputChoice(KeyValueStore& storage,
                                   const std::optional<AudioDeviceChoice>& choice) {
  const std::string key(kAudioOutputDeviceKey);
  if (!choice) return storage.remove(key);
  const nlohmann::ordered_json value{{"type", choice->type}, {"name", choice->name}};
  // The JSON is compact and non-ASCII text stays as is. Invalid UTF-8 in a name becomes
  // replacement characters instead of throwing.
  return storage.set(key, value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

}  // namespace zandiro
