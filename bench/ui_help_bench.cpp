// The help drawer with every How It Works paragraph, every shortcut row and
// every Parameter Reference entry: opening it (the first build of its content,
// the reference included, and its layout with every chapter and every
// reference group open), the first search (the index of all of them built,
// then the results laid out) and a later keystroke.
// Targets: under 30 ms, under 20 ms and under 5 ms.
#include <benchmark/benchmark.h>

#include <juce_gui_basics/juce_gui_basics.h>

#include "ui/help/help_drawer.h"
#include "ui/help/help_search.h"
#include "ui/help/parameter_reference.h"
#include "ui/kit/theme_look_and_feel.h"

namespace zandiro {
namespace {

struct Window {
  juce::ScopedJuceInitialiser_GUI gui;
  ThemeLookAndFeel look{Theme::Light};
  juce::Component parent;
  Window() {
    parent.setLookAndFeel(&look);
    parent.setSize(1152, 800);
  }
  ~Window() { parent.setLookAndFeel(nullptr); }
};

void type(HelpContent& content, const char* text) {
  content.searchField().setText(text, false);
  content.searchField().onTextChange();
}

// Every chapter and every reference group open: all paragraphs, shortcut rows
// and reference entries laid out.
void openEverything(HelpContent& content) {
  for (size_t i = 0; i < content.chapterCount(); ++i)
    content.chapterHeader(i).setToggleState(true, juce::dontSendNotification);
  for (size_t i = 0; i < content.referenceGroupCount(); ++i)
    content.referenceGroupHeader(i).setToggleState(true, juce::dontSendNotification);
}

// What the drawer holds, shown beside the figures.
void countContent(benchmark::State& state) {
  state.counters["shortcut_rows"] = static_cast<double>(shortcutEntries().size());
  state.counters["reference_entries"] =
      static_cast<double>(parameterReferenceEntries(parameterReference().groups).size());
}

void BM_OpenDrawer(benchmark::State& state) {
  Window window;
  int height = 0;
  for (auto _ : state) {
    HelpDrawer drawer({}, KeyPlatform::Other, true);
    window.parent.addChildComponent(drawer);
    drawer.open();
    openEverything(drawer.content());
    drawer.content().relayout(drawer.panelBounds().getWidth());
    height = drawer.content().getHeight();
    benchmark::DoNotOptimize(height);
    window.parent.removeChildComponent(&drawer);
  }
  countContent(state);
  state.counters["content_height_px"] = height;
}
BENCHMARK(BM_OpenDrawer)->Unit(benchmark::kMillisecond);

void BM_FirstSearch(benchmark::State& state) {
  Window window;
  for (auto _ : state) {
    state.PauseTiming();
    HelpDrawer drawer({}, KeyPlatform::Other, true);
    window.parent.addChildComponent(drawer);
    drawer.open();
    state.ResumeTiming();
    type(drawer.content(), "cmd z");
    benchmark::DoNotOptimize(drawer.content().shownResults().size());
    state.PauseTiming();
    window.parent.removeChildComponent(&drawer);
    state.ResumeTiming();
  }
  countContent(state);
}
BENCHMARK(BM_FirstSearch)->Unit(benchmark::kMillisecond);

void BM_LaterKeystroke(benchmark::State& state) {
  Window window;
  HelpDrawer drawer({}, KeyPlatform::Other, true);
  window.parent.addChildComponent(drawer);
  drawer.open();
  type(drawer.content(), "o");
  const char* queries[] = {"op", "opt", "opti", "optio", "option", "l", "lo", "loo", "loop"};
  size_t next = 0;
  for (auto _ : state) {
    type(drawer.content(), queries[next++ % std::size(queries)]);
    benchmark::DoNotOptimize(drawer.content().shownResults().size());
  }
  countContent(state);
}
BENCHMARK(BM_LaterKeystroke)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zandiro
