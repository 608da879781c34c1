// Regenerate and Suggest Next run on a key press; these show what one call costs.
#include <benchmark/benchmark.h>

#include "engine/generator.h"
#include "engine/random.h"
#include "engine/suggestions.h"

namespace zandiro {
namespace {

void BM_GenerateProgressionOfEight(benchmark::State& state) {
  const auto level = static_cast<Complexity>(state.range(0));
  RandomSource random = seededRandomSource(2024);
  for (auto _ : state) benchmark::DoNotOptimize(generateProgression(Mode::Major, level, 8, random));
  state.SetLabel(std::string(complexityName(level)));
}
BENCHMARK(BM_GenerateProgressionOfEight)->DenseRange(0, 5);

void BM_SuggestNext(benchmark::State& state) {
  Chord previous;
  previous.root = 0;
  previous.type = "maj7";
  Chord next;
  next.root = 7;
  next.type = "7";
  for (auto _ : state)
    benchmark::DoNotOptimize(
        suggestNext(Mode::Major, Complexity::Sevenths, 0, "Close", &previous, &next));
}
BENCHMARK(BM_SuggestNext);

}  // namespace
}  // namespace zandiro
