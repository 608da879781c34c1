/*
 * Decides which ends of a sideways-scrolling row fade out, and paints those fades. edgeFades is
 * the rule. EdgeFadesOverlay holds the resulting state and repaints only when it changes.
 * FadingViewport keeps an overlay above its content and recomputes the fades after scrolling,
 * resizing, a change of viewed component, and, through ContentWatcher, any move or resize of the
 * content itself.
 */
#include "ui/kit/edge_fades.h"

#include "ui/kit/theme_look_and_feel.h"

namespace zandiro {

EdgeFadeState edgeFades(double scrollX, double contentWidth, double viewWidth) {
  // For example, scrollX 0, content 300 and view 200 give left false (0 is not above 1) and right
  // true (300 − 200 = 100 is above 1).
  return {scrollX > kEdgeFadeThreshold, contentWidth - (scrollX + viewWidth) > kEdgeFadeThreshold};
}

EdgeFadesOverlay::EdgeFadesOverlay() {
  setInterceptsMouseClicks(false, false);
  setAccessible(false);
}

void EdgeFadesOverlay::setState(EdgeFadeState state) {
  if (state == fades) return;
  fades = state;
  repaint();
}

void EdgeFadesOverlay::paint(juce::Graphics& g) {
  const juce::Colour card = paletteOf(*this).card;
  const auto bounds = getLocalBounds().toFloat();
  // Views narrower than the fade width get fades clamped to their own width.
  const float width = std::min<float>(kEdgeFadeWidth, bounds.getWidth());
  if (fades.left) {
    g.setGradientFill(juce::ColourGradient(card, bounds.getX(), 0, card.withAlpha(0.0f),
                                           bounds.getX() + width, 0, false));
    g.fillRect(bounds.withWidth(width));
  }
  if (fades.right) {
    g.setGradientFill(juce::ColourGradient(card, bounds.getRight(), 0, card.withAlpha(0.0f),
                                           bounds.getRight() - width, 0, false));
    // The right strip starts at width pixels left of the right edge, with its gradient opaque at
    // the edge.
    g.fillRect(bounds.withTrimmedLeft(bounds.getWidth() - width));
  }
}

// Content can grow or shrink without the visible area changing.
class FadingViewport::ContentWatcher : public juce::ComponentListener {
 public:
  explicit ContentWatcher(FadingViewport& owner) : viewport(owner) {}
  void componentMovedOrResized(juce::Component&, bool, bool) override { viewport.refreshFades(); }
  void watch(juce::Component* content) {
    // The old content is unhooked before the new content is watched, so only one component reports
    // to this viewport.
    if (watched != nullptr) watched->removeComponentListener(this);
    watched = content;
    if (watched != nullptr) watched->addComponentListener(this);
  }
  ~ContentWatcher() override { watch(nullptr); }

 private:
  FadingViewport& viewport;
  juce::Component::SafePointer<juce::Component> watched;
};

FadingViewport::FadingViewport() : contentWatcher(std::make_unique<ContentWatcher>(*this)) {
  setScrollBarsShown(false, false, false, true);
  addAndMakeVisible(overlay);
}

// The watcher is dropped first so it stops listening before the viewport's members and its base
// are torn down.
FadingViewport::~FadingViewport() { contentWatcher.reset(); }

void FadingViewport::refreshFades() {
  const auto* content = getViewedComponent();
  // Without content the width is 0, so no right fade shows.
  overlay.update(getViewPositionX(), content != nullptr ? content->getWidth() : 0,
                 getMaximumVisibleWidth());
}

void FadingViewport::visibleAreaChanged(const juce::Rectangle<int>&) { refreshFades(); }

void FadingViewport::viewedComponentChanged(juce::Component* component) {
  contentWatcher->watch(component);
  refreshFades();
}

void FadingViewport::resized() {
  juce::Viewport::resized();
  overlay.setBounds(getLocalBounds());
  // This keeps the overlay above the viewport's content holder; false leaves keyboard focus alone.
  overlay.toFront(false);
  refreshFades();
}

}  // namespace zandiro
