// How fast a chord becomes notes, a name and a key: these run on every repaint
// of the cards and on every change of the progression.
#include <benchmark/benchmark.h>

#include "engine/chord_notes.h"
#include "engine/voicing.h"
#include "theory/chord_symbol.h"
#include "theory/key_detection.h"
#include "theory/quality_table.h"

namespace zandiro {
namespace {

// Every quality in every built-in style, two inversions each.
std::vector<Chord> everyQualityAndStyle() {
  std::vector<Chord> chords;
  for (const QualityDef& quality : kQualityTable) {
    for (std::string_view style : kVoicingStyles) {
      for (int inversion : {0, 1}) {
        Chord chord;
        chord.root = static_cast<int>(chords.size() % 12);
        chord.type = std::string(quality.name);
        chord.voicing = std::string(style);
        chord.inversion = quality.intervalCount > 0 ? inversion % quality.intervalCount : 0;
        chords.push_back(chord);
      }
    }
  }
  return chords;
}

void BM_NotesOfEveryQualityAndStyle(benchmark::State& state) {
  const std::vector<Chord> chords = everyQualityAndStyle();
  for (auto _ : state)
    for (const Chord& chord : chords) benchmark::DoNotOptimize(notesOf(chord));
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(chords.size()));
}
BENCHMARK(BM_NotesOfEveryQualityAndStyle);

// The same chords voiced by the last of eight user voicings: every chord looks
// its preset up by name.
void BM_NotesOfEveryQualityInAUserVoicing(benchmark::State& state) {
  std::vector<VoicingPreset> presets;
  for (int k = 1; k <= 8; ++k) presets.push_back({"USER " + std::to_string(k), {0, 1, -1, 1}});
  const UserVoicings userVoicings(presets);
  std::vector<Chord> chords = everyQualityAndStyle();
  for (Chord& chord : chords) chord.voicing = presets.back().name;
  for (auto _ : state)
    for (const Chord& chord : chords) benchmark::DoNotOptimize(notesOf(chord, userVoicings));
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(chords.size()));
}
BENCHMARK(BM_NotesOfEveryQualityInAUserVoicing);

void BM_ChordSymbol(benchmark::State& state) {
  const std::vector<Chord> chords = everyQualityAndStyle();
  for (auto _ : state)
    for (const Chord& chord : chords) benchmark::DoNotOptimize(chordSymbol(chord));
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(chords.size()));
}
BENCHMARK(BM_ChordSymbol);

void BM_DetectKeyOfEightChords(benchmark::State& state) {
  const std::vector<std::pair<int, const char*>> chords{{9, "m7"},   {2, "m7"},   {7, "7"},
                                                        {0, "maj7"}, {5, "maj7"}, {11, "m7b5"},
                                                        {4, "7"},    {9, "Minor"}};
  Progression progression;
  for (auto [root, type] : chords) {
    Chord chord;
    chord.root = root;
    chord.type = type;
    progression.push_back(chord);
  }
  for (auto _ : state) benchmark::DoNotOptimize(detectKey(progression));
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_DetectKeyOfEightChords);

}  // namespace
}  // namespace zandiro
