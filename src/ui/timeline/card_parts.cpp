/*
 * Implements the interactive pieces laid on a chord card: the coloured header, the menu trigger,
 * the lock, the audition strip, the length tag and the resize grips. Each takes its look from the
 * card (model, chord colour, saturation) and reports presses to the CardHost. The header, lock and
 * strip first pass their presses, drags and releases to the host's part handlers. When the host
 * takes one of these, or the pointer leaves, their own long press or sound is cancelled. Long
 * presses use timers from the host, and a tap acts only when release() returns true.
 */
#include "ui/timeline/card_parts.h"

#include "ui/kit/kit_button.h"
#include "ui/kit/line_icons.h"
#include "ui/kit/theme_look_and_feel.h"
#include "ui/timeline/chord_card.h"
#include "ui/timeline/timeline_texts.h"
#include "ui/tooltip/tooltip_text.h"

namespace zandiro {

namespace {

using namespace timeline_texts;

juce::String uiText(std::string_view view) {
  // Uses the view's size rather than a terminator, so the view need not be null-terminated.
  return juce::String::fromUTF8(view.data(), int(view.size()));
}

// While a button is held the pointer's leaving is only seen in the drags.
bool leftWhileHeld(juce::Component& control, const juce::MouseEvent& event) {
  // The pointer is converted into the control's coordinates, and anywhere outside its local bounds
  // counts as having left.
  return !control.getLocalBounds().contains(event.getEventRelativeTo(&control).getPosition());
}

juce::Colour scaledBrightness(juce::Colour colour, float factor) {
  // Each colour channel is multiplied and clamped to 0..255, while alpha is kept. For example, 240
  // × 1.12 = 268.8 becomes 255.
  const auto channel = [factor](juce::uint8 value) {
    return static_cast<juce::uint8>(juce::jlimit(0.0f, 255.0f, value * factor));
  };
  return juce::Colour(channel(colour.getRed()), channel(colour.getGreen()),
                      channel(colour.getBlue()), colour.getAlpha());
}

}  // namespace

// Header ----------------------------------------------------------------------

CardHeader::CardHeader(ChordCard& card, CardHost& host)
    : card(card), host(host), longPress(host.timers()) {
  setTooltip(uiText(kHeaderTooltip));
}

void CardHeader::paint(juce::Graphics& g) {
  const Palette& palette = paletteOf(*this);
  juce::Colour fill = card.chordColour();
  // A press darkens the chord colour. Hover brightens it, more strongly in the dark theme.
  if (isMouseButtonDown())
    fill = scaledBrightness(fill, kPressedBrightness);
  else if (isMouseOver(true))
    fill = scaledBrightness(
        fill, themeOf(*this) == Theme::Dark ? kDarkHoverBrightness : kLightHoverBrightness);
  // The card's saturation is applied to the fill and the line, so the header dims along with the
  // rest of the card.
  const float saturation = card.saturation();
  g.setColour(withSaturation(fill, saturation));
  // The bottom pixel is left out of the fill for the 1 px ink line drawn next.
  g.fillRect(getLocalBounds().withTrimmedBottom(1));
  g.setColour(withSaturation(palette.ink, saturation));
  g.fillRect(0, getHeight() - 1, getWidth(), 1);
}

void CardHeader::mouseExit(const juce::MouseEvent&) {
  longPress.cancel();
  repaint();
}

void CardHeader::mouseDown(const juce::MouseEvent& event) {
  // With a card menu open the press only closes it; the dismissal takes the click.
  pressIgnored = host.cardMenuIsOpen() || event.mods.isPopupMenu();
  repaint();
  if (pressIgnored) return;
  longPress.press([this] { host.selectAllCards(); });
  host.partPressed(card.index(), event);
}

void CardHeader::mouseDrag(const juce::MouseEvent& event) {
  if (pressIgnored) return;
  // A drag the host takes over, or leaving the header, cancels the pending select-all.
  if (host.partDragged(card.index(), event) || leftWhileHeld(*this, event)) longPress.cancel();
}

void CardHeader::mouseUp(const juce::MouseEvent& event) {
  repaint();
  // When the host claims the release, no tap is reported.
  if (pressIgnored || host.partReleased(event)) {
    longPress.cancel();
    return;
  }
  // A tap toggles this card's selection only if release() returns true.
  if (longPress.release()) host.headerTapped(card.index());
}

void CardHeader::mouseDoubleClick(const juce::MouseEvent&) {
  if (!pressIgnored) host.selectAllCards();
}

// Menu trigger ----------------------------------------------------------------

CardMenuTrigger::CardMenuTrigger() : juce::Button(uiText(kChordOptions)) {
  setTitle(uiText(kChordOptions));
  setTooltip(uiText(kChordMenuTooltip));
}

void CardMenuTrigger::paintButton(juce::Graphics& g, bool highlighted, bool down) {
  const Palette& palette = paletteOf(*this);
  const auto area = getLocalBounds().toFloat();
  if (highlighted || down) {
    // The backdrop is stronger while pressed (0.2 alpha) than while hovered (0.12).
    g.setColour(palette.iconOnChord.colour().withAlpha(down ? 0.2f : 0.12f));
    g.fillRoundedRectangle(area, kControlRadius);
  }
  // The dots stand one above the other.
  juce::Graphics::ScopedSaveState saved(g);
  // A quarter turn about the centre; the saved state restores the transform once the icon is
  // drawn.
  g.addTransform(juce::AffineTransform::rotation(juce::MathConstants<float>::halfPi,
                                                 area.getCentreX(), area.getCentreY()));
  drawLineIcon(g, LineIcon::More, area, 15, palette.iconOnChord);
}

// Lock ------------------------------------------------------------------------

LockToggle::LockToggle(ChordCard& card, CardHost& host)
    : card(card), host(host), longPress(host.timers()) {
  // This first call sets the title and tooltip; the change check passes because the title does not
  // yet match.
  setLocked(false, 0, false);
}

void LockToggle::setLocked(bool locked, int index, bool oneBeat) {
  // Name and tooltip both say what a press would do.
  const juce::String name =
      juce::String(locked ? "Unlock" : "Lock") + " chord " + juce::String(index + 1);
  const juce::String tip =
      uiText(tooltipWithShortcut(locked ? kUnlockTooltip : kLockTooltip, kLockShortcut));
  // Skips work when nothing changed. Comparing the title also catches a change of index alone.
  if (locked == isLocked && oneBeat == aboveAndBelowOnly && getTitle() == name) return;
  isLocked = locked;
  aboveAndBelowOnly = oneBeat;
  setTitle(name);
  setTooltip(tip);
  repaint();
}

juce::Rectangle<int> LockToggle::drawnBounds() const {
  // On one-beat cards, the drawn box is limited to the above-and-below hit area.
  return drawnArea(getLocalBounds(),
                   aboveAndBelowOnly ? HitArea::AboveAndBelow : HitArea::AllSides);
}

void LockToggle::paint(juce::Graphics& g) {
  const Palette& palette = paletteOf(*this);
  const float saturation = card.saturation();
  const auto box = drawnBounds().toFloat();
  // A locked card draws a filled active box. An unlocked card draws only the icon, at 70% alpha
  // unless hovered.
  if (isLocked) {
    g.setColour(withSaturation(palette.controlActive, saturation));
    g.fillRoundedRectangle(box, kControlRadius);
    drawLineIcon(g, LineIcon::Lock, box, 12, palette.controlActiveFg);
    return;
  }
  const bool hovered = isMouseOver();
  if (hovered) {
    g.setColour(palette.hover);
    g.fillRoundedRectangle(box, kControlRadius);
  }
  drawLineIcon(g, LineIcon::Unlock, box, 12,
               palette.fgSoft.colour().withMultipliedAlpha(hovered ? 1.0f : 0.7f));
}

void LockToggle::mouseExit(const juce::MouseEvent&) {
  longPress.cancel();
  repaint();
}

void LockToggle::mouseDown(const juce::MouseEvent& event) {
  if (event.mods.isPopupMenu()) return;
  const int index = card.index();
  // The index is read at press time and captured, so the long press acts on the card that was
  // pressed.
  longPress.press([this, index] { host.lockHeld(index); });
  host.partPressed(index, event);
}

void LockToggle::mouseDrag(const juce::MouseEvent& event) {
  if (host.partDragged(card.index(), event) || leftWhileHeld(*this, event)) longPress.cancel();
}

void LockToggle::mouseUp(const juce::MouseEvent& event) {
  if (host.partReleased(event)) {
    longPress.cancel();
    return;
  }
  if (longPress.release()) host.lockTapped(card.index());
}

// A double-click applies the long-press action at once.
void LockToggle::mouseDoubleClick(const juce::MouseEvent&) { host.lockHeld(card.index()); }

// Audition --------------------------------------------------------------------

AuditionStrip::AuditionStrip(ChordCard& card, CardHost& host) : card(card), host(host) {
  setTitle(uiText(kAuditionName));
  setTooltip(uiText(tooltipWithShortcut(kAuditionTooltip, kAuditionShortcut)));
}

juce::String AuditionStrip::shownText() const {
  const CardModel& model = card.model();
  // The strip reads as sounding whether the pointer holds it or MIDI input does.
  const bool sounding = held || model.midiTriggered;
  // Short labels follow the size rules for the shown beats, so the text can switch while a resize
  // preview is held.
  const bool shortText = rulesFor(cardSizeFor(model.beats)).shortAudition;
  if (sounding) return uiText(shortText ? kAuditionPlayingShort : kAuditionPlaying).toUpperCase();
  return uiText(shortText ? kAuditionIdleShort : kAuditionIdle).toUpperCase();
}

void AuditionStrip::paint(juce::Graphics& g) {
  const Palette& palette = paletteOf(*this);
  const float saturation = card.saturation();
  const bool rest = card.model().text.rest;
  const bool hovered = !rest && isMouseOver();
  if (hovered) {
    g.setColour(palette.hover);
    // The hover fill skips the top pixel, which holds the ink line.
    g.fillRect(getLocalBounds().withTrimmedTop(1));
  }
  g.setColour(withSaturation(palette.ink, saturation));
  g.fillRect(0, 0, getWidth(), 1);
  if (rest) return;  // the strip keeps its height so rests line up with chords
  g.setColour(hovered ? palette.fg : palette.fgSoft);
  g.setFont(wideLabelFont(10));
  g.drawText(shownText(), getLocalBounds().withTrimmedTop(1), juce::Justification::centred, false);
}

void AuditionStrip::mouseDown(const juce::MouseEvent& event) {
  if (event.mods.isPopupMenu()) return;
  // The host still sees presses on a rest's strip; only the audition is skipped.
  host.partPressed(card.index(), event);
  if (card.model().text.rest) return;  // a rest's strip sounds nothing
  held = true;
  host.auditionStarted(card.index());
  repaint();
}

void AuditionStrip::mouseDrag(const juce::MouseEvent& event) {
  if (host.partDragged(card.index(), event) || leftWhileHeld(*this, event)) release();
}

void AuditionStrip::mouseUp(const juce::MouseEvent& event) {
  // The sound stops whether or not the host claims the release.
  host.partReleased(event);
  release();
}

void AuditionStrip::mouseExit(const juce::MouseEvent&) {
  release();
  repaint();
}

void AuditionStrip::release() {
  // The guard makes auditionStopped follow each auditionStarted exactly once.
  if (!held) return;
  held = false;
  host.auditionStopped(card.index());
  repaint();
}

// Length tag ------------------------------------------------------------------

LengthTag::LengthTag(ChordCard& card) : card(card) { setTooltip(uiText(kLengthLockedTooltip)); }

void LengthTag::mouseDown(const juce::MouseEvent& event) {
  // Events are converted into the card's coordinates, so the card handles them as presses on
  // itself.
  card.mouseDown(event.getEventRelativeTo(&card));
}
void LengthTag::mouseDrag(const juce::MouseEvent& event) {
  card.mouseDrag(event.getEventRelativeTo(&card));
}
void LengthTag::mouseUp(const juce::MouseEvent& event) {
  card.mouseUp(event.getEventRelativeTo(&card));
}
void LengthTag::mouseDoubleClick(const juce::MouseEvent& event) {
  card.mouseDoubleClick(event.getEventRelativeTo(&card));
}

// Resize grips ----------------------------------------------------------------

ResizeGrip::ResizeGrip(ChordCard& card, CardHost& host, ResizeSide side)
    : card(card), host(host), edge(side) {
  const bool isRight = side == ResizeSide::Right;
  setTitle(uiText(isRight ? kResizeRightName : kResizeLeftName));
  setTooltip(uiText(isRight ? kResizeRightTooltip : kResizeLeftTooltip));
  setMouseCursor(juce::MouseCursor::LeftRightResizeCursor);
}

void ResizeGrip::paint(juce::Graphics& g) {
  const CardModel& model = card.model();
  const bool hovered = isMouseOver() || holding;
  // Selected cards show grips at 0.6 alpha, or 1 when hovered; other cards at 0.3, or 0.6. Grips
  // of cards in a held resize are always fully opaque.
  float alpha = model.selected ? (hovered ? 1.0f : 0.6f) : (hovered ? 0.6f : 0.3f);
  if (model.inResize) alpha = 1;
  const auto bar = getLocalBounds().toFloat().withSizeKeepingCentre(kGripBarWidth, kGripBarHeight);
  g.setColour(paletteOf(*this).fgSoft.colour().withMultipliedAlpha(alpha));
  g.fillRoundedRectangle(bar, kGripBarWidth / 2);
}

void ResizeGrip::mouseDown(const juce::MouseEvent& event) {
  if (event.mods.isPopupMenu()) return;
  // Screen coordinates keep the delta steady while the card moves or resizes under the pointer.
  startScreenX = event.getScreenPosition().x;
  holding = true;
  host.resizeStarted(card.index(), edge);
}

void ResizeGrip::mouseDrag(const juce::MouseEvent& event) {
  // Reports the offset from the press, in pixels. For example, a press at x 500 dragged to x 540
  // reports 40.
  if (holding) host.resizeMoved(event.getScreenPosition().x - startScreenX);
}

void ResizeGrip::mouseUp(const juce::MouseEvent& event) {
  // Releases without a held press, such as after a popup-menu press, are ignored.
  if (!holding) return;
  holding = false;
  host.resizeEnded(event.getScreenPosition().x - startScreenX);
  repaint();
}

}  // namespace zandiro
