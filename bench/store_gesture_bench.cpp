// What one pointer move of a drag costs on the interface thread while the
// session writer listens, for a short and a long progression: it must not
// grow with the chords. BM_SessionText is what every move used to cost on
// top (the writer serialised the session to compare it).
#include <benchmark/benchmark.h>

#include <functional>
#include <string>

#include "state/memory_key_value_store.h"
#include "state/session_writer.h"
#include "state/share_link.h"
#include "state/store.h"

namespace zandiro {
namespace {

Progression chordsOfCount(int count) {
  Progression chords;
  for (int k = 0; k < count; ++k) {
    Chord chord;
    chord.id = "c";
    chord.id += std::to_string(k);
    chord.root = k % 12;
    chord.type = "m7";
    chords.push_back(makeChord(std::move(chord)));
  }
  return chords;
}

// Inside one coalescing interval: the writer's timer never fires here, as it
// would not between two pointer moves.
struct Rig {
  explicit Rig(int chords) { store.setProgression(chordsOfCount(chords)); }
  Store store;
  MemoryKeyValueStore storage;
  SessionWriter writer{store, storage, [](double, std::function<void()>) {}};
};

void BM_VolumeDragMove(benchmark::State& state) {
  Rig rig(static_cast<int>(state.range(0)));
  int move = 0;
  for (auto _ : state) rig.store.setVolume(-(++move % 40) - 1);
}
BENCHMARK(BM_VolumeDragMove)->Arg(4)->Arg(400);

void BM_CardEdgeDragMove(benchmark::State& state) {
  Rig rig(static_cast<int>(state.range(0)));
  int move = 0;
  for (auto _ : state) rig.store.setDraggingResize(1, ResizeSide::Right, ++move % 200);
}
BENCHMARK(BM_CardEdgeDragMove)->Arg(4)->Arg(400);

void BM_SessionText(benchmark::State& state) {
  Store store;
  store.setProgression(chordsOfCount(static_cast<int>(state.range(0))));
  for (auto _ : state)
    benchmark::DoNotOptimize(
        sessionText(store.state(), registeredPresets(store.state().userVoicings)));
}
BENCHMARK(BM_SessionText)->Arg(4)->Arg(400);

}  // namespace
}  // namespace zandiro
