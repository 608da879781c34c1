// The main window drawn by the software renderer, as the window repaints it,
// and the interface's start-up: building the workbench and the interface and
// painting the first frame. Resident memory after start-up is reported as a
// counter (MB).

#include <benchmark/benchmark.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <string>

#include "host/startup_report.h"
#include "host/workbench.h"
#include "host/workbench_interface.h"
#include "midi/memory_midi_backend.h"
#include "state/memory_key_value_store.h"
#include "ui/frame/window_content.h"
#include "ui/kit/theme_look_and_feel.h"

namespace zandiro {
namespace {

constexpr int kWidth = 1152;
constexpr int kHeight = 800;

struct Window {
  explicit Window(Theme theme) : lookAndFeel(theme), content(theme, true, [] {}) {
    // Set as the default so every component inside the content draws with the chosen theme.
    juce::LookAndFeel::setDefaultLookAndFeel(&lookAndFeel);
    workbench = std::make_unique<Workbench>(
        storage, nullptr, WorkbenchOptions{.midiBackend = std::make_shared<MemoryMidiBackend>()});
    content.setSize(kWidth, kHeight);
    // The interface is built over *workbench, so it is added only after the workbench exists.
    content.guard().setContent(std::make_unique<WorkbenchInterface>(*workbench));
    workbench->restoreSession("");
    // Any boot screen is asked to dismiss after its display frames and shown two before timing
    // starts.
    if (auto* boot = content.bootScreen()) {
      boot->dismissAfterDisplayFrames();
      boot->displayFrame();
      boot->displayFrame();
    }
  }
  // The interface is cleared before the workbench it refers to is reset, and the default look is
  // cleared last.
  ~Window() {
    content.guard().clear();
    workbench.reset();
    juce::LookAndFeel::setDefaultLookAndFeel(nullptr);
  }

  void paint(juce::Image& image) {
    juce::Graphics g(image);
    content.paintEntireComponent(g, true);
  }

  ThemeLookAndFeel lookAndFeel;
  MemoryKeyValueStore storage;
  std::unique_ptr<Workbench> workbench;
  WindowContent content;
};

juce::Image frameImage() {
  return juce::Image(juce::Image::ARGB, kWidth, kHeight, true, juce::SoftwareImageType());
}

void BM_MainWindowRepaint(benchmark::State& state) {
  juce::ScopedJuceInitialiser_GUI gui;
  // Argument 0 measures the light theme and 1 the dark one.
  Window window(state.range(0) == 0 ? Theme::Light : Theme::Dark);
  auto image = frameImage();
  for (auto _ : state) {
    window.paint(image);
    benchmark::DoNotOptimize(image.getPixelAt(kWidth / 2, kHeight / 2));
  }
}
// Five runs per theme, reported only as mean, median and deviation.
BENCHMARK(BM_MainWindowRepaint)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

void BM_StartUpToFirstPaint(benchmark::State& state) {
  juce::ScopedJuceInitialiser_GUI gui;
  double megabytes = 0;
  for (auto _ : state) {
    // Each iteration builds a whole window from nothing, so start-up is timed in full.
    Window window(Theme::Light);
    auto image = frameImage();
    window.paint(image);
    benchmark::DoNotOptimize(image.getPixelAt(0, 0));
    // Overwritten every iteration, so the counter reports memory after the tenth start-up.
    megabytes = residentMegabytes();
  }
  state.counters["rss_MB"] = megabytes;
}
BENCHMARK(BM_StartUpToFirstPaint)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace
}  // namespace zandiro
