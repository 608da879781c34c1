#pragma once

#include <memory>

#include "audio/playback_controller.h"
#include "audio/virtual_audio_output.h"
#include "host/workbench.h"
#include "midi/memory_midi_backend.h"
#include "state/memory_key_value_store.h"
#include "ui/frame/ui_services.h"
#include "ui/ui_test_support.h"

namespace zandiro::ui_test {

// A whole workbench whose playback runs on a virtual clock, and the interface
// services over it: what a region needs to be driven through play and stop.
struct PlayingWorkbench {
  explicit PlayingWorkbench(bool reducedMotion = false)
      : services{.store = workbench.store(),
                 .commands = workbench.commands(),
                 .notifications = workbench.notifications(),
                 .dismissals = workbench.dismissals(),
                 .playback = playback,
                 .audition = workbench.audition(),
                 .midiDevices = workbench.midiDevices(),
                 .engine = workbench.soundEngine(),
                 .audioOutputs = workbench.audioOutputs(),
                 .loop = rig.loop,
                 .reducedMotion = reducedMotion} {}

  MemoryKeyValueStore storage;
  std::shared_ptr<FakeClipboard> clipboard = std::make_shared<FakeClipboard>();
  std::shared_ptr<MemoryMidiBackend> midiBackend = std::make_shared<MemoryMidiBackend>();
  // The audio devices on offer: a system default and a JACK server's.
  std::vector<AudioDeviceChoice> audioOutputsOffered{{"ALSA", "default"}, {"JACK", "system"}};
  Workbench workbench{storage, clipboard, {.midiBackend = midiBackend, .listAudioOutputs = [this] {
                                             return audioOutputsOffered;
                                           }}};
  testing::PlaybackRig rig;
  PlaybackController playback{
      rig.engine,
      rig.notifier,
      [this]() -> const WorkbenchState& { return workbench.store().state(); },
      {}};
  UiServices services;
};

}  // namespace zandiro::ui_test
