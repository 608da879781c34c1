// One full repaint of the timeline holding 64 cards, in a window column 1152
// px wide, with the software renderer: the cost of a frame while every card
// changes (a theme switch, a reorder settling). Target: under 4 ms.
#include <benchmark/benchmark.h>

#include <juce_gui_basics/juce_gui_basics.h>

#include "host/workbench.h"
#include "midi/memory_midi_backend.h"
#include "state/memory_key_value_store.h"
#include "ui/kit/theme_look_and_feel.h"
#include "ui/timeline/timeline.h"

namespace zandiro {
namespace {

Progression sixtyFourChords() {
  const char* types[] = {"Major", "Minor", "maj7", "dom7", "m7", "sus4", "Rest", "Diminished"};
  Progression progression;
  for (int i = 0; i < 64; ++i) {
    Chord fields;
    fields.root = (i * 7) % 12;
    fields.type = types[i % 8];
    fields.durationBeats = 1 + (i * 5) % 8;
    progression.push_back(makeChord(fields));
  }
  return progression;
}

void BM_RepaintSixtyFourCards(benchmark::State& state) {
  juce::ScopedJuceInitialiser_GUI gui;
  MemoryKeyValueStore storage;
  Workbench workbench(storage, nullptr, {.midiBackend = std::make_shared<MemoryMidiBackend>()});
  UiServices services = workbench.uiServices();
  workbench.store().setProgression(sixtyFourChords());
  workbench.store().select(std::vector<int>{3, 4, 5});

  ThemeLookAndFeel look(Theme::Light);
  Timeline timeline(services);
  timeline.setLookAndFeel(&look);
  timeline.setBounds(0, 0, 1152, kScrollAreaHeight);
  juce::Image image(juce::Image::ARGB, timeline.getWidth(), timeline.getHeight(), true,
                    juce::SoftwareImageType());
  for (auto _ : state) {
    juce::Graphics g(image);
    timeline.paintEntireComponent(g, true);
    benchmark::DoNotOptimize(image.getPixelAt(100, 100));
  }
  timeline.setLookAndFeel(nullptr);
}
BENCHMARK(BM_RepaintSixtyFourCards)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zandiro
