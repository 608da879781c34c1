/*
 * Fills the window with a card that reports a failure: a heading, a likely cause, the Reset local
 * session button and the failure's message wrapped to the card's width. cardBounds derives the
 * card's height from fixed row heights plus the measured height of the wrapped message. resized
 * places the button and paint draws the texts by stepping down the same rows, so the two must add
 * the same heights in the same order, or the button lands on the text. The button's click runs the
 * callback passed to the constructor.
 */
#include "ui/frame/error_screen.h"

#include <algorithm>

#include "ui/frame/frame_layout.h"
#include "ui/kit/theme_look_and_feel.h"

namespace zandiro {

namespace {

constexpr int kHeadingHeight = 26;
constexpr int kExplanationHeight = 20;
constexpr int kGap = 12;
constexpr float kHeadingSize = 18;
constexpr float kExplanationSize = 14;
constexpr float kButtonTextSize = 11;
constexpr float kMessageSize = 11;
// Added between the lines of a wrapped message, in pixels.
constexpr float kMessageLeading = 2;  // between the lines of a long message
constexpr int kButtonSidePadding = 10;

// The length is passed explicitly, so the view need not end in a null character.
juce::String fromUtf8(std::string_view text) {
  return juce::String::fromUTF8(text.data(), static_cast<int>(text.size()));
}

// Filled in the text colour, with the background colour for its label.
class ResetSessionButton : public juce::Button {
 public:
  // The label also becomes the accessible title.
  ResetSessionButton() : juce::Button(fromUtf8(kResetSessionLabel)) { setTitle(getName()); }

  // Width of the upper-case label, rounded up, plus 10 pixels on each side.
  int idealWidth() const {
    return juce::roundToInt(std::ceil(
               wideLabelFont(kButtonTextSize).getStringWidthFloat(getName().toUpperCase()))) +
           2 * kButtonSidePadding;
  }

  void paintButton(juce::Graphics& g, bool highlighted, bool down) override {
    const auto& palette = paletteOf(*this);
    auto box = getLocalBounds().toFloat();
    // Pressed, the button shrinks to 98% about its centre.
    if (down) box = box.withSizeKeepingCentre(box.getWidth() * 0.98f, box.getHeight() * 0.98f);
    // Hovered, the fill drops to 92% opacity.
    g.setColour(palette.fg.colour().withMultipliedAlpha(highlighted ? 0.92f : 1.0f));
    g.fillRoundedRectangle(box, kControlRadius);
    g.setColour(palette.bg);
    g.setFont(wideLabelFont(kButtonTextSize));
    g.drawText(getName().toUpperCase(), box, juce::Justification::centred, false);
  }
};

}  // namespace

ErrorScreen::ErrorScreen(std::string message, std::function<void()> resetSession)
    : failure(std::move(message)) {
  auto button = std::make_unique<ResetSessionButton>();
  button->onClick = std::move(resetSession);
  reset = std::move(button);
  addAndMakeVisible(*reset);
  setOpaque(true);
}

juce::GlyphArrangement ErrorScreen::messageLines(float width) const {
  const auto font = monoFont(kMessageSize);
  juce::GlyphArrangement lines;
  // The width is kept at least 1, so a card narrower than its padding still yields a layout;
  // starting at the ascent puts the first line's top at 0.
  lines.addJustifiedText(font, fromUtf8(failure), 0, font.getAscent(), std::max(1.0f, width),
                         juce::Justification::left, kMessageLeading);
  return lines;
}

juce::Rectangle<int> ErrorScreen::cardBounds() const {
  const int margin = outerMargin(getWidth());
  // For example, a 400-wide window with a 16-pixel margin gives a 368-wide card and a 336-wide
  // inner column; past the column maximum the card stays 576 wide.
  const int width = std::max(0, std::min(kColumnMaxWidth, getWidth() - 2 * margin));
  const int inner = width - 2 * kCardPadding;
  const int messageHeight = juce::roundToInt(
      std::ceil(messageLines(static_cast<float>(inner)).getBoundingBox(0, -1, true).getBottom()));
  // The same rows that resized and paint step through, padding included, with the message's height
  // last.
  const int height = 2 * kCardPadding + kHeadingHeight + kGap / 2 + kExplanationHeight + kGap +
                     kControlHeight + kGap + messageHeight;
  return {(getWidth() - width) / 2, margin, width, height};
}

void ErrorScreen::resized() {
  const auto card = cardBounds().reduced(kCardPadding);
  // The button sits below the heading, half a gap, the explanation and a full gap, as in
  // cardBounds.
  const int buttonTop = card.getY() + kHeadingHeight + kGap / 2 + kExplanationHeight + kGap;
  const int buttonWidth = static_cast<ResetSessionButton&>(*reset).idealWidth();
  // On a narrow card the button is cut to the card's width rather than overflowing it.
  reset->setBounds(card.getX(), buttonTop, std::min(buttonWidth, card.getWidth()), kControlHeight);
}

void ErrorScreen::paint(juce::Graphics& g) {
  const auto& palette = paletteOf(*this);
  g.fillAll(palette.bg);

  const auto cardArea = cardBounds().toFloat();
  g.setColour(palette.card);
  // Reduced by half the border, so the stroke drawn over the fill stays inside the card.
  g.fillRoundedRectangle(cardArea.reduced(kBorderWidth / 2), kPanelRadius);
  g.setColour(palette.ink);
  g.drawRoundedRectangle(cardArea.reduced(kBorderWidth / 2), kPanelRadius, kBorderWidth);

  auto inner = cardArea.reduced(kCardPadding);
  g.setColour(palette.fg);
  g.setFont(monoFont(kHeadingSize, FontWeight::Bold));
  g.drawText(fromUtf8(kErrorHeading), inner.removeFromTop(kHeadingHeight),
             juce::Justification::centredLeft, true);
  inner.removeFromTop(kGap / 2);
  g.setColour(palette.fgSoft);
  g.setFont(monoFont(kExplanationSize));
  g.drawText(fromUtf8(kErrorExplanation), inner.removeFromTop(kExplanationHeight),
             juce::Justification::centredLeft, true);
  // The button row and its gaps are skipped here, since the button draws itself.
  inner.removeFromTop(kGap + kControlHeight + kGap);
  g.setColour(palette.fgSoft);
  // The lines are laid out from the origin, so they are moved to the inner area's top-left before
  // drawing.
  messageLines(inner.getWidth()).draw(g, juce::AffineTransform::translation(inner.getTopLeft()));
}

}  // namespace zandiro
