// The inspector with its Transform and Voicing & Pitch rows in a 1152 × 800
// window, drawn by the software renderer, over a long progression of 64
// chords all selected: a click on a transform button (the store's change,
// every button's rules worked out again, a repaint of the inspector), and
// opening the Suggest Next panel (suggestions, layout and paint). Target:
// each under 8 ms.
#include <benchmark/benchmark.h>

#include <juce_gui_basics/juce_gui_basics.h>

#include <numeric>

#include "host/workbench.h"
#include "midi/memory_midi_backend.h"
#include "state/memory_key_value_store.h"
#include "state/transform_rows.h"
#include "ui/inspector/inspector.h"
#include "ui/inspector/transform_rows_view.h"
#include "ui/kit/theme_look_and_feel.h"

namespace zandiro {
namespace {

constexpr int kChords = 64;

Progression longProgression() {
  const std::pair<int, const char*> chords[] = {{0, "maj7"},   {9, "m9"},    {2, "m7"},
                                                {7, "7b9"},    {5, "6add9"}, {4, "m7b5"},
                                                {10, "dom13"}, {3, "Major"}};
  Progression progression;
  for (int k = 0; k < kChords; ++k) {
    Chord fields;
    fields.root = chords[k % 8].first;
    fields.type = chords[k % 8].second;
    fields.durationBeats = 2;
    progression.push_back(makeChord(fields));
  }
  return progression;
}

struct Rig {
  juce::ScopedJuceInitialiser_GUI gui;
  MemoryKeyValueStore storage;
  Workbench workbench{storage, nullptr, {.midiBackend = std::make_shared<MemoryMidiBackend>()}};
  UiServices services = workbench.uiServices();
  ThemeLookAndFeel look{Theme::Light};
  juce::Component window;
  std::unique_ptr<Inspector> inspector;
  juce::Image image{juce::Image::ARGB, 1152, 800, true, juce::SoftwareImageType()};

  Rig() {
    Store& store = workbench.store();
    store.setProgression(longProgression());
    std::vector<int> all(kChords);
    std::iota(all.begin(), all.end(), 0);
    store.select(all);
    window.setLookAndFeel(&look);
    window.setSize(1152, 800);
    inspector = std::make_unique<Inspector>(services);
    inspector->setTransformRows(std::make_unique<TransformRowsView>(store, services.dismissals));
    window.addAndMakeVisible(*inspector);
    inspector->setBounds(20, 300, 1112, inspector->preferredHeight());
  }
  ~Rig() {
    inspector.reset();
    window.setLookAndFeel(nullptr);
  }

  void repaint() {
    inspector->setBounds(20, 300, 1112, inspector->preferredHeight());
    juce::Graphics g(image);
    g.setOrigin(inspector->getPosition());
    inspector->paintEntireComponent(g, true);
    benchmark::DoNotOptimize(image.getPixelAt(400, 320));
  }
};

void BM_TransformClickOnSixtyFourChords(benchmark::State& state) {
  Rig rig;
  auto& rows = *static_cast<TransformRowsView*>(rig.inspector->transformRows());
  for (auto _ : state) {
    // Parallel twice comes back: every click changes the chords.
    rows.transformButton(TransformKind::Para).onClick();
    rig.repaint();
  }
}
BENCHMARK(BM_TransformClickOnSixtyFourChords)->Unit(benchmark::kMillisecond);

void BM_StepperClickOnSixtyFourChords(benchmark::State& state) {
  Rig rig;
  auto& rows = *static_cast<TransformRowsView*>(rig.inspector->transformRows());
  bool up = true;
  for (auto _ : state) {
    auto& stepper = rows.stepper(StepperKind::Semitone);
    (up ? stepper.up : stepper.down).onClick();
    up = !up;
    rig.repaint();
  }
}
BENCHMARK(BM_StepperClickOnSixtyFourChords)->Unit(benchmark::kMillisecond);

void BM_OpenSuggestNext(benchmark::State& state) {
  Rig rig;
  Store& store = rig.workbench.store();
  int anchor = 0;
  for (auto _ : state) {
    store.setSuggestionsIndex(anchor);
    anchor = (anchor + 1) % (kChords - 1);
    rig.repaint();
    state.PauseTiming();
    store.closeSuggestions();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_OpenSuggestNext)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zandiro
