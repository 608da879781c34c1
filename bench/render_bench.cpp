// The synthesizer's two costs: a live device block (with the whole chain
// busy) and an offline WAV render. Compare the offline figure with the peer
// render in the shared bench folder; the live one is a share of the block's time.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "audio/offline_render.h"
#include "audio/synth_renderer.h"
#include "audio/wav_export.h"
#include "bench_corpus.h"
#include "io/temporary_file.h"
#include "thread_cpu.h"

namespace zandiro {
namespace {

constexpr double kRate = 48000;
constexpr int kBlock = 256;

// 32 notes held (every voice busy) through filter, reverb and limiter.
void BM_LiveBlockWith32NotesAndReverb(benchmark::State& state) {
  SynthRenderer renderer(kRate, kBlock);
  for (int k = 0; k < 32; ++k) renderer.post(noteOnEvent(0, VoiceGroup::Chord, 36 + 2 * k));
  renderer.post(toneEvent(0, toneForSynthTone(70)));  // sawtooth, filter partly closed
  std::vector<float> left(kBlock), right(kBlock);
  // Past the attack and through a whole tail block of the reverb before timing.
  for (int i = 0; i < 200; ++i) renderer.process(left.data(), right.data(), kBlock);
  double cpuTotal = 0;
  double cpuWorst = 0;  // the reverb's long blocks come due every 16th block
  for (auto _ : state) {
    const double before = threadCpuSeconds();
    renderer.process(left.data(), right.data(), kBlock);
    const double spent = threadCpuSeconds() - before;
    cpuTotal += spent;
    cpuWorst = std::max(cpuWorst, spent);
    benchmark::DoNotOptimize(left.data());
  }
  // The share of one core the audio thread needs: CPU time per block over
  // the block's duration, on average and for the dearest block.
  const double blockSeconds = kBlock / kRate;
  state.counters["core_percent"] =
      100 * cpuTotal / static_cast<double>(state.iterations()) / blockSeconds;
  state.counters["worst_block_percent"] = 100 * cpuWorst / blockSeconds;
}
BENCHMARK(BM_LiveBlockWith32NotesAndReverb);

// The 64 block chords of the peer corpus, 4 beats each at 100 BPM, 48 kHz stereo.
ExportInputs blockChords64() {
  ExportInputs inputs;
  std::ifstream corpus(corpusFile("block_chords_64.txt"));
  std::string line;
  while (std::getline(corpus, line)) {
    std::istringstream words(line);
    std::vector<int> notes;
    for (int note; words >> note;) notes.push_back(note);
    if (notes.empty()) continue;
    Chord chord;
    chord.customNotes = notes;
    inputs.progression.push_back(chord);
  }
  inputs.bpm = 100;
  inputs.loopBracketsEnabled = false;
  return inputs;
}

void BM_OfflineRenderBlockChords64(benchmark::State& state) {
  const ExportInputs inputs = blockChords64();
  if (inputs.progression.size() != 64) state.SkipWithError("corpus not found");
  double audioSeconds = 0;
  for (auto _ : state) {
    const SampleBuffer buffer = renderProgressionAudio(inputs, static_cast<int>(kRate));
    audioSeconds = static_cast<double>(buffer.channels[0].size()) / kRate;
    benchmark::DoNotOptimize(buffer.channels[0].data());
  }
  // Seconds of audio per second of CPU: the real-time factor.
  state.counters["rtf"] = benchmark::Counter(static_cast<double>(state.iterations()) * audioSeconds,
                                             benchmark::Counter::kIsRate);
}
BENCHMARK(BM_OfflineRenderBlockChords64)->Unit(benchmark::kMillisecond);

// The WAV export as it runs: rendered block by block into a file on disk,
// with the memory of one block.
void BM_WavFileBlockChords64(benchmark::State& state) {
  const ExportInputs inputs = blockChords64();
  if (inputs.progression.size() != 64) state.SkipWithError("corpus not found");
  const std::shared_ptr<TemporaryFile> file = TemporaryFile::create(".wav");
  if (!file) state.SkipWithError("no temporary folder");
  const double audioSeconds = renderLengthSeconds(inputs);
  for (auto _ : state)
    if (!renderWavFile(inputs, static_cast<int>(kRate), file->path()).empty())
      state.SkipWithError("the file was not written");
  state.counters["rtf"] = benchmark::Counter(static_cast<double>(state.iterations()) * audioSeconds,
                                             benchmark::Counter::kIsRate);
}
BENCHMARK(BM_WavFileBlockChords64)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zandiro
