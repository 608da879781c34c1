#pragma once

#include <optional>
#include <string>
#include <vector>

#include "audio/audio_device_choice.h"

namespace zandiro::cli {

// The device `wanted` names among `devices`: its listed line ("JACK: system")
// or its bare name ("system"), the first listed winning when two drivers share
// a name. None when nothing matches.
std::optional<AudioDeviceChoice> findDevice(const std::vector<AudioDeviceChoice>& devices,
                                            const std::string& wanted);

}  // namespace zandiro::cli
