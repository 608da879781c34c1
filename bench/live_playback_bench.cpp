// Ten minutes of the busiest live playback, run as a device callback runs it:
// looped 1/32 arpeggios of full 32-note chords at the fastest tempo with the
// metronome, scheduled on the audio clock and rendered through the whole
// chain, then stopped. Reports the share of one core a 256-frame block takes,
// and what was dropped or left sounding (both must be 0).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "audio/playback_scheduler.h"
#include "audio/synth_renderer.h"
#include "state/stored_value_limits.h"
#include "thread_cpu.h"

namespace zandiro {
namespace {

constexpr double kRate = 48000;
constexpr int kBlock = 256;
constexpr double kMinutes = 10;

std::unique_ptr<PlaybackScript> loopedFullChords() {
  auto script = std::make_unique<PlaybackScript>();
  script->token = 1;
  const int lowest[] = {36, 48, 40, 52};
  for (int i = 0; i < 4; ++i) {
    std::vector<int> notes;
    for (int k = 0; k < kChordVoicePolyphony; ++k) notes.push_back(lowest[i] + k);
    script->chordNotes.push_back(notes);
    script->spans.push_back({i * 1.0, i + 1.0});
  }
  script->bpm = kFastestTempo;
  script->loop = true;
  script->range = {0, 4};
  script->options = kPlaybackSchedule;
  script->options.loop = true;
  return script;
}

void BM_TenMinutesOfLoopedThirtySecondArpeggios(benchmark::State& state) {
  const auto arpMode = static_cast<ArpMode>(state.range(0));
  for (auto _ : state) {
    PlaybackScheduler scheduler;
    SynthRenderer renderer(kRate, kBlock);
    std::vector<float> left(kBlock), right(kBlock);
    scheduler.setLiveSettings({{arpMode, ArpRate::ThirtySecond, false, false, true}, true});
    scheduler.start(loopedFullChords());
    const auto ahead = static_cast<std::int64_t>(kLookAheadSeconds * kRate);
    auto block = [&] {
      renderer.collectPosted();
      scheduler.produceUntil(renderer.position() + kBlock + ahead, kRate, renderer);
      renderer.render(left.data(), right.data(), kBlock);
    };
    const long blocks = static_cast<long>(kMinutes * 60 * kRate / kBlock);
    long dropped = 0;
    const double cpuStart = threadCpuSeconds();
    for (long i = 0; i < blocks; ++i) {
      block();
      // The interface thread's part, once every 40 blocks (about 0.2 s).
      if (i % 40 == 0) scheduler.takeReports([](const PlaybackReport&) {});
    }
    const double cpu = threadCpuSeconds() - cpuStart;
    scheduler.stop(1, static_cast<double>(renderer.position()) / kRate + kLookAheadSeconds);
    for (long i = 0; i < static_cast<long>(3 * kRate / kBlock); ++i) block();
    dropped += renderer.droppedEvents();
    state.counters["core_share_pct"] = 100 * cpu / (kMinutes * 60);
    state.counters["dropped_events"] = static_cast<double>(dropped);
    state.counters["dropped_reports"] = scheduler.droppedReports();
    state.counters["notes_left_sounding"] = renderer.soundingChordNotes();
    state.counters["most_waiting_events"] = renderer.highestWaitingEvents();
  }
}
BENCHMARK(BM_TenMinutesOfLoopedThirtySecondArpeggios)
    ->Arg(static_cast<int>(ArpMode::UpDown))
    ->Arg(static_cast<int>(ArpMode::Stack))
    ->Iterations(1)
    ->Unit(benchmark::kSecond);

}  // namespace
}  // namespace zandiro
