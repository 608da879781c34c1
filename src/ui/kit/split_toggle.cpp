/*
 * Makes a split toggle from two KitButtons. The main half forwards clicks to onToggle and the
 * arrow half to onOpenPanel, while their on states follow setOn and setPanelOpen. paint fills the
 * rounded background behind both halves, and paintOverChildren draws the outer border and the
 * divider on top, so the square-cornered halves cannot hide them.
 */
#include "ui/kit/split_toggle.h"

#include "ui/kit/theme_look_and_feel.h"

namespace zandiro {

namespace {

// Both halves sit inside the box's border.
constexpr ButtonLook kMainLook{
    .restText = &Palette::fg, .hoverFill = &Palette::hover, .hoverText = &Palette::fg};
constexpr ButtonLook kArrowLook{.restFill = &Palette::bg2,
                                .restText = &Palette::fgSoft,
                                .hoverFill = &Palette::hover,
                                .hoverText = &Palette::fg};
constexpr float kTriangleSize = 12;
// The border width truncated to whole pixels, for integer layout.
constexpr int kBorder = static_cast<int>(kBorderWidth);

}  // namespace

SplitToggle::SplitToggle() : SplitToggle(juce::String()) {}

// The arrow shows no text; only its accessibility title names it.
SplitToggle::SplitToggle(juce::String label) : main(label), arrow(juce::String()) {
  main.setLook(kMainLook);
  arrow.setLook(kArrowLook);
  for (auto* half : {&main, &arrow}) {
    half->setCornerRadius(0);
    half->setWantsKeyboardFocus(false);
    addAndMakeVisible(*half);
  }
  arrow.setIcon(LineIcon::TriangleDown, kTriangleSize);
  main.onClick = [this] {
    if (onToggle) onToggle();
  };
  arrow.onClick = [this] {
    if (onOpenPanel) onOpenPanel();
  };
  setLabel(std::move(label));
}

void SplitToggle::setLabel(juce::String label) {
  main.setLabel(label);
  // For example, the label "Loop" gives the arrow the title "Loop settings".
  arrow.setTitle(label + " settings");
  setTitle(label);
}

void SplitToggle::setIcon(std::optional<LineIcon> icon, float sizePx) {
  main.setIcon(icon, sizePx);
}

void SplitToggle::setOn(bool on) { main.setOn(on); }
void SplitToggle::setPanelOpen(bool open) { arrow.setOn(open); }

int SplitToggle::idealWidth() const {
  // The outer border on both sides, the main half's own width, the divider, then the fixed arrow
  // width.
  return 2 * kBorder + main.idealWidth() + kBorder + kArrowWidth;
}

void SplitToggle::resized() {
  auto inner = getLocalBounds().reduced(kBorder);
  // The arrow is taken from the right first, so the main half absorbs any width beyond idealWidth.
  arrow.setBounds(inner.removeFromRight(kArrowWidth));
  inner.removeFromRight(kBorder);
  main.setBounds(inner);
}

void SplitToggle::paint(juce::Graphics& g) {
  g.setColour(paletteOf(*this).card);
  g.fillRoundedRectangle(getLocalBounds().toFloat(), kControlRadius);
}

void SplitToggle::paintOverChildren(juce::Graphics& g) {
  const auto& palette = paletteOf(*this);
  g.setColour(palette.ink);
  g.drawRoundedRectangle(getLocalBounds().toFloat().reduced(kBorderWidth / 2), kControlRadius,
                         kBorderWidth);
  // The divider fills the border-wide gap that resized leaves between the halves, spanning the
  // inner height.
  g.fillRect(arrow.getX() - kBorder, kBorder, kBorder, getHeight() - 2 * kBorder);
}

}  // namespace zandiro
