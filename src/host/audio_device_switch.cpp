/*
 * Lists output devices on worker threads and switches the output, handing every result back to the
 * interface loop. Each listing thread first joins the one before it, so only the latest is held
 * and the destructor's single join waits for the whole chain. Every posted callback holds a
 * weak_ptr to `alive`, which dies with this object, so results that arrive after destruction are
 * dropped.
 */
#include "host/audio_device_switch.h"

#include "audio/audio_output_preference.h"

namespace zandiro {

AudioDeviceSwitch::AudioDeviceSwitch(Parts parts, Lister lister)
    : parts(parts), lister(std::move(lister)), chosen(loadAudioOutputChoice(parts.storage)) {}

AudioDeviceSwitch::~AudioDeviceSwitch() {
  if (listing.joinable()) listing.join();
}

void AudioDeviceSwitch::listOutputs(std::function<void(DeviceList)> done) {
  // The previous thread moves into the new thread's lambda and is joined there, off the interface
  // thread. The lister is copied so the worker reads nothing of this object.
  listing = std::thread([before = std::move(listing), list = lister, &loop = parts.loop,
                         alive = std::weak_ptr<bool>(alive), done = std::move(done)]() mutable {
    if (before.joinable()) before.join();
    // list() runs on the worker, before the post; only the finished list crosses to the loop.
    loop.post([alive, done = std::move(done), devices = list()]() mutable {
      if (!alive.expired()) done(std::move(devices));
    });
  });
}

void AudioDeviceSwitch::chooseOutput(std::optional<AudioDeviceChoice> choice) {
  // A refused write only loses the choice for the next start.
  (void)storeAudioOutputChoice(parts.storage, choice);
  chosen = choice;
  // Before any start was requested, only the output's choice is updated and no device is reopened.
  if (!parts.engine.isStartRequested()) {
    parts.output.setChoice(std::move(choice));
    return;
  }
  parts.engine.ensureAudioStarted([this, choice = std::move(choice)] {
    parts.playback.stop();
    parts.audition.stopAudition();
    parts.engine.beginOutputSwitch();
    // The outcome arrives on the output's own thread and is posted to the loop before the engine
    // sees it.
    parts.output.switchDevice(choice,
                              [&loop = parts.loop, &engine = parts.engine,
                               alive = std::weak_ptr<bool>(alive)](AudioOutputStart outcome) {
                                loop.post([&engine, alive, outcome] {
                                  if (!alive.expired()) engine.finishOutputSwitch(outcome);
                                });
                              });
  });
}

}  // namespace zandiro
