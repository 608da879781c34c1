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

}  // namespace zandiro
