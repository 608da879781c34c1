/*
 * Builds the header's volume box: a mute button beside a LevelStrip of bars, plus a floating
 * VolumeChip that shows the value during a drag. Strip input goes through apply to onVolumeChange,
 * which writes the store and sets the SoundEngine's master volume. The store subscription then
 * runs showStore, which pushes volume and mute back into the strip and refreshes the chip. Muting
 * saves the current volume as preMuteVolume and sends kMutedLevelDb to the engine, and unmuting
 * restores the saved value. While muted, the strip ignores pointer, wheel, key and assistive value
 * input.
 */
#include "ui/header/volume_control.h"

#include "state/commands.h"
#include "ui/header/transport_texts.h"
#include "ui/header/ui_string.h"
#include "ui/header/volume_bars.h"
#include "ui/kit/floating_layers.h"
#include "ui/kit/theme_look_and_feel.h"

namespace zandiro {

namespace {

// With no rest fill or border only the icon shows. The muted look below keeps the danger colour on
// hover too.
constexpr ButtonLook kSpeakerLook{
    .restFill = nullptr,
    .restText = &Palette::fgSoft,
    .border = nullptr,
    .hoverFill = &Palette::hover,
    .hoverText = &Palette::fg,
};

constexpr ButtonLook kMutedSpeakerLook{
    .restFill = nullptr,
    .restText = &Palette::danger,
    .border = nullptr,
    .hoverFill = &Palette::hover,
    .hoverText = &Palette::danger,
};

// The strip as assistive technology sees it: a slider from -40 to 6 dB.
class LevelStripValue : public juce::AccessibilityValueInterface {
 public:
  explicit LevelStripValue(LevelStrip& strip) : strip(strip) {}

  bool isReadOnly() const override { return strip.isMuted(); }
  double getCurrentValue() const override { return strip.volume(); }
  juce::String getCurrentValueAsString() const override {
    return strip.isMuted() ? uiString(kMutedValueText) : uiString(volumeText(strip.volume()));
  }
  // Assistive values are rounded and clamped by a zero-step steppedVolume before apply; for
  // example, 7.6 becomes 6.
  void setValue(double value) override { strip.apply(steppedVolume(value, 0)); }
  void setValueAsString(const juce::String& text) override { setValue(text.getDoubleValue()); }
  AccessibleValueRange getRange() const override {
    // A step of 1 matches the whole-decibel steps of keys and wheel.
    return {{static_cast<double>(kVolumeMinDb), static_cast<double>(kVolumeMaxDb)}, 1};
  }

 private:
  LevelStrip& strip;
};

}  // namespace

// Ignoring clicks keeps the floating chip from taking pointer events from the components beneath
// it.
VolumeChip::VolumeChip() { setInterceptsMouseClicks(false, false); }

void VolumeChip::setText(juce::String text) {
  shown = std::move(text);
  repaint();
}

int VolumeChip::idealWidth() const {
  return juce::roundToInt(monoFont(kTextSize, FontWeight::Bold).getStringWidthFloat(shown)) +
         2 * kSidePadding + 2;
}

void VolumeChip::paint(juce::Graphics& g) {
  const auto& palette = paletteOf(*this);
  const auto box = getLocalBounds().toFloat().reduced(kBorderWidth / 2);
  g.setColour(palette.card);
  g.fillRoundedRectangle(box, kControlRadius);
  g.setColour(palette.ink);
  g.drawRoundedRectangle(box, kControlRadius, kBorderWidth);
  g.setColour(palette.fg);
  g.setFont(monoFont(kTextSize, FontWeight::Bold));
  g.drawText(shown, getLocalBounds(), juce::Justification::centred, false);
}

LevelStrip::LevelStrip() {
  setTitle(uiString(kVolumeName));
  setTooltip(uiString(kVolumeTooltip));
  setWantsKeyboardFocus(true);
}

void LevelStrip::show(double volumeDb, bool isMuted) {
  // An unchanged volume and mute state returns early, so store updates that touch neither cause no
  // repaint or accessibility event.
  if (volumeDb == level && isMuted == muted) return;
  level = volumeDb;
  if (isMuted != muted) {
    muted = isMuted;
    // Muting during a drag ends it, so later mouseDrag calls do nothing. A muted strip also stops
    // taking focus and gives away any focus it holds.
    dragging = dragging && !muted;
    setAlpha(muted ? kMutedOpacity : 1.0f);
    setWantsKeyboardFocus(!muted);
    if (muted && hasKeyboardFocus(false)) giveAwayKeyboardFocus();
  }
  repaint();
  if (auto* handler = getAccessibilityHandler())
    handler->notifyAccessibilityEvent(juce::AccessibilityEvent::valueChanged);
}

void LevelStrip::apply(int volumeDb) {
  if (muted) return;
  // Rounds and clamps again for callers that pass raw values. onVolumeChange fires even when the
  // value is unchanged, for example when a drag moves within one decibel.
  const int next = steppedVolume(volumeDb, 0);
  if (next != level) {
    level = next;
    repaint();
  }
  if (onVolumeChange) onVolumeChange(next);
}

void LevelStrip::applyAt(float x) {
  // A zero width is treated as the left edge to avoid dividing by zero. For example, x = 32 on a
  // 64 px strip gives 0.5, which maps to -40 + 23 = -17 dB.
  apply(volumeAtFraction(getWidth() > 0 ? x / static_cast<float>(getWidth()) : 0.0));
  // Fires on every pointer apply, so the chip tracks the value while dragging.
  if (onDragChanged) onDragChanged();
}

void LevelStrip::paint(juce::Graphics& g) {
  const auto& palette = paletteOf(*this);
  g.setColour(palette.bg2);
  g.fillRect(getLocalBounds());
  const int lit = litVolumeBars(level, muted);
  const int barsWidth = kVolumeBarCount * kBarWidth + (kVolumeBarCount - 1) * kBarGap;
  // At 64 px wide, nine 3 px bars with 2 px gaps take 43 px, leaving a left margin of (64 - 43) /
  // 2 = 10.
  const int left = (getWidth() - barsWidth) / 2;
  const int top = (getHeight() - kBarHeight) / 2;
  for (int bar = 0; bar < kVolumeBarCount; ++bar) {
    g.setColour(bar < lit ? palette.controlActive.colour()
                          : palette.line.colour().withAlpha(kUnlitBarOpacity));
    g.fillRect(left + bar * (kBarWidth + kBarGap), top, kBarWidth, kBarHeight);
  }
}

void LevelStrip::mouseDown(const juce::MouseEvent& event) {
  if (muted) return;
  dragging = true;
  applyAt(event.position.x);
}

void LevelStrip::mouseDrag(const juce::MouseEvent& event) {
  // Only a drag that mouseDown started, which requires the strip to be unmuted, keeps applying.
  if (dragging) applyAt(event.position.x);
}

void LevelStrip::mouseUp(const juce::MouseEvent&) {
  if (!dragging) return;
  dragging = false;
  if (onDragChanged) onDragChanged();
}

// Resets to 0 dB, and apply ignores it while muted.
void LevelStrip::mouseDoubleClick(const juce::MouseEvent&) { apply(0); }

void LevelStrip::mouseWheelMove(const juce::MouseEvent&, const juce::MouseWheelDetails& wheel) {
  // A reversed wheel is flipped so upward always raises the volume. Any non-zero delta moves
  // exactly 1 dB, whatever its size.
  const float delta = wheel.isReversed ? -wheel.deltaY : wheel.deltaY;
  if (muted || delta == 0) return;
  apply(steppedVolume(level, delta > 0 ? 1 : -1));
}

bool LevelStrip::keyPressed(const juce::KeyPress& key) {
  // Returning false, here and for unhandled keys, lets the key reach other handlers.
  if (muted) return false;
  const int code = key.getKeyCode();
  if (code == juce::KeyPress::rightKey || code == juce::KeyPress::upKey)
    apply(steppedVolume(level, 1));
  else if (code == juce::KeyPress::leftKey || code == juce::KeyPress::downKey)
    apply(steppedVolume(level, -1));
  else if (code == juce::KeyPress::homeKey)
    apply(kVolumeMinDb);
  else if (code == juce::KeyPress::endKey)
    apply(kVolumeMaxDb);
  else
    return false;
  return true;
}

std::unique_ptr<juce::AccessibilityHandler> LevelStrip::createAccessibilityHandler() {
  return std::make_unique<juce::AccessibilityHandler>(
      *this, juce::AccessibilityRole::slider, juce::AccessibilityActions{},
      juce::AccessibilityHandler::Interfaces{std::make_unique<LevelStripValue>(*this)});
}

VolumeControl::VolumeControl(Store& store, SoundEngine& engine)
    : store(store), engine(engine), mute(juce::String()) {
  mute.setIcon(LineIcon::Speaker, kSpeakerIconSize);
  mute.setLook(kSpeakerLook);
  mute.setCornerRadius(0);
  mute.setTitle(uiString(kMuteName));
  mute.onClick = [this] { toggleMute(); };
  addAndMakeVisible(mute);
  addAndMakeVisible(levels);
  levels.onVolumeChange = [this](int db) {
    // this-> is required because an unqualified store or engine would name the constructor
    // parameters, which the lambda does not capture.
    this->store.setVolume(db);
    // Heard at once, not only at the next session restore.
    this->engine.setMasterVolume(db);
  };
  levels.onDragChanged = [this] { showChip(); };
  // Shows the current state before subscribing, so the controls are correct before the first
  // notification.
  showStore();
  subscription = store.subscribe([this] { showStore(); });
}

// Unsubscribes so the store can no longer call showStore on a destroyed control.
VolumeControl::~VolumeControl() { subscription.unsubscribe(); }

void VolumeControl::toggleMute() {
  const WorkbenchState& state = store.state();
  if (state.isMuted) {
    // The saved volume is copied before the setters run, because state refers to the store's live
    // state.
    const double restored = state.preMuteVolume;
    store.setIsMuted(false);
    store.setVolume(restored);
    engine.setMasterVolume(restored);
  } else {
    // The volume is saved before muting. Muting leaves the stored volume unchanged and only sends
    // kMutedLevelDb to the engine.
    store.setPreMuteVolume(state.volume);
    store.setIsMuted(true);
    engine.setMasterVolume(kMutedLevelDb);
  }
}

int VolumeControl::idealWidth() const {
  // The width is a border on each side, the mute button, the 1 px divider drawn in
  // paintOverChildren, and the strip's fixed width.
  return 2 * static_cast<int>(kBorderWidth) + kMuteWidth + 1 + LevelStrip::kWidth;
}

void VolumeControl::showStore() {
  const WorkbenchState& state = store.state();
  mute.setIcon(state.isMuted ? LineIcon::SpeakerMuted : LineIcon::Speaker, kSpeakerIconSize);
  mute.setLook(state.isMuted ? kMutedSpeakerLook : kSpeakerLook);
  mute.setTooltip(uiTooltip(state.isMuted ? kUnmuteTooltip : kMuteTooltip, kMuteShortcut));
  levels.show(state.volume, state.isMuted);
  showChip();
}

void VolumeControl::showChip() {
  if (!levels.isDragging()) {
    dragChip.setVisible(false);
    return;
  }
  dragChip.setText(uiString(volumeText(levels.volume())));
  // On first use the chip joins the floating Menus layer, so it can draw above neighbouring
  // components instead of being clipped to this box.
  if (dragChip.getParentComponent() == nullptr)
    addToFloatingLayer(*this, dragChip, FloatingLayer::Menus);
  auto* top = dragChip.getParentComponent();
  // Strip bounds are converted into the layer's coordinates. The chip is then centred over the
  // strip, kChipGap above it; for example, a strip centred at x 100 and a 40 px chip give x 80.
  const auto strip = top->getLocalArea(this, levels.getBounds());
  const int width = dragChip.idealWidth();
  dragChip.setBounds(strip.getCentreX() - width / 2, strip.getY() - kChipGap - VolumeChip::kHeight,
                     width, VolumeChip::kHeight);
  dragChip.setVisible(true);
  dragChip.toFront(false);
}

void VolumeControl::paint(juce::Graphics& g) {
  const auto& palette = paletteOf(*this);
  const auto box = getLocalBounds().toFloat();
  g.setColour(palette.card);
  g.fillRoundedRectangle(box, kControlRadius);
}

void VolumeControl::paintOverChildren(juce::Graphics& g) {
  const auto& palette = paletteOf(*this);
  g.setColour(palette.line);
  // A 1 px divider fills the gap that resized leaves right of the mute button.
  g.fillRect(juce::Rectangle<int>(1, getHeight() - 2).withPosition(mute.getRight(), 1));
  g.setColour(palette.ink);
  // The border is drawn over the children so the strip's bg2 fill cannot cover it.
  g.drawRoundedRectangle(getLocalBounds().toFloat().reduced(kBorderWidth / 2), kControlRadius,
                         kBorderWidth);
}

void VolumeControl::resized() {
  // Insetting by the border width keeps children off the border stroke drawn over them.
  auto inner = getLocalBounds().reduced(static_cast<int>(kBorderWidth));
  mute.setBounds(inner.removeFromLeft(kMuteWidth));
  inner.removeFromLeft(1);
  levels.setBounds(inner);
}

}  // namespace zandiro
