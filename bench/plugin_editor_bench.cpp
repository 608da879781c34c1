// Opening the plugin's window: what a host waits for between the musician's
// click and a painted editor. The editor is built over the instance's
// workbench, laid out at its size and painted once by the software renderer.
// The instance was made and prepared beforehand, as a host does; a second
// case opens it on an instance the host has just handed a 64-chord project.

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>

#include "plugin/zandiro_processor.h"
#include "sixty_four_chords.h"
#include "state/plugin_state.h"
#include "state/session.h"

namespace zandiro {
namespace {

std::string stateOf64Chords() {
  const WorkbenchState workbench = sixtyFourChordSession();
  PluginState state;
  state.sessionText = sessionText(workbench, workbench.userVoicings);
  return pluginStateText(state);
}

// Opens the editor and paints it once, as the host's first frame shows it.
std::unique_ptr<juce::AudioProcessorEditor> openAndPaint(ZandiroProcessor& processor) {
  std::unique_ptr<juce::AudioProcessorEditor> editor(processor.createEditor());
  juce::Image image(juce::Image::ARGB, editor->getWidth(), editor->getHeight(), true,
                    juce::SoftwareImageType());
  {
    juce::Graphics g(image);
    editor->paintEntireComponent(g, true);
  }
  benchmark::DoNotOptimize(image.getPixelAt(0, 0));
  return editor;
}

void BM_PluginEditorOpenToFirstPaint(benchmark::State& state) {
  juce::ScopedJuceInitialiser_GUI gui;
  ZandiroProcessor processor;
  processor.prepareToPlay(48000, 256);
  if (state.range(0) == 1) {
    const std::string saved = stateOf64Chords();
    processor.setStateInformation(saved.data(), static_cast<int>(saved.size()));
  }
  (void)processor.workbench();
  // The first open in the process also loads the typefaces: reported apart.
  const auto firstStart = std::chrono::steady_clock::now();
  openAndPaint(processor);
  state.counters["first_open_ms"] =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - firstStart)
          .count();
  for (auto _ : state) {
    auto editor = openAndPaint(processor);
    state.PauseTiming();
    editor.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_PluginEditorOpenToFirstPaint)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);

}  // namespace
}  // namespace zandiro
