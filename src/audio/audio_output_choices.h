#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "audio/audio_device_choice.h"

namespace zandiro {

// The output devices on offer and the musician's choice among them, as the
// Audio panel's selector uses them.
class AudioOutputChoices {
 public:
  using DeviceList = std::vector<AudioDeviceChoice>;

  virtual ~AudioOutputChoices() = default;

  // Lists the devices the sound system offers now, away from the interface
  // thread, and hands the list to `done` on the interface thread.
  virtual void listOutputs(std::function<void(DeviceList)> done) = 0;
  // The device chosen; none for the system default.
  virtual std::optional<AudioDeviceChoice> chosenOutput() const = 0;
  // Keeps the choice for the next start and plays through it from now on.
  virtual void chooseOutput(std::optional<AudioDeviceChoice> choice) = 0;
  // False where something else takes the sound (a plugin host): there is
  // nothing to choose, and the panel shows no choice.
  virtual bool offersChoice() const { return true; }
};

}  // namespace zandiro
