/*
 * Builds a stepper from two IconButtons that forward clicks to onDecrement and onIncrement. The
 * middle shows either painted value text or a component owned by the caller, placed in
 * valueBounds. paint draws the background and the text, and paintOverChildren draws the border
 * last, so the square-cornered buttons do not cover it.
 */
#include "ui/kit/stepper.h"

#include "ui/kit/theme_look_and_feel.h"

namespace zandiro {

namespace {

constexpr ButtonLook kStepLook{
    .restText = &Palette::fg, .hoverFill = &Palette::hover, .hoverText = &Palette::fg};
constexpr float kSignSize = 12;
constexpr int kBorder = static_cast<int>(kBorderWidth);

}  // namespace

Stepper::Stepper() : minus(LineIcon::Minus, "Decrease"), plus(LineIcon::Plus, "Increase") {
  for (auto* button : {&minus, &plus}) {
    button->setLook(kStepLook);
    // Each button's own icon is set again at the smaller sign size.
    button->setIcon(button->icon(), kSignSize);
    button->setCornerRadius(0);
    button->setDisabledOpacity(kDisabledButtonOpacity);
    button->setWantsKeyboardFocus(false);
    addAndMakeVisible(*button);
  }
  minus.onClick = [this] {
    if (onDecrement) onDecrement();
  };
  plus.onClick = [this] {
    if (onIncrement) onIncrement();
  };
  // A default size, so the stepper has bounds before any parent sizes it.
  setSize(kDefaultWidth, kControlHeight);
}

void Stepper::setValueText(juce::String text) {
  // Unchanged text skips the title update and the repaint.
  if (text == value) return;
  value = std::move(text);
  setTitle(value);
  repaint();
}

void Stepper::setValueComponent(juce::Component* component) {
  // The previous component is detached only while it is still this stepper's child; the safe
  // pointer is null once that component has been deleted.
  if (valueComponent != nullptr && valueComponent->getParentComponent() == this)
    removeChildComponent(valueComponent);
  valueComponent = component;
  // Passing null brings back the painted value text.
  if (component != nullptr) addAndMakeVisible(*component);
  resized();
}

juce::Rectangle<int> Stepper::valueBounds() const {
  return getLocalBounds()
      .reduced(kBorder)
      .withTrimmedLeft(kButtonWidth)
      .withTrimmedRight(kButtonWidth);
}

void Stepper::resized() {
  auto inner = getLocalBounds().reduced(kBorder);
  minus.setBounds(inner.removeFromLeft(kButtonWidth));
  plus.setBounds(inner.removeFromRight(kButtonWidth));
  // The value component gets exactly the area between the buttons, the same area the text is drawn
  // in.
  if (valueComponent != nullptr) valueComponent->setBounds(valueBounds());
}

void Stepper::paint(juce::Graphics& g) {
  const auto& palette = paletteOf(*this);
  g.setColour(palette.card);
  g.fillRoundedRectangle(getLocalBounds().toFloat(), kControlRadius);
  // The text is painted only when there is no value component, so the two never overlap.
  if (valueComponent == nullptr && value.isNotEmpty()) {
    g.setColour(palette.fg);
    g.setFont(monoFont(kValueTextSize, FontWeight::Bold));
    g.drawText(value, valueBounds(), juce::Justification::centred, true);
  }
}

void Stepper::paintOverChildren(juce::Graphics& g) {
  g.setColour(paletteOf(*this).ink);
  g.drawRoundedRectangle(getLocalBounds().toFloat().reduced(kBorderWidth / 2), kControlRadius,
                         kBorderWidth);
}

}  // namespace zandiro
