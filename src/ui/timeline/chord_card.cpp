/*
 * Draws one chord card from its CardModel and passes every mouse gesture to its host. setModel
 * stores the model, refreshes the child parts and either jumps to a new CardStyle or begins easing
 * toward it, which advanceTransition then steps on each frame from outside. The shadow and
 * selection ring lie outside the card's bounds and are painted by the parent. For that reason
 * every change to hover, bounds, visibility or style repaints both the old area recorded in
 * paintedSurroundings and the new one. The name's shrink-to-fit scale is cached and recomputed
 * only when the name, size or width change.
 */
#include "ui/timeline/chord_card.h"

#include "ui/kit/kit_button.h"
#include "ui/kit/theme_look_and_feel.h"
#include "ui/timeline/card_surroundings.h"
#include "ui/timeline/timeline_geometry.h"
#include "ui/timeline/timeline_texts.h"

namespace zandiro {

namespace {

using namespace timeline_texts;

// The length-taking overload copes with views that are not null-terminated.
juce::String uiText(std::string_view view) {
  return juce::String::fromUTF8(view.data(), static_cast<int>(view.size()));
}
juce::String uiText(const std::string& value) { return juce::String::fromUTF8(value.c_str()); }

constexpr int kRulerWidth = 13;  // the 9 px ruler and its gap

// A small ruler: the mark of a locked length.
void drawRuler(juce::Graphics& g, juce::Rectangle<float> area, juce::Colour colour) {
  const auto box = area.withSizeKeepingCentre(9, 5);
  g.setColour(colour);
  g.drawRect(box, 1);
  for (int tick = 1; tick <= 3; ++tick) {
    // Three ticks sit at a quarter, a half and three quarters of the box; the middle one is 3 px
    // long, the others 2.
    const float x = box.getX() + box.getWidth() * tick / 4;
    g.drawLine(x, box.getY(), x, box.getY() + (tick == 2 ? 3.0f : 2.0f), 1);
  }
}

}  // namespace

// Follows the pointer over the card and every part of it.
class ChordCard::HoverWatch : public juce::MouseListener {
 public:
  explicit HoverWatch(ChordCard& card) : card(card) { card.addMouseListener(this, true); }
  ~HoverWatch() override { card.removeMouseListener(this); }
  void mouseEnter(const juce::MouseEvent&) override { card.setHovered(true); }
  // Leaving a child also raises mouseExit, so hover stays on while the pointer is still over the
  // card or any of its children.
  void mouseExit(const juce::MouseEvent&) override { card.setHovered(card.isMouseOver(true)); }

 private:
  ChordCard& card;
};

ChordCard::ChordCard(CardHost& host)
    : host(host),
      tag(*this),
      head(*this, host),
      lock(*this, host),
      audition(*this, host),
      right(*this, host, ResizeSide::Right),
      left(*this, host, ResizeSide::Left),
      hoverWatch(std::make_unique<HoverWatch>(*this)) {
  setWantsKeyboardFocus(true);
  setMouseClickGrabsKeyboardFocus(true);
  // Below the grips, whose zones it may touch.
  addChildComponent(tag);
  addAndMakeVisible(head);
  head.addChildComponent(trigger);
  addAndMakeVisible(right);
  // The left grip starts hidden; refreshParts shows it on every card but the first.
  addChildComponent(left);
  addAndMakeVisible(audition);
  addAndMakeVisible(lock);
  // this->host names the member, because plain host here is the constructor parameter, which the
  // lambda does not capture.
  trigger.onClick = [this] { this->host.menuTriggerClicked(index()); };
}

ChordCard::~ChordCard() {
  // The ring and shadow lie outside the card; its removal repaints only its bounds.
  if (auto* parent = getParentComponent(); parent != nullptr && !paintedSurroundings.isEmpty())
    parent->repaint(paintedSurroundings);
}

juce::Colour ChordCard::chordColour() const {
  return zandiro::chordColour(current.chord, themeOf(*this));
}

CardStyle ChordCard::targetStyle() const {
  return cardStyleFor(current, paletteOf(*this), chordColour());
}

void ChordCard::setModel(const CardModel& model, bool animate) {
  const bool first = !hasModel;
  // After the first model, a model that sameLook judges equal leaves everything as it is, repaints
  // included.
  if (!first && sameLook(current, model)) return;
  current = model;
  hasModel = true;
  const CardStyle target = targetStyle();
  // The first model, or a change without animation, jumps straight to the target. An animated
  // change starts a transition only when a styled value differs from the current target, and
  // otherwise keeps any transition already running.
  if (first || !animate) {
    from = to = shown = target;
    transitioning = false;
  } else if (target.fill != to.fill || target.border != to.border ||
             target.ringAlpha != to.ringAlpha || target.opacity != to.opacity ||
             target.saturation != to.saturation) {
    // Starting from the shown style rather than the old target lets an interrupted transition
    // continue from where it visibly is.
    from = shown;
    to = target;
    transitionStart = host.timers().now();
    transitioning = true;
  }
  setAlpha(shown.opacity);
  refreshParts();
  // The layout runs again because header height and parts depend on the new model's beats and
  // selection.
  resized();
  repaint();
  repaintSurroundings();
}

bool ChordCard::advanceTransition(double now) {
  if (!transitioning) return false;
  // For example, 0.075 s after the start gives 0.5; the last frame may pass a value above 1.
  const float progress = static_cast<float>((now - transitionStart) / kStyleTransitionSeconds);
  shown = CardStyle::between(from, to, progress);
  // Returns false from the first frame whose progress reaches 1, which tells the caller to stop
  // stepping.
  transitioning = progress < 1;
  setAlpha(shown.opacity);
  repaint();
  head.repaint();
  repaintSurroundings();
  return transitioning;
}

bool ChordCard::castsShadow() const {
  return isVisible() && hovered && !current.selected && !current.playing;
}

// Scaled by the card's own opacity, so a fading card's ring fades with it; a hidden card has no
// ring.
float ChordCard::ringOpacity() const { return isVisible() ? shown.ringAlpha * shown.opacity : 0; }

void ChordCard::setHovered(bool on) {
  if (hovered == on) return;
  hovered = on;
  // Hover changes the header height and the audition padding, so the parts are laid out again.
  resized();
  repaint();
  repaintSurroundings();
}

juce::Rectangle<int> ChordCard::surroundingsArea() const {
  juce::Rectangle<int> area;
  if (castsShadow()) area = hoverShadowArea(getBounds());
  if (ringOpacity() > 0) {
    const auto ring = selectionRingArea(getBounds());
    area = area.isEmpty() ? ring : area.getUnion(ring);
  }
  return area;
}

void ChordCard::repaintSurroundings() {
  const auto area = surroundingsArea();
  if (auto* parent = getParentComponent()) {
    // Where they were and where they are: a move, a fade or a change of
    // state leaves nothing behind.
    if (!paintedSurroundings.isEmpty()) parent->repaint(paintedSurroundings);
    // The new area is skipped when it equals the old one, which was just repainted.
    if (!area.isEmpty() && area != paintedSurroundings) parent->repaint(area);
  }
  // Recorded even without a parent, so the destructor and the next repaint work from the latest
  // area.
  paintedSurroundings = area;
}

void ChordCard::moved() { repaintSurroundings(); }

// Once the card is hidden, castsShadow and ringOpacity turn off, so the area empties and the old
// one is repainted away.
void ChordCard::visibilityChanged() { repaintSurroundings(); }

void ChordCard::refreshParts() {
  const bool showTrigger = current.selected && !current.playing;
  trigger.setVisible(showTrigger);
  const bool several = current.severalSelected;
  trigger.setTitle(uiText(several ? kSelectionOptions : kChordOptions));
  trigger.setTooltip(uiText(several ? kSelectionMenuTooltip : kChordMenuTooltip));
  lock.setLocked(current.locked, current.index, cardSizeFor(current.beats) == CardSize::OneBeat);
  left.setVisible(!current.first);
  tag.setVisible(current.lengthLocked);
  setTitle(uiText(current.text.name));
}

CardRects ChordCard::rects() const {
  const bool active = current.selected || hovered;
  return layoutCard(getWidth(), getHeight(), current.beats, headerHeight(current.selected, hovered),
                    auditionPadding(active));
}

void ChordCard::resized() {
  // Runs before the layout so the surroundings follow the new bounds on every resize, including
  // those triggered from setModel and setHovered.
  repaintSurroundings();
  const CardRects parts = rects();
  head.setBounds(parts.header.withHeight(parts.header.getHeight() + 1));
  trigger.setBounds(parts.menuTrigger);
  audition.setBounds(parts.audition);
  right.setBounds(parts.rightGrip);
  left.setBounds(parts.leftGrip);
  tag.setBounds(lengthArea(parts));
  const bool oneBeat = cardSizeFor(current.beats) == CardSize::OneBeat;
  lock.setBounds(
      boundsWithHitMargin(parts.lock, oneBeat ? HitArea::AboveAndBelow : HitArea::AllSides));
  refitName();
}

juce::Font ChordCard::lengthFont() const {
  return wideLabelFont(9, current.lengthLocked ? FontWeight::Bold : FontWeight::Regular);
}

juce::String ChordCard::lengthText() const {
  return uiText(lengthLabel(current.beats)).toUpperCase();
}

juce::Rectangle<int> ChordCard::lengthArea(const CardRects& parts) const {
  // The text width is rounded up plus 1 px. For example, 30.2 px gives 32, and a locked length
  // adds 13 for the ruler, giving 45.
  const int textWidth =
      static_cast<int>(std::ceil(lengthFont().getStringWidthFloat(lengthText()))) + 1;
  const int width = textWidth + (current.lengthLocked ? kRulerWidth : 0);
  // On sizes with a centred number, the box is centred in the bottom row; on others it is pushed
  // to the right edge.
  if (rulesFor(cardSizeFor(current.beats)).centredNumber)
    return parts.bottomRow.withSizeKeepingCentre(width, parts.bottomRow.getHeight());
  return parts.bottomRow.withTrimmedLeft(parts.bottomRow.getWidth() - width);
}

void ChordCard::lookAndFeelChanged() {
  // A theme change resets all three styles to the new target, so a running transition has nothing
  // left to ease.
  if (hasModel) from = to = shown = targetStyle();
  repaint();
  repaintSurroundings();
}

void ChordCard::refitName() {
  const CardSizeRules& rules = rulesFor(cardSizeFor(current.beats));
  const juce::String name = uiText(current.text.name);
  const int inner = getWidth() - 2 * rules.sideMargin;
  if (name == fittedName && rules.nameSize == fittedSize && inner == fittedWidth) return;
  fittedName = name;
  fittedSize = rules.nameSize;
  fittedWidth = inner;
  // Reset before the early return, so a card without a name, or with no inner room, draws at scale
  // 1.
  fittedScale = 1;
  if (!rules.name || inner <= 0) return;
  const float natural = monoFont(rules.nameSize, FontWeight::Bold).getStringWidthFloat(name);
  // The scale only ever shrinks: for example, 100 px of room for a 125 px name gives 0.8, while a
  // name that fits keeps 1.
  if (natural > inner) fittedScale = inner / natural;
}

void ChordCard::paint(juce::Graphics& g) {
  const Palette& palette = paletteOf(*this);
  const float saturation = shown.saturation;
  const auto tint = [saturation](juce::Colour colour) {
    return withSaturation(colour, saturation);
  };
  const auto bounds = getLocalBounds().toFloat();
  const CardRects parts = rects();
  const CardSizeRules& rules = rulesFor(cardSizeFor(current.beats));

  g.setColour(tint(shown.fill));
  g.fillRoundedRectangle(bounds, kPanelRadius);
  if (current.playing) {
    // Clamped so a step past the card's length fills it fully. For example, step 3 of 4 beats
    // fills 75% and puts the 2 px playhead at 3 × kBeatWidth, centred by the -1.
    const double reached = std::min<double>(current.beats, current.playingStep);
    const float fraction = static_cast<float>(reached / current.beats);
    g.setColour(tint(chordColour()).withAlpha(kProgressFillStrength));
    g.fillRect(bounds.withWidth(bounds.getWidth() * fraction));
    g.setColour(palette.controlActive.colour().withAlpha(kPlayheadOpacity));
    g.fillRect(static_cast<float>(reached * kBeatWidth) - 1, 0.0f, 2.0f, bounds.getHeight());
  }

  const CardText& words = current.text;
  // On sizes with a centred number a rest shows a dash instead of its number; the numbers shown
  // start from 1.
  const juce::String number =
      words.rest && rules.centredNumber ? uiText(kDash) : juce::String(current.index + 1);
  // Top row.
  if (rules.centredNumber) {
    g.setColour(tint(palette.fg));
    g.setFont(monoFont(11, FontWeight::Bold));
    g.drawText(number, parts.topRow, juce::Justification::centred, false);
  } else {
    auto row = parts.topRow.withTrimmedRight(kLockSize + 4);
    g.setColour(tint(palette.fgSoft));
    g.setFont(wideLabelFont(9));
    // The number box is its text width rounded up plus 6 px; the numeral takes what remains of the
    // row.
    const int numberWidth =
        static_cast<int>(std::ceil(g.getCurrentFont().getStringWidthFloat(number))) + 6;
    g.drawText(number, row.removeFromLeft(numberWidth), juce::Justification::centredLeft, false);
    if (rules.numeral && !words.rest) {
      g.setColour(tint(palette.fg));
      g.setFont(monoFont(11, FontWeight::Bold));
      g.drawText(uiText(words.numeral), row, juce::Justification::centredLeft, true);
    }
  }

  // Centre: the name, scaled down to fit, and the approximation mark.
  if (rules.name) {
    const juce::Font font = monoFont(rules.nameSize, FontWeight::Bold);
    const float lineHeight = font.getHeight() * fittedScale;
    const float approxHeight = words.approximate ? 12.0f : 0.0f;
    const auto centre = parts.centre.toFloat();
    // The name line and the 12 px approx line are centred together as one block.
    const float top = centre.getCentreY() - (lineHeight + approxHeight) / 2;
    g.setColour(tint(palette.fg));
    {
      juce::Graphics::ScopedSaveState saved(g);
      const juce::Rectangle<float> line(centre.getX(), top, centre.getWidth(), lineHeight);
      // Scaling about the line's centre shrinks the name in place. The text box is widened by
      // 1/fittedScale so that, once scaled, it spans the line's width.
      g.addTransform(juce::AffineTransform::scale(fittedScale, fittedScale, line.getCentreX(),
                                                  line.getCentreY()));
      g.setFont(font);
      g.drawText(fittedName,
                 line.withSizeKeepingCentre(line.getWidth() / fittedScale, font.getHeight()),
                 juce::Justification::centred, false);
    }
    if (words.approximate) {
      g.setColour(tint(palette.fgSoft));
      g.setFont(monoFont(10).italicised());
      g.drawText(uiText(kApprox),
                 juce::Rectangle<float>(centre.getX(), top + lineHeight, centre.getWidth(), 12),
                 juce::Justification::centred, false);
    }
  }

  // Bottom row: the function on the left from four beats, the length on the right.
  auto lengthBox = lengthArea(parts);
  const juce::Colour lengthColour = tint(current.lengthLocked ? palette.fg : palette.fgSoft);
  if (current.lengthLocked)
    drawRuler(g, lengthBox.removeFromLeft(kRulerWidth).toFloat(), lengthColour);
  g.setFont(lengthFont());
  g.setColour(lengthColour);
  g.drawText(lengthText(), lengthBox, juce::Justification::centredRight, false);
  if (rules.function) {
    // The function's box ends where the length box begins. lengthArea is called again because
    // lengthBox was trimmed for the ruler.
    auto functionBox = parts.bottomRow.withRight(lengthArea(parts).getX());
    g.setColour(tint(palette.fgSoft));
    g.setFont(monoFont(9));
    g.drawText(uiText(words.function), functionBox, juce::Justification::centredLeft, true);
  }

  g.setColour(tint(shown.border));
  g.drawRoundedRectangle(bounds.reduced(0.5f), kPanelRadius, kBorderWidth);
}

// Each event carries the current model's index, so the host sees the card's position at the time
// of the event.
void ChordCard::mouseDown(const juce::MouseEvent& event) { host.cardPressed(index(), event); }
void ChordCard::mouseDrag(const juce::MouseEvent& event) { host.cardDragged(index(), event); }
void ChordCard::mouseUp(const juce::MouseEvent& event) { host.cardReleased(index(), event); }
void ChordCard::mouseDoubleClick(const juce::MouseEvent& event) {
  host.cardDoubleClicked(index(), event.mods);
}

}  // namespace zandiro
