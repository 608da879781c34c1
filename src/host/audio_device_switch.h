#pragma once

#include <memory>
#include <optional>
#include <thread>

#include "audio/audio_output_choices.h"
#include "audio/chord_audition.h"
#include "audio/device_audio_output.h"
#include "audio/playback_controller.h"
#include "audio/sound_engine.h"
#include "loop/interface_loop.h"
#include "state/key_value_store.h"

namespace zandiro {

// The musician's output device: listed and switched away from the interface
// thread, remembered in the machine's settings.
class AudioDeviceSwitch final : public AudioOutputChoices {
 public:
  // What the sound system offers now; slow, so never run on the interface thread.
  using Lister = std::function<DeviceList()>;

  struct Parts {
    DeviceAudioOutput& output;
    SoundEngine& engine;
    PlaybackController& playback;
    ChordAudition& audition;
    KeyValueStore& storage;
    InterfaceLoop& loop;
  };

  AudioDeviceSwitch(Parts parts, Lister lister);
  ~AudioDeviceSwitch() override;
  AudioDeviceSwitch(const AudioDeviceSwitch&) = delete;
  AudioDeviceSwitch& operator=(const AudioDeviceSwitch&) = delete;

  void listOutputs(std::function<void(DeviceList)> done) override;
  std::optional<AudioDeviceChoice> chosenOutput() const override { return chosen; }
  // Stops playback and audition, then reopens the output on its worker
  // thread; until the engine has the outcome it posts nothing. Before the
  // output ever started, only the choice changes.
  void chooseOutput(std::optional<AudioDeviceChoice> choice) override;

 private:
  Parts parts;
  Lister lister;
  std::optional<AudioDeviceChoice> chosen;
  std::thread listing;  // the latest listing; each waits for the one before
  std::shared_ptr<bool> alive = std::make_shared<bool>(true);
};

}  // namespace zandiro
