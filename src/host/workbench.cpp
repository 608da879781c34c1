#include "host/workbench.h"

namespace zandiro {

namespace {
constexpr int kLoopPumpMs = 5;  // well inside the scheduler's 10 ms wake-up
}

std::string shareLinkFragment(std::string_view argument) {
  const auto hash = argument.find('#');
  return hash == std::string_view::npos ? std::string() : std::string(argument.substr(hash));
}

Workbench::LoopPump::LoopPump(InterfaceLoop& loop) : loop(loop) { startTimer(kLoopPumpMs); }

Workbench::Workbench(KeyValueStore& storage, std::shared_ptr<SystemClipboard> clipboard)
    : keyValues(storage),
      workbenchStore(StoreServices{.systemClipboard = clipboard}),
      engine(audioOutput, loop,
             [this](const std::string& status) { workbenchStore.setLastAction(status); }),
      workbenchCommands(workbenchStore,
                        CommandServices{
                            .setMasterVolume = [this](double db) { engine.setMasterVolume(db); },
                            .systemClipboard = clipboard,
                        }) {
  // The engine plays from its own copy of the settings, renewed after every change.
  engine.setPlaybackSettings(workbenchStore.playbackSettings());
  playbackSettingsFeed = workbenchStore.subscribe([this] { feedPlaybackSettings(); });
}

Workbench::~Workbench() {
  playbackSettingsFeed.unsubscribe();
  sessionWriter.reset();
}

void Workbench::feedPlaybackSettings() {
  const PlaybackSettings settings = workbenchStore.playbackSettings();
  if (settings != engine.playbackSettings()) engine.setPlaybackSettings(settings);
}

FrameServices Workbench::frameServices() {
  return {workbenchStore, workbenchCommands, keyValues, notes};
}

StartUpSource Workbench::restoreSession(std::string_view linkFragment) {
  const StartUpSource source = restoreAtStartUp(workbenchStore, keyValues, linkFragment,
                                                [this](double db) { engine.setMasterVolume(db); });
  sessionWriter = std::make_unique<SessionWriter>(workbenchStore, keyValues);
  return source;
}

}  // namespace zandiro
