#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "audio/audio_output.h"
#include "audio/playback_scheduler.h"
#include "audio/scheduled_midi_notes.h"
#include "audio/synth_renderer.h"

namespace zandiro {

// The sound of a plugin instance: the host's processing calls drive the
// audio clock, the playback scheduler (following the host's transport while
// it rolls) and the synthesizer, and the chord notes go out as MIDI on the
// samples they sound. Nothing is scheduled ahead of the block: the host's
// block is the whole look-ahead, and a host stop or jump leaves nothing
// behind.
class PluginAudioOutput final : public AudioOutput {
 public:
  PluginAudioOutput() = default;
  ~PluginAudioOutput() override = default;
  PluginAudioOutput(const PluginAudioOutput&) = delete;
  PluginAudioOutput& operator=(const PluginAudioOutput&) = delete;

  // Before processing starts, never during it: the host's rate and largest
  // block. The synthesizer is built for the first rate; another rate or a
  // larger block builds another one, whose clock goes on from the same
  // second. True when one took over from another: it starts from its own
  // defaults, so the engine must apply its level and settings again.
  bool prepare(double sampleRate, int maxBlockSize);

  void start(std::function<void(AudioOutputStart)> done) override;
  // Drops a start still waiting for the host's rate: the engine that asked
  // is going, and its answer would reach it after it has gone.
  void forgetWaitingStart();
  double clockSeconds() const override;
  bool post(const SynthEvent& event) override;
  PlaybackScheduler& scheduler() override { return playbackScheduler; }
  // How many samples the sound comes out after its time (the limiter's
  // look-ahead), for the host to make up for; the MIDI goes out on time.
  int latency() const {
    const SynthRenderer* playing = renderer.load(std::memory_order_acquire);
    return playing != nullptr ? playing->latency() : 0;
  }

  struct Block {
    float* left = nullptr;
    float* right = nullptr;  // may be `left` for a one-channel bus
    int samples = 0;
    HostTransport host;
    bool sound = true;    // false: silence, the MIDI alone drives something else
    int midiChannel = 1;  // 1..16
  };
  // The host's audio thread: one block. Never allocates, locks or waits.
  void process(const Block& block, juce::MidiBuffer& midiOut);

 private:
  PlaybackScheduler playbackScheduler;
  ScheduledMidiNotes midiNotes;
  // Every synthesizer built lives as long as the output, so the interface
  // thread's posts never meet a freed one.
  std::vector<std::unique_ptr<SynthRenderer>> renderers;
  std::atomic<SynthRenderer*> renderer{nullptr};
  int maxBlock = 0;
  std::vector<float> spareChannel;
  std::mutex startLock;
  std::function<void(AudioOutputStart)> waitingStart;
};

}  // namespace zandiro
