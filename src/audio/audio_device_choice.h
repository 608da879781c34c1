#pragma once

#include <string>

namespace zandiro {

// One output device as the sound system names it: its driver ("ALSA", "JACK")
// and the device within it (for JACK, the client whose inputs we feed).
struct AudioDeviceChoice {
  std::string type;
  std::string name;
  friend bool operator==(const AudioDeviceChoice&, const AudioDeviceChoice&) = default;
};

// The one line a device is shown as, in lists and messages: "JACK: system".
inline std::string deviceLine(const AudioDeviceChoice& device) {
  return device.type + ": " + device.name;
}

}  // namespace zandiro
