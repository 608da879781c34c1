// How fast notes become a chord: identification runs on every edit of a card's
// notes and on every chord of an imported file. Measured on the shared corpus of
// 100,000 note sets that the peer chord-detection benchmark times too, with
// every heap allocation counted.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <fstream>
#include <new>
#include <optional>
#include <span>
#include <sstream>
#include <string>
#include <vector>

#include "bench_corpus.h"
#include "engine/identify.h"

namespace {

std::atomic<long long> allocationCount{0};

void* countedAllocation(std::size_t size) {
  allocationCount.fetch_add(1, std::memory_order_relaxed);
  if (void* block = std::malloc(size == 0 ? 1 : size)) return block;
  throw std::bad_alloc();
}

}  // namespace

// Every allocation of the program goes through these, so the benchmark can tell
// how many happen per identification.
void* operator new(std::size_t size) { return countedAllocation(size); }
void* operator new[](std::size_t size) { return countedAllocation(size); }
void operator delete(void* block) noexcept { std::free(block); }
void operator delete[](void* block) noexcept { std::free(block); }
void operator delete(void* block, std::size_t) noexcept { std::free(block); }
void operator delete[](void* block, std::size_t) noexcept { std::free(block); }

namespace zandiro {
namespace {

// All note sets in one array, so the timed loop reads memory in order.
struct NoteSets {
  std::vector<int> notes;
  std::vector<size_t> starts;  // one past the last set's end at the back

  size_t size() const { return starts.empty() ? 0 : starts.size() - 1; }
  std::span<const int> operator[](size_t k) const {
    return std::span<const int>(notes).subspan(starts[k], starts[k + 1] - starts[k]);
  }
};

const NoteSets& corpus() {
  static const NoteSets sets = [] {
    NoteSets read;
    std::ifstream file(corpusFile("notesets_100k.txt"));
    std::string line;
    while (std::getline(file, line)) {
      read.starts.push_back(read.notes.size());
      std::istringstream numbers(line);
      for (int note; numbers >> note;) read.notes.push_back(note);
    }
    if (!read.starts.empty()) read.starts.push_back(read.notes.size());
    return read;
  }();
  return sets;
}

void identifyEverySet(benchmark::State& state, std::optional<Key> key, bool followPrevious) {
  const NoteSets& sets = corpus();
  if (sets.size() == 0) {
    state.SkipWithError("corpus/notesets_100k.txt not found in the shared bench folder");
    return;
  }
  // Importing a file names each chord after the one before it.
  std::optional<Chord> previous;
  if (followPrevious) previous = identifyChord(sets[0]);

  const long long allocationsBefore = allocationCount.load();
  for (auto _ : state) {
    for (size_t k = 0; k < sets.size(); ++k) {
      std::optional<Chord> chord = identifyChord(sets[k], key, previous ? &*previous : nullptr);
      benchmark::DoNotOptimize(chord);
      if (followPrevious) previous = std::move(chord);
    }
  }
  const double calls = static_cast<double>(state.iterations()) * static_cast<double>(sets.size());
  state.counters["per_call"] = benchmark::Counter(
      static_cast<double>(sets.size()),
      benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  state.counters["allocs_per_call"] =
      static_cast<double>(allocationCount.load() - allocationsBefore) / calls;
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(sets.size()));
}

// The chord editor: notes alone, as typed or played.
void BM_IdentifyCorpus(benchmark::State& state) { identifyEverySet(state, std::nullopt, false); }
BENCHMARK(BM_IdentifyCorpus)->Unit(benchmark::kMillisecond);

// MIDI file import: in the stored key, after the chord identified before.
void BM_IdentifyCorpusInKeyAfterPrevious(benchmark::State& state) {
  identifyEverySet(state, Key{0, Mode::Major}, true);
}
BENCHMARK(BM_IdentifyCorpusInKeyAfterPrevious)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zandiro
