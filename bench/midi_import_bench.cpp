// Reading a Standard MIDI File into the importer's notes, and a whole import.
#include <benchmark/benchmark.h>

#include <fstream>
#include <iterator>

#include "bench_corpus.h"
#include "io/media/midi_file_reader.h"
#include "io/midi_file_writer.h"

namespace zandiro {
namespace {

std::vector<uint8_t> readCorpusFile(const std::string& name) {
  std::ifstream in(corpusFile(name), std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The shared corpus: 4 tracks of notes and a conductor track with 172 tempo changes.
void BM_ReadMidiFile(benchmark::State& state, const char* name) {
  const std::vector<uint8_t> bytes = readCorpusFile(name);
  if (bytes.empty()) {
    state.SkipWithError("corpus file missing");
    return;
  }
  size_t notes = 0;
  for (auto _ : state) {
    auto list = readMidiFile(bytes);
    notes = list ? list->notes.size() : 0;
    benchmark::DoNotOptimize(list);
  }
  state.counters["notes"] = static_cast<double>(notes);
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(notes));
}
BENCHMARK_CAPTURE(BM_ReadMidiFile, notes_50k, "big_format1_50k.mid")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ReadMidiFile, notes_200k, "big_format1_200k.mid")
    ->Unit(benchmark::kMillisecond);

// A 1,000-chord block-chord file, written by the exporter, imported whole.
void BM_ImportThousandChords(benchmark::State& state) {
  ExportInputs inputs;
  const std::pair<int, const char*> cycle[] = {{0, "maj7"}, {9, "m7"}, {2, "m7"}, {7, "7"}};
  for (int i = 0; i < 1000; ++i) {
    Chord chord;
    chord.root = cycle[i % 4].first;
    chord.type = cycle[i % 4].second;
    chord.durationBeats = 1 + i % 4;
    inputs.progression.push_back(chord);
  }
  const std::vector<uint8_t> bytes = buildMidiFile(inputs);
  size_t cards = 0;
  for (auto _ : state) {
    ImportResult result = importMidiFile(bytes, 0, Mode::Major);
    cards = result.progression.size();
    benchmark::DoNotOptimize(result);
  }
  state.counters["cards"] = static_cast<double>(cards);
}
BENCHMARK(BM_ImportThousandChords)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zandiro
