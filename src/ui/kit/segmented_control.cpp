/*
 * Builds a segmented selector. setOptions replaces its owned KitButton segments, and each click
 * goes through setSelectedIndex, which turns on only the chosen segment and reports a change
 * through onChange. resized puts an optional caption above the track and shares any width beyond
 * idealWidth among the segments, and paint draws the track behind them. Tooltips go either to each
 * option or to the whole control, depending on whether any option has one of its own.
 */
#include "ui/kit/segmented_control.h"

#include "ui/kit/theme_look_and_feel.h"

namespace zandiro {

namespace {

// Segments sit on the track's `bg-2`: no border or fill of their own.
constexpr ButtonLook kSegmentLook{
    .restText = &Palette::fg, .hoverFill = &Palette::hover, .hoverText = &Palette::fg};

// The segments are inset from the track's edge by the border plus the inner padding.
constexpr int kTrackInset = static_cast<int>(kBorderWidth) + SegmentedControl::kInnerPadding;

}  // namespace

SegmentedControl::SegmentedControl() { addChildComponent(captionLabel); }

SegmentedControl::~SegmentedControl() = default;

void SegmentedControl::setOptions(std::vector<Option> options) {
  // Old segments are taken out of the child list before clear destroys them.
  for (auto& button : segments) removeChildComponent(button.get());
  segments.clear();
  optionList = std::move(options);
  for (size_t i = 0; i < optionList.size(); ++i) {
    auto button = std::make_unique<KitButton>(optionList[i].label);
    button->setLook(kSegmentLook);
    button->setWantsKeyboardFocus(false);
    const int index = static_cast<int>(i);
    // Clicking the segment that is already chosen re-sets its on state but fires no onChange,
    // since nothing changed.
    button->onClick = [this, index] { setSelectedIndex(index, juce::sendNotification); };
    button->setOn(index == selected);
    addAndMakeVisible(*button);
    segments.push_back(std::move(button));
  }
  // A selection beyond the new option count is reset to -1; no segment built above matched it, so
  // none is lit.
  if (selected >= optionCount()) selected = -1;
  refreshTooltips();
  resized();
}

void SegmentedControl::setSelectedIndex(int index, juce::NotificationType notification) {
  const bool changed = index != selected;
  selected = index;
  // The index is not checked: -1 or any index outside the options leaves every segment off.
  for (int i = 0; i < optionCount(); ++i) segment(i).setOn(i == selected);
  // onChange receives the new index, including -1 when the selection is cleared.
  if (changed && notification != juce::dontSendNotification && onChange) onChange(index);
}

void SegmentedControl::setCaption(juce::String caption) {
  captionText = std::move(caption);
  captionLabel.setText(captionText);
  captionLabel.setVisible(captionText.isNotEmpty());
  setTitle(captionText);
  resized();
}

void SegmentedControl::setControlTooltip(juce::String tooltip) {
  controlTooltip = std::move(tooltip);
  refreshTooltips();
}

void SegmentedControl::refreshTooltips() {
  bool optionsHaveTooltips = false;
  for (const auto& option : optionList) optionsHaveTooltips |= option.tooltip.isNotEmpty();
  captionLabel.setTooltip(controlTooltip);
  // Once any option has its own tooltip, the control and the options without one show none, so the
  // control's tooltip cannot hide the options' own.
  setTooltip(optionsHaveTooltips ? juce::String() : controlTooltip);
  for (int i = 0; i < optionCount(); ++i) {
    const auto& own = optionList[static_cast<size_t>(i)].tooltip;
    segment(i).setTooltip(optionsHaveTooltips ? own : controlTooltip);
  }
}

juce::Rectangle<int> SegmentedControl::trackBounds() const {
  return getLocalBounds().removeFromBottom(kTrackHeight);
}

int SegmentedControl::idealWidth() const {
  int width = 2 * kTrackInset;
  for (const auto& button : segments) width += button->idealWidth();
  // For example, three segments of ideal width 40 give two track insets + 120 + 2 × 4.
  if (!segments.empty()) width += kSegmentGap * (optionCount() - 1);
  return width;
}

int SegmentedControl::idealHeight() const {
  return kTrackHeight + (captionText.isNotEmpty()
                             ? CaptionedGroup::kCaptionHeight + CaptionedGroup::kCaptionGap
                             : 0);
}

void SegmentedControl::resized() {
  if (captionText.isNotEmpty())
    captionLabel.setBounds(getLocalBounds().removeFromTop(CaptionedGroup::kCaptionHeight));
  auto inner = trackBounds().reduced(kTrackInset);
  // With no segments only the caption is placed; the division by optionCount below needs at least
  // one segment.
  if (segments.empty()) return;
  // Room beyond the ideal width is shared out evenly.
  const int spare = std::max(0, getWidth() - idealWidth());
  // For example, 10 px spare over three segments gives 3 px to each and 1 px more to the first: 4,
  // 3, 3.
  const int each = spare / optionCount();
  int leftover = spare - each * optionCount();
  for (auto& button : segments) {
    int width = button->idealWidth() + each;
    if (leftover > 0) {
      ++width;
      --leftover;
    }
    button->setBounds(inner.removeFromLeft(width));
    inner.removeFromLeft(kSegmentGap);
  }
}

void SegmentedControl::paint(juce::Graphics& g) {
  const auto& palette = paletteOf(*this);
  // The track fills only the bottom kTrackHeight px, below any caption; the half-border inset
  // keeps the stroke inside it.
  const auto track = trackBounds().toFloat().reduced(kBorderWidth / 2);
  g.setColour(palette.bg2);
  g.fillRoundedRectangle(track, kControlRadius);
  g.setColour(palette.ink);
  g.drawRoundedRectangle(track, kControlRadius, kBorderWidth);
}

}  // namespace zandiro
