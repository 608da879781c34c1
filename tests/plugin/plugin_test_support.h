#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <chrono>
#include <functional>
#include <thread>

namespace juce {
// JUCE's own step of its message loop: delivers one posted message.
bool dispatchNextMessageOnSystemQueue(bool returnIfNoPendingMessages);
}  // namespace juce

namespace zandiro::plugin_test {

// A host's play head in 4/4 that the test rolls on block by block.
struct FakePlayHead : juce::AudioPlayHead {
  juce::Optional<PositionInfo> getPosition() const override {
    PositionInfo info;
    info.setBpm(bpm);
    info.setPpqPosition(ppq);
    info.setIsPlaying(playing);
    info.setTimeSignature(TimeSignature{4, 4});
    return info;
  }
  double bpm = 120;
  double ppq = 0;
  bool playing = true;
};

// Runs the message loop, as a host's does, until `done` or two seconds.
inline bool runMessagesUntil(const std::function<bool()>& done) {
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(2);
  while (!done() && std::chrono::steady_clock::now() < giveUp) {
    while (juce::dispatchNextMessageOnSystemQueue(true)) {
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return done();
}

}  // namespace zandiro::plugin_test
