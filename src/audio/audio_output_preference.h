#pragma once

#include <optional>
#include <string_view>

#include "audio/audio_device_choice.h"
#include "state/key_value_store.h"

namespace zandiro {

// The output device chosen on this machine, kept with the machine's other
// settings (never in the session or a link: another machine has other devices).
inline constexpr std::string_view kAudioOutputDeviceKey = "audioOutputDevice";

// The stored choice; none (the system default) when nothing usable is stored.
std::optional<AudioDeviceChoice> loadAudioOutputChoice(const KeyValueStore& storage);
// Stores the choice; none removes it.
[[nodiscard]] WriteResult storeAudioOutputChoice(KeyValueStore& storage,
                                                 const std::optional<AudioDeviceChoice>& choice);

}  // namespace zandiro
