// The inspector and the keyboard bar in a 1152 × 800 window, drawn by the
// software renderer: selecting a card, typing a character into either field
// of the chord editor (each followed by a repaint of both regions), and a
// full repaint of both. Target: each under 4 ms.
#include <benchmark/benchmark.h>

#include <juce_gui_basics/juce_gui_basics.h>

#include "host/workbench.h"
#include "midi/memory_midi_backend.h"
#include "state/memory_key_value_store.h"
#include "ui/inspector/inspector.h"
#include "ui/keyboard/keyboard_bar.h"
#include "ui/kit/theme_look_and_feel.h"

namespace zandiro {
namespace {

// Builds eight chords, one for each card that BM_SelectCardAndRepaint cycles through with next %
// 8.
Progression benchProgression() {
  const std::pair<int, const char*> chords[] = {{0, "maj7"},   {9, "m9"},    {2, "m7"},
                                                {7, "7b9"},    {5, "6add9"}, {4, "m7b5"},
                                                {10, "dom13"}, {3, "Major"}};
  Progression progression;
  for (const auto& [root, type] : chords) {
    Chord fields;
    fields.root = root;
    fields.type = type;
    // makeChord completes the chord from the root and type set in fields; the loop keeps the
    // table's order, so card k holds chords[k].
    progression.push_back(makeChord(fields));
  }
  // One chord with hand-edited notes, which the inspector names from its notes.
  progression[1].customNotes = std::vector<int>{45, 60, 64, 67, 71, 74};
  return progression;
}

// The two regions in a window, as the frame lays them out.
struct Rig {
  // Members are built in declaration order, so JUCE is initialised first and the storage exists
  // before the workbench that is built from it.
  juce::ScopedJuceInitialiser_GUI gui;
  MemoryKeyValueStore storage;
  Workbench workbench{storage, nullptr, {.midiBackend = std::make_shared<MemoryMidiBackend>()}};
  UiServices services = workbench.uiServices();
  ThemeLookAndFeel look{Theme::Light};
  juce::Component window;
  std::unique_ptr<Inspector> inspector;
  std::unique_ptr<KeyboardBar> bar;
  // One window-sized, initially clear image that both regions draw into, each at its own
  // rectangle.
  juce::Image image{juce::Image::ARGB, 1152, 800, true, juce::SoftwareImageType()};

  // The store is filled and card 0 selected before the regions are built, so they start from the
  // bench progression.
  Rig() {
    workbench.store().setProgression(benchProgression());
    workbench.store().select(0);
    // The regions get no look of their own; once added as children they take the window's.
    window.setLookAndFeel(&look);
    window.setSize(1152, 800);
    inspector = std::make_unique<Inspector>(services);
    bar = std::make_unique<KeyboardBar>(services);
    window.addAndMakeVisible(*inspector);
    window.addAndMakeVisible(*bar);
    // The bar sits 12 px below the inspector: if preferredHeight() were 200, the bar would start
    // at y 300 + 200 + 12 = 512.
    inspector->setBounds(20, 300, 1112, inspector->preferredHeight());
    bar->setBounds(20, 300 + inspector->preferredHeight() + 12, 1112, bar->preferredHeight());
  }
  // The regions are destroyed here while their parent window still exists; left to member order,
  // the window would go before them.
  ~Rig() {
    bar.reset();
    inspector.reset();
    window.setLookAndFeel(nullptr);
  }

  // ScopedSaveState restores the clip and origin after each region, so the bar is not clipped to
  // the inspector's rectangle. The clip uses parent coordinates before the origin moves. Reading
  // pixel (400, 320), inside the inspector, keeps the drawing from being discarded.
  void repaintBoth() {
    juce::Graphics g(image);
    for (juce::Component* region : {static_cast<juce::Component*>(inspector.get()),
                                    static_cast<juce::Component*>(bar.get())}) {
      juce::Graphics::ScopedSaveState state(g);
      g.reduceClipRegion(region->getBounds());
      g.setOrigin(region->getPosition());
      region->paintEntireComponent(g, true);
    }
    benchmark::DoNotOptimize(image.getPixelAt(400, 320));
  }

  // onTextChange is called directly so the field's handler runs inside the timed loop; it must be
  // set, or the call throws.
  void type(juce::TextEditor& field, const juce::String& text) {
    field.setText(text, juce::dontSendNotification);
    field.onTextChange();
  }
};

void BM_SelectCardAndRepaint(benchmark::State& state) {
  Rig rig;
  int next = 0;
  for (auto _ : state) {
    // Eight cards, so the selection wraps: 0, 1, …, 7, 0.
    rig.workbench.store().select(next);
    next = (next + 1) % 8;
    rig.repaintBoth();
  }
}
BENCHMARK(BM_SelectCardAndRepaint)->Unit(benchmark::kMillisecond);

void BM_TypeInSymbolFieldAndRepaint(benchmark::State& state) {
  Rig rig;
  // Editing is switched on once, outside the loop, so each iteration measures only the typing and
  // the repaint.
  rig.workbench.store().setIsEditing(true);
  auto& field = rig.inspector->editorRow().symbolField();
  bool longer = false;
  for (auto _ : state) {
    // The two texts differ by one character, so every iteration is a real change, like typing or
    // deleting a key.
    rig.type(field, longer ? "Cmaj7" : "Cmaj");
    longer = !longer;
    rig.repaintBoth();
  }
}
BENCHMARK(BM_TypeInSymbolFieldAndRepaint)->Unit(benchmark::kMillisecond);

void BM_TypeInNotesFieldAndRepaint(benchmark::State& state) {
  Rig rig;
  rig.workbench.store().setIsEditing(true);
  auto& field = rig.inspector->editorRow().notesField();
  bool longer = false;
  for (auto _ : state) {
    // The text alternates between ending in a bare D and D5, a one-character change each time.
    rig.type(field, longer ? "C4 E4 G4 B4 D5" : "C4 E4 G4 B4 D");
    longer = !longer;
    rig.repaintBoth();
  }
}
BENCHMARK(BM_TypeInNotesFieldAndRepaint)->Unit(benchmark::kMillisecond);

// Repaint alone: the baseline that the other three benchmarks add their store changes to.
void BM_RepaintInspectorAndKeyboard(benchmark::State& state) {
  Rig rig;
  for (auto _ : state) rig.repaintBoth();
}
BENCHMARK(BM_RepaintInspectorAndKeyboard)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zandiro
