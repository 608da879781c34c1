/*
 * Paints a tilted copy of a dragged card from a stored CardModel, with up to two blank cards
 * stacked behind it and a count pill when more than one chord moves. The component is larger than
 * the card by kMargin on every side. placeCard shifts the component's origin by that margin, and
 * cardArea gives the card's place inside it. The rotation turns the whole image about its centre.
 */
#include "ui/timeline/drag_image.h"

#include "ui/kit/theme_look_and_feel.h"
#include "ui/timeline/card_layout.h"
#include "ui/timeline/timeline_geometry.h"
#include "ui/timeline/timeline_texts.h"

namespace zandiro {

namespace {

juce::String uiText(std::string_view view) {
  return juce::String::fromUTF8(view.data(), static_cast<int>(view.size()));
}
juce::String uiText(const std::string& value) { return juce::String::fromUTF8(value.c_str()); }

}  // namespace

DragImage::DragImage(const CardModel& model, int count) : model(model), cards(count) {
  // Neither the image nor its children take clicks, and hitTest always answers false as well.
  setInterceptsMouseClicks(false, false);
  setSize(model.width + 2 * kMargin, kCardHeight + 2 * kMargin);
  // The pivot is the image's centre, which is also the card's centre because the margin is equal
  // on every side.
  setTransform(juce::AffineTransform::rotation(juce::degreesToRadians(kTiltDegrees),
                                               getWidth() / 2.0f, getHeight() / 2.0f));
}

void DragImage::placeCard(juce::Point<int> cardTopLeft) {
  setTopLeftPosition(cardTopLeft - juce::Point<int>(kMargin, kMargin));
}

juce::Rectangle<int> DragImage::cardArea() const {
  return {kMargin, kMargin, model.width, kCardHeight};
}

void DragImage::paint(juce::Graphics& g) {
  const Palette& palette = paletteOf(*this);
  const juce::Colour colour = chordColour(model.chord, themeOf(*this));
  const auto card = cardArea().toFloat();

  // Blank cards behind, each further one 4 px lower and right and fainter.
  for (int k = std::min(3, cards) - 1; k >= 1; --k) {
    // The loop runs from furthest to nearest so nearer blanks cover further ones. It draws at most
    // two blanks whatever the count: five chords give k = 2, then 1.
    const auto behind = card.translated(float(kStackOffset * k), float(kStackOffset * k));
    // This gives opacity 0.75 for the first blank and 0.5 for the second.
    const float opacity = 1.0f - 0.25f * k;
    g.setColour(palette.card.colour().withMultipliedAlpha(opacity));
    g.fillRoundedRectangle(behind, kPanelRadius);
    g.setColour(palette.hover.colour().withMultipliedAlpha(0.5f * opacity));
    g.fillRoundedRectangle(behind, kPanelRadius);
    g.setColour(colour.withMultipliedAlpha(opacity));
    g.fillRect(behind.withHeight(kHeaderHeight));
    g.setColour(palette.ink.colour().withMultipliedAlpha(opacity));
    g.drawRoundedRectangle(behind.reduced(1), kPanelRadius, 2);
  }

  juce::DropShadow(juce::Colours::black.withAlpha(0.4f), 48, {0, 22})
      .drawForRectangle(g, card.toNearestInt());
  g.setColour(palette.card);
  g.fillRoundedRectangle(card, kPanelRadius);
  g.setColour(colour);
  g.fillRect(card.withHeight(kHeaderHeight));
  g.setColour(palette.ink);
  g.fillRect(card.getX(), card.getY() + kHeaderHeight, card.getWidth(), 1.0f);

  // The body starts below the header, its 1 px rule and the top-row gap, with 10 px side margins.
  auto body = card.reduced(10, 0).withTrimmedTop(kHeaderHeight + 1 + kTopRowGap);
  auto top = body.removeFromTop(kTopRowHeight);
  g.setColour(palette.fg);
  g.setFont(monoFont(11, FontWeight::Bold));
  const juce::String numeral =
      model.text.rest ? uiText(timeline_texts::kDash) : uiText(model.text.numeral);
  g.drawText(numeral, top, juce::Justification::centredLeft, true);
  // The numeral was already drawn across the whole top row, so the pill is painted over its right
  // end.
  if (cards > 1) {
    const juce::String pill = (juce::String(cards) + " Chords").toUpperCase();
    const juce::Font font = wideLabelFont(8);
    const float width = font.getStringWidthFloat(pill) + 10;
    const auto box = top.removeFromRight(width).withSizeKeepingCentre(width, 14);
    g.setColour(palette.controlActive);
    g.fillRoundedRectangle(box, 7);
    g.setColour(palette.controlActiveFg);
    g.setFont(font);
    g.drawText(pill, box, juce::Justification::centred, false);
  }

  // Rebuilds the audition strip's height from the layout constants: a 1 px rule, padding above and
  // below, and the text line.
  const float auditionHeight = 1 + 2 * kAuditionPadding + kAuditionTextHeight;
  auto audition = card.withTop(card.getBottom() - auditionHeight);
  // The bottom row sits kBottomRowGap above the audition strip, and the name gets all the space
  // between the top row and the bottom row.
  auto bottom = body.withBottom(audition.getY() - kBottomRowGap).removeFromBottom(kBottomRowHeight);
  auto centre = body.withBottom(bottom.getY());
  g.setFont(monoFont(24, FontWeight::Bold));
  // The name is drawn at a fixed size of 24, without the card's fit-to-width scaling.
  g.drawText(uiText(model.text.name), centre, juce::Justification::centred, false);

  g.setColour(palette.fgSoft);
  if (rulesFor(cardSizeFor(model.beats)).function) {
    g.setFont(monoFont(9));
    g.drawText(uiText(model.text.function), bottom, juce::Justification::centredLeft, true);
  }
  g.setFont(wideLabelFont(9, FontWeight::Regular));
  g.drawText(uiText(formatLength(model.beats)).toUpperCase(), bottom,
             juce::Justification::centredRight, false);

  g.setColour(palette.ink);
  g.fillRect(audition.withHeight(1));
  // A rest leaves the audition strip empty apart from its rule.
  if (!model.text.rest) {
    g.setColour(palette.fgSoft);
    g.setFont(wideLabelFont(10));
    g.drawText(uiText(timeline_texts::kAuditionIdle).toUpperCase(), audition.withTrimmedTop(1),
               juce::Justification::centred, false);
  }
  g.setColour(palette.ink);
  g.drawRoundedRectangle(card.reduced(1), kPanelRadius, 2);
}

}  // namespace zandiro
