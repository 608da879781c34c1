/*
 * Lays out an optional caption over controls kept as slots of fixed width and height, either
 * wrapping them into lines on the row itself or placing them on one line inside a strip seen
 * through a fading viewport. placeControls turns the slots into rectangles, and heightFor and
 * resized both use it, so the measured height matches the layout. Switching flow moves the
 * controls between the row and the strip.
 */
#include "ui/kit/section_row.h"

namespace zandiro {

SectionRow::SectionRow(juce::String caption, Flow flow) : layoutFlow(flow) {
  addChildComponent(captionLabel);
  addChildComponent(scroller);
  scroller.setViewedComponent(&strip, false);
  // The strip ignores clicks itself but lets its children take them.
  strip.setInterceptsMouseClicks(false, true);
  setCaption(std::move(caption));
  setFlow(flow);
}

void SectionRow::setCaption(juce::String caption) {
  captionLabel.setText(caption);
  captionLabel.setVisible(hasCaption());
  setTitle(caption);
  resized();
}

void SectionRow::setFlow(Flow flow) {
  layoutFlow = flow;
  scroller.setVisible(flow == Flow::Scroll);
  // Every live control is moved onto the host for the new flow; adding a component to a new parent
  // takes it away from its old one.
  auto& host = flow == Flow::Scroll ? strip : static_cast<juce::Component&>(*this);
  for (auto& slot : slots)
    if (slot.control != nullptr) host.addAndMakeVisible(*slot.control);
  resized();
}

void SectionRow::addControl(juce::Component& control, int width) {
  // The height is captured here, so a control resized later still keeps the height it had when
  // added.
  slots.push_back(
      {&control, width, control.getHeight() > 0 ? control.getHeight() : kControlHeight});
  (layoutFlow == Flow::Scroll ? strip : static_cast<juce::Component&>(*this))
      .addAndMakeVisible(control);
  resized();
}

void SectionRow::clearControls() {
  // Each control is detached from whichever parent holds it, the row or the strip; the safe
  // pointer skips controls already deleted.
  for (auto& slot : slots)
    if (auto* control = slot.control.getComponent())
      if (auto* parent = control->getParentComponent()) parent->removeChildComponent(control);
  slots.clear();
  resized();
}

std::vector<juce::Rectangle<int>> SectionRow::placeControls(int width) const {
  std::vector<juce::Rectangle<int>> places;
  int x = 0, y = 0, lineHeight = 0;
  for (const auto& slot : slots) {
    // The first control of a line never wraps, so one wider than the row still gets a line of its
    // own, and Scroll flow never wraps. For example, at width 200 with slots 120 and 90 px wide
    // and 32 px high, 126 + 90 > 200, so the second control starts at y = 38.
    const bool wraps = layoutFlow == Flow::Wrap && x > 0 && x + slot.width > width;
    if (wraps) {
      x = 0;
      y += lineHeight + kLineGap;
      lineHeight = 0;
    }
    places.emplace_back(x, y, slot.width, slot.height);
    x += slot.width + kControlGap;
    lineHeight = std::max(lineHeight, slot.height);
  }
  return places;
}

int SectionRow::heightFor(int width) const {
  int controls = 0;
  for (const auto& place : placeControls(width)) controls = std::max(controls, place.getBottom());
  const int caption =
      hasCaption() ? CaptionedGroup::kCaptionHeight + CaptionedGroup::kCaptionGap : 0;
  return caption + controls;
}

void SectionRow::resized() {
  auto area = getLocalBounds();
  if (hasCaption()) {
    captionLabel.setBounds(area.removeFromTop(CaptionedGroup::kCaptionHeight));
    area.removeFromTop(CaptionedGroup::kCaptionGap);
  }
  const auto places = placeControls(area.getWidth());
  int contentWidth = 0;
  for (size_t i = 0; i < slots.size(); ++i) {
    contentWidth = std::max(contentWidth, places[i].getRight());
    if (auto* control = slots[i].control.getComponent())
      control->setBounds(layoutFlow == Flow::Scroll ? places[i] : places[i] + area.getPosition());
  }
  if (layoutFlow == Flow::Scroll) {
    scroller.setBounds(area);
    // The strip is as wide as the furthest right edge, and that width is what the viewport scrolls
    // across.
    strip.setSize(contentWidth, area.getHeight());
  }
}

}  // namespace zandiro
