// A plugin instance's share of the host's audio thread and the cost of the
// state the host saves. The block is what processBlock does apart from
// reading the play head: the host-driven output following a rolling
// transport, 32-note chords through the whole chain with its reverb, and
// the chord notes written out as MIDI.
#include <benchmark/benchmark.h>

#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "audio/plugin_audio_output.h"
#include "sixty_four_chords.h"
#include "state/plugin_state.h"
#include "state/session.h"

namespace zandiro {
namespace {

constexpr double kRate = 48000;
constexpr int kBlock = 64;
constexpr double kSeconds = 120;

double threadCpuSeconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

std::unique_ptr<PlaybackScript> fullChords() {
  auto script = std::make_unique<PlaybackScript>();
  const int lowest[] = {36, 48, 40, 52};
  for (int i = 0; i < 4; ++i) {
    std::vector<int> notes;
    for (int k = 0; k < kChordVoicePolyphony; ++k) notes.push_back(lowest[i] + k);
    script->chordNotes.push_back(notes);
    script->spans.push_back({i * 2.0, i * 2.0 + 2});
  }
  script->loop = true;
  script->range = {0, 8};
  script->options = kPlaybackSchedule;
  script->options.loop = true;
  return script;
}

// Two minutes of host blocks of 64 frames at 120 BPM, 32 notes always sounding.
void BM_PluginBlockWith32NotesAndReverb(benchmark::State& state) {
  for (auto _ : state) {
    PluginAudioOutput output;
    output.prepare(kRate, kBlock);
    output.scheduler().setHostScript(fullChords());
    std::vector<float> left(kBlock), right(kBlock);
    juce::MidiBuffer midi;
    midi.ensureSize(16384);
    PluginAudioOutput::Block block{left.data(), right.data(), kBlock, {true, 120, 0}, true, 1};
    const long blocks = static_cast<long>(kSeconds * kRate / kBlock);
    double dearest = 0;
    const double cpuStart = threadCpuSeconds();
    for (long i = 0; i < blocks; ++i) {
      const double before = threadCpuSeconds();
      midi.clear();
      output.process(block, midi);
      block.host.ppq += kBlock / kRate * 2;
      dearest = std::max(dearest, threadCpuSeconds() - before);
      if (i % 200 == 0) output.scheduler().takeReports([](const PlaybackReport&) {});
    }
    const double cpu = threadCpuSeconds() - cpuStart;
    state.counters["core_share_pct"] = 100 * cpu / kSeconds;
    state.counters["dearest_block_pct"] = 100 * dearest / (kBlock / kRate);
  }
}
BENCHMARK(BM_PluginBlockWith32NotesAndReverb)->Unit(benchmark::kMillisecond)->Iterations(1);

// What getStateInformation makes on the message thread for a 64-chord session.
void BM_PluginStateOf64Chords(benchmark::State& state) {
  const WorkbenchState workbench = sixtyFourChordSession();
  size_t bytes = 0;
  for (auto _ : state) {
    const std::string text =
        pluginStateText({sessionText(workbench, workbench.userVoicings), 120, true});
    bytes = text.size();
    benchmark::DoNotOptimize(text.data());
  }
  state.counters["state_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_PluginStateOf64Chords)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace zandiro
