// The help drawer with every How It Works paragraph and shortcut row:
// opening it (the first build and layout of its content), the first search
// (the index built, then the results laid out) and a later keystroke.
// Targets: under 30 ms, under 20 ms and under 5 ms.
#include <benchmark/benchmark.h>

#include <juce_gui_basics/juce_gui_basics.h>

#include "ui/help/help_drawer.h"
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

void BM_OpenDrawer(benchmark::State& state) {
  Window window;
  for (auto _ : state) {
    HelpDrawer drawer({}, KeyPlatform::Other, true);
    window.parent.addChildComponent(drawer);
    drawer.open();
    // Both chapters open: every paragraph and shortcut row laid out.
    drawer.content().chapterHeader(0).setToggleState(true, juce::dontSendNotification);
    drawer.content().chapterHeader(1).setToggleState(true, juce::dontSendNotification);
    drawer.content().relayout(drawer.panelBounds().getWidth());
    benchmark::DoNotOptimize(drawer.content().getHeight());
    window.parent.removeChildComponent(&drawer);
  }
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
}
BENCHMARK(BM_LaterKeystroke)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zandiro
