#pragma once

#include <juce_events/juce_events.h>

#include <memory>
#include <string>
#include <string_view>

#include "audio/device_audio_output.h"
#include "audio/interface_loop.h"
#include "audio/sound_engine.h"
#include "state/commands.h"
#include "state/key_value_store.h"
#include "state/session.h"
#include "state/store.h"
#include "state/system_clipboard.h"
#include "ui/frame/frame.h"
#include "ui/frame/notifications.h"

namespace zandiro {

// The part of a command-line argument that a share link carries: from its
// first "#" on; empty for an argument without one.
std::string shareLinkFragment(std::string_view argument);

// One run of the interface: the store with a fresh progression, the sound
// engine that follows its playback settings, the commands and the
// notifications. The window's content is built on top of it, and a reset
// of the stored session replaces it whole.
class Workbench {
 public:
  Workbench(KeyValueStore& storage, std::shared_ptr<SystemClipboard> clipboard);
  ~Workbench();
  Workbench(const Workbench&) = delete;
  Workbench& operator=(const Workbench&) = delete;

  Store& store() { return workbenchStore; }
  Commands& commands() { return workbenchCommands; }
  SoundEngine& soundEngine() { return engine; }
  InterfaceLoop& interfaceLoop() { return loop; }
  Notifications& notifications() { return notes; }
  KeyValueStore& storage() { return keyValues; }
  FrameServices frameServices();

  // The session to start from: the link's when `linkFragment` decodes, else
  // the stored one. From then on the session is stored after every change.
  StartUpSource restoreSession(std::string_view linkFragment);

 private:
  // The playback code's timers run when the interface thread calls the loop.
  class LoopPump : public juce::Timer {
   public:
    explicit LoopPump(InterfaceLoop& loop);
    ~LoopPump() override { stopTimer(); }
    void timerCallback() override { loop.runDue(); }

   private:
    InterfaceLoop& loop;
  };

  void feedPlaybackSettings();

  KeyValueStore& keyValues;
  InterfaceLoop loop;
  DeviceAudioOutput audioOutput;
  Store workbenchStore;
  SoundEngine engine;
  Commands workbenchCommands;
  Notifications notes;
  Subscription playbackSettingsFeed;
  std::unique_ptr<SessionWriter> sessionWriter;
  LoopPump pump{loop};
};

}  // namespace zandiro
