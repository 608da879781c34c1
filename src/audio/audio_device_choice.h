#pragma once

#include <optional>
#include <string>
#include <vector>

namespace zandiro {

// One output device as the sound system names it: its driver ("ALSA", "JACK")
// and the device within it (for JACK, the client whose inputs we feed).
struct AudioDeviceChoice {
  std::string type;
  std::string name;
  friend bool operator==(const AudioDeviceChoice&, const AudioDeviceChoice&) = default;
};

// The one line a device is listed as: "JACK: system".
std::string deviceLine(const AudioDeviceChoice& device);

// The device `wanted` names among `devices`: its listed line ("JACK: system")
// or its bare name ("system"), the first listed winning when two drivers share
// a name. None when nothing matches.
std::optional<AudioDeviceChoice> findDevice(const std::vector<AudioDeviceChoice>& devices,
                                            const std::string& wanted);

}  // namespace zandiro
