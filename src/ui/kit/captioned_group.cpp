/*
 * Lays out a caption line above a row of controls. CaptionLabel paints its text upper-cased in a
 * medium wide font. CaptionedGroup owns one CaptionLabel and a list of slots; each slot holds a
 * control and a width, where 0 means flexible. addControl and setContent lay the group out again
 * at once, and resized hands the fixed widths out first, then splits what is left evenly among the
 * flexible slots.
 */
#include "ui/kit/captioned_group.h"

#include <cmath>

#include "ui/kit/theme_look_and_feel.h"

namespace zandiro {

namespace {

juce::Font captionFont() { return wideLabelFont(CaptionLabel::kTextSize, FontWeight::Medium); }

}  // namespace

CaptionLabel::CaptionLabel() { setInterceptsMouseClicks(true, false); }

void CaptionLabel::setText(juce::String text) {
  // An unchanged text skips the title update and the repaint.
  if (text == shown) return;
  shown = std::move(text);
  setTitle(shown);
  repaint();
}

int CaptionLabel::idealWidth() const {
  // It measures the upper-cased text because that is what paint draws, and rounds up so the
  // measured width never falls short of it.
  return static_cast<int>(std::ceil(captionFont().getStringWidthFloat(shown.toUpperCase())));
}

void CaptionLabel::paint(juce::Graphics& g) {
  g.setColour(paletteOf(*this).fgSoft);
  g.setFont(captionFont());
  g.drawText(shown.toUpperCase(), getLocalBounds(), juce::Justification::centredLeft, true);
}

CaptionedGroup::CaptionedGroup() { addAndMakeVisible(captionLabel); }

CaptionedGroup::CaptionedGroup(juce::String caption) : CaptionedGroup() {
  setCaption(std::move(caption));
}

void CaptionedGroup::setCaption(juce::String caption) {
  captionLabel.setText(caption);
  setTitle(caption);
}

void CaptionedGroup::setContent(juce::Component& content) {
  // Any earlier controls are dropped, and width 0 makes the single control flexible so it takes
  // the whole row.
  clearControls();
  addControl(content, 0);
}

void CaptionedGroup::addControl(juce::Component& control, int width) {
  slots.push_back({&control, width});
  addAndMakeVisible(control);
  resized();
}

void CaptionedGroup::clearControls() {
  // Controls moved to another parent are left alone; a deleted control's SafePointer reads null
  // and is skipped.
  for (auto& slot : slots)
    if (slot.control != nullptr && slot.control->getParentComponent() == this)
      removeChildComponent(slot.control);
  slots.clear();
}

juce::Rectangle<int> CaptionedGroup::contentBounds() const {
  return getLocalBounds().withTrimmedTop(kCaptionHeight + kCaptionGap);
}

int CaptionedGroup::idealWidth() const {
  int width = 0;
  for (const auto& slot : slots) width += slot.width;
  // For example, widths 40, 0 and 60 give 100 + 2 × 6 = 112, since a flexible slot adds nothing to
  // the ideal width.
  if (slots.size() > 1) width += kControlGap * static_cast<int>(slots.size() - 1);
  return std::max(width, captionLabel.idealWidth());
}

void CaptionedGroup::resized() {
  captionLabel.setBounds(getLocalBounds().removeFromTop(kCaptionHeight));
  auto row = contentBounds();
  int fixed = 0, flexible = 0;
  for (const auto& slot : slots) {
    fixed += slot.width;
    if (slot.width == 0) ++flexible;
  }
  if (slots.size() > 1) fixed += kControlGap * static_cast<int>(slots.size() - 1);
  // For example, a 200 px row with slots 40, 0 and 0 has fixed = 40 + 2 × 6 = 52 and share = 148 /
  // 2 = 74. A row narrower than the fixed part gives share 0, and the remainder of the integer
  // division stays unused at the right.
  const int share = flexible > 0 ? std::max(0, row.getWidth() - fixed) / flexible : 0;
  for (auto& slot : slots) {
    // Deleted controls get no bounds here.
    if (slot.control == nullptr) continue;
    slot.control->setBounds(row.removeFromLeft(slot.width > 0 ? slot.width : share));
    row.removeFromLeft(kControlGap);
  }
}

}  // namespace zandiro
