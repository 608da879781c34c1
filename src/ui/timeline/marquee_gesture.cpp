/*
 * Runs the rubber-band selection. pressed records the start point and the selection as it was.
 * Each drag recomputes the hit cards from the span between start and pointer and derives the
 * selection from that snapshot, so shrinking the rectangle gives cards back. The rectangle view is
 * made on the first drag and dropped on release. A release may collapse the selection to one card.
 */
#include "ui/timeline/marquee_gesture.h"

#include <algorithm>

#include "ui/kit/floating_layers.h"
#include "ui/timeline/selection_rules.h"
#include "ui/timeline/timeline_geometry.h"

namespace zandiro {

MarqueeGesture::MarqueeGesture(Store& store, RowAccess& row) : store(store), row(row) {}

MarqueeGesture::~MarqueeGesture() = default;

void MarqueeGesture::pressed(const juce::MouseEvent& event) {
  active = true;
  start = event.getEventRelativeTo(&row.content()).getPosition();
  current = start;
  startSelection = store.state().selected;
  // With Shift, Command or Ctrl, the hits toggle against the starting selection instead of
  // replacing it.
  toggling = event.mods.isShiftDown() || event.mods.isCommandDown() || event.mods.isCtrlDown();
}

void MarqueeGesture::dragged(const juce::MouseEvent& event) {
  if (!active) return;
  juce::Component& content = row.content();
  current = event.getEventRelativeTo(&content).getPosition();

  std::vector<int> widths;
  // The layout is rebuilt on every drag from the shown widths. The leading margin is subtracted so
  // the span is in layout coordinates.
  for (const auto& model : row.shownModels()) widths.push_back(model.width);
  const RowLayout layout = layoutRow(widths);
  const int margin = row.leadingMargin();
  const auto hits = cardsInSpan(layout, start.x - margin, current.x - margin);
  // The store is written only when the selection actually changes.
  if (auto next = rectangleSelection(startSelection, hits, toggling))
    if (*next != store.state().selected) store.select(*next);

  // Made lazily, so a press that is never dragged never shows a rectangle.
  if (marquee == nullptr) {
    marquee = std::make_unique<SelectionMarquee>();
    addToFloatingLayer(content, *marquee, FloatingLayer::SelectionRectangle);
  }
  const int left = std::min(start.x, current.x);
  const int right = std::max(start.x, current.x);
  // The height is fixed at the card band plus kOverhang above and below, so kCardHeight + 30 px.
  const juce::Rectangle<int> inRow(left, kSpaceAboveCards - kOverhang, right - left,
                                   kCardHeight + 2 * kOverhang);
  if (auto* parent = marquee->getParentComponent())
    marquee->setBounds(parent->getLocalArea(&content, inRow));

  juce::Viewport& scroller = row.scroller();
  const int inView = scroller.getLocalPoint(&content, current).x;
  // Scrolls one 8 px step per drag event while the pointer is within 80 px of either edge, so
  // scrolling runs only while drag events arrive.
  if (inView < kAutoScrollZone)
    row.scrollBy(-kAutoScrollStep);
  else if (inView > scroller.getWidth() - kAutoScrollZone)
    row.scrollBy(kAutoScrollStep);
}

void MarqueeGesture::released(const juce::MouseEvent& event) {
  if (!active) return;
  active = false;
  const auto end = event.getEventRelativeTo(&row.content()).getPosition();
  const auto moved = end - start;
  // The squared distance from the press lets collapseOnStillClick tell a still click from a drag.
  const double distanceSquared = double(moved.x) * moved.x + double(moved.y) * moved.y;
  marquee.reset();
  const WorkbenchState& state = store.state();
  if (auto single = collapseOnStillClick(state.selected, state.lastSingleSelected, distanceSquared))
    store.select(*single);
}

}  // namespace zandiro
