#include "ui/frame/window_content.h"

#include "ui/kit/theme_look_and_feel.h"

namespace zandiro {

WindowContent::WindowContent(Theme bootTheme, bool reducedMotion,
                             std::function<void()> resetSession)
    : errorGuard(std::move(resetSession)),
      boot(std::make_unique<BootScreen>(bootTheme, reducedMotion)) {
  setOpaque(true);
  addAndMakeVisible(errorGuard);
  addAndMakeVisible(*boot);
  boot->onGone = [this] {
    // Called from the boot screen's own timer: let it return first.
    juce::MessageManager::callAsync([safe = SafePointer(this)] {
      if (safe != nullptr) safe->boot.reset();
    });
  };
}

void WindowContent::paint(juce::Graphics& g) { g.fillAll(paletteOf(*this).bg); }

// Runs after the children on every paint, even when they cover the whole window.
void WindowContent::paintOverChildren(juce::Graphics&) {
  if (painted) return;
  painted = true;
  if (onFirstPaint) onFirstPaint();
}

void WindowContent::resized() {
  errorGuard.setBounds(getLocalBounds());
  if (boot) boot->setBounds(getLocalBounds());
}

}  // namespace zandiro
