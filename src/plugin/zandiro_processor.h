#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "audio/host_position.h"
#include "audio/host_script.h"
#include "audio/plugin_audio_output.h"
#include "host/workbench.h"
#include "midi/host_midi_inbox.h"
#include "midi/memory_midi_backend.h"
#include "state/memory_key_value_store.h"
#include "state/plugin_state.h"

namespace zandiro {

class ZandiroEditor;

// The input port the host's MIDI comes in through.
inline constexpr std::string_view kHostMidiPortName = "DAW track";

// One plugin instance: its own workbench (store, engine, sound, MIDI, session)
// over its own output, nothing shared with another instance. The host's
// blocks drive the sound; while the host's transport rolls the progression
// follows it; the chord notes go out as MIDI; the session is the plugin state.
// The host's MIDI in reaches the workbench as the input port "DAW track",
// which feeds the step and trigger modes as a keyboard would.
//
// The workbench lives on the message thread. A host may call from other
// threads (Linux hosts often do): a state from there is built into a new
// workbench on the message thread, and what the host rolls through
// meanwhile already plays the state's progression.
class ZandiroProcessor : public juce::AudioProcessor, private juce::Timer {
 public:
  ZandiroProcessor();
  ~ZandiroProcessor() override;

  void prepareToPlay(double sampleRate, int maximumExpectedSamplesPerBlock) override;
  void releaseResources() override {}
  bool isBusesLayoutSupported(const BusesLayout& layouts) const override;
  void processBlock(juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi) override;
  using juce::AudioProcessor::processBlock;

  juce::AudioProcessorEditor* createEditor() override;
  bool hasEditor() const override { return true; }

  const juce::String getName() const override { return "Zandiro"; }
  bool acceptsMidi() const override { return true; }
  bool producesMidi() const override { return true; }
  bool isMidiEffect() const override { return false; }
  // The reverb rings on after the last note.
  double getTailLengthSeconds() const override { return 2.0; }

  int getNumPrograms() override { return 1; }
  int getCurrentProgram() override { return 0; }
  void setCurrentProgram(int) override {}
  const juce::String getProgramName(int) override { return {}; }
  void changeProgramName(int, const juce::String&) override {}

  void getStateInformation(juce::MemoryBlock& destination) override;
  void setStateInformation(const void* data, int sizeInBytes) override;

  // Message thread: the workbench, built now when it is still to come.
  Workbench& workbench();
  // The state as the host would save it now; any thread.
  std::string stateText();
  // The editor that shows the workbench, while one is open.
  void setEditor(ZandiroEditor* editor) { openEditor = editor; }

 private:
  struct PendingBuild {
    PluginState state;
    PluginStateProblem problem = PluginStateProblem::None;
  };

  static bool onMessageThread();
  // Builds at once on the message thread, else there soon; the latest wins.
  void requestBuild(PendingBuild build);
  void buildPending();
  void buildWorkbench(const PendingBuild& build);
  void feedHostScript();
  void publishHostScript(PlaybackScript script);
  // Hands what came in from the host to the input port.
  void timerCallback() override;

  PluginAudioOutput output;          // outlives every workbench built over it
  HostPositionTracker hostPosition;  // the audio thread's
  std::atomic<double> preparedRate{0};
  HostMidiInbox midiIn;
  juce::AudioParameterBool* sound = nullptr;

  // Message thread.
  std::unique_ptr<Workbench> bench;
  Subscription storeFeed;
  std::shared_ptr<MemoryMidiBackend> midiBackend;
  MemoryMidiBackend::DeviceId hostSource = 0;
  ZandiroEditor* openEditor = nullptr;

  std::mutex stateLock;  // what other threads read of the state, and the build to come
  std::shared_ptr<MemoryKeyValueStore> storage;
  std::optional<PendingBuild> pending;
  std::uint64_t pendingGeneration = 0;
  std::atomic<double> bpmForState{100};

  std::mutex feedLock;  // one thread at a time hands the scheduler a host script
  PlaybackScript lastHostScript;

  std::shared_ptr<bool> alive = std::make_shared<bool>(true);
};

}  // namespace zandiro
