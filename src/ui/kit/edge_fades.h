#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

namespace zandiro {

// Which ends of a sideways-scrolling row fade out: the left while the row is
// scrolled more than 1 px from its start, the right while more than 1 px of
// content lies beyond the right edge.
struct EdgeFadeState {
  bool left = false;
  bool right = false;
  bool operator==(const EdgeFadeState&) const = default;
};

inline constexpr double kEdgeFadeThreshold = 1;
inline constexpr int kEdgeFadeWidth = 24;

EdgeFadeState edgeFades(double scrollX, double contentWidth, double viewWidth);

// 24 px gradients from `card` to transparent over the ends of a scrolling
// row. Lay it over the row's visible area; it never catches the pointer.
class EdgeFadesOverlay : public juce::Component {
 public:
  EdgeFadesOverlay();

  void setState(EdgeFadeState state);
  void update(double scrollX, double contentWidth, double viewWidth) {
    setState(edgeFades(scrollX, contentWidth, viewWidth));
  }
  EdgeFadeState state() const { return fades; }

  void paint(juce::Graphics& g) override;
  bool hitTest(int, int) override { return false; }
  void lookAndFeelChanged() override { repaint(); }

 private:
  EdgeFadeState fades;
};

// A viewport that scrolls sideways without scroll bars and keeps edge fades
// over its ends, re-evaluated on scrolling, resizing and content changes.
class FadingViewport : public juce::Viewport {
 public:
  FadingViewport();
  ~FadingViewport() override;

  EdgeFadesOverlay& fades() { return overlay; }

  void visibleAreaChanged(const juce::Rectangle<int>& area) override;
  void viewedComponentChanged(juce::Component* component) override;
  void resized() override;

 private:
  class ContentWatcher;
  void refreshFades();

  EdgeFadesOverlay overlay;
  std::unique_ptr<ContentWatcher> contentWatcher;
};

}  // namespace zandiro
