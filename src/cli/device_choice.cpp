#include "cli/device_choice.h"

#include <algorithm>

namespace zandiro::cli {

std::optional<AudioDeviceChoice> findDevice(const std::vector<AudioDeviceChoice>& devices,
                                            const std::string& wanted) {
  // The full line first, so "JACK: system" reaches JACK even when ALSA also
  // has a device called "system".
  for (const auto& device : devices)
    if (deviceLine(device) == wanted) return device;
  const auto named = std::find_if(devices.begin(), devices.end(),
                                  [&](const AudioDeviceChoice& d) { return d.name == wanted; });
  if (named == devices.end()) return std::nullopt;
  return *named;
}

}  // namespace zandiro::cli
