/*
 * Drives the MIDI arm and metronome buttons. The arm button swaps between two looks on setArmed
 * and paints a red glow around its drawn square while armed. When pulsing is allowed, its own 33
 * ms timer fades its opacity. The metronome button paints a beat dot over its icon, lit or dim
 * according to the two flags from setBeat.
 */
#include "ui/header/transport_buttons.h"

#include <cmath>

#include "ui/header/transport_texts.h"
#include "ui/header/ui_string.h"
#include "ui/kit/theme_look_and_feel.h"

namespace zandiro {

namespace {

constexpr ButtonLook kDisarmedLook{
    .restFill = &Palette::card,
    .restText = &Palette::danger,
    .border = &Palette::ink,
    .hoverFill = &Palette::hover,
    .hoverText = &Palette::danger,
    .hoverBorder = &Palette::ink,
};

// The text colour stays danger so the base class eases hover colours as usual. paintContent then
// swaps it for white.
constexpr ButtonLook kArmedLook{
    .restFill = &Palette::dangerHover,
    .restText = &Palette::danger,  // drawn white, see paintContent
    .border = &Palette::dangerBorder,
    .hoverFill = &Palette::dangerHover,
    .hoverText = &Palette::danger,
    .hoverBorder = &Palette::dangerBorder,
};

const juce::Colour kArmGlow = juce::Colour::fromRGBA(239, 68, 68, 102);  // 40%
const juce::Colour kBeatDot = juce::Colour(kLightThemePalette.emerald);  // in both themes
const juce::Colour kBeatGlow = juce::Colour(0xff10b981);
constexpr float kUnlitBeatDotOpacity = 0.35f;
constexpr int kBeatGlowRadius = 6;
constexpr int kPulseFrameMs = 33;

}  // namespace

MidiArmButton::MidiArmButton() : KitButton(uiString(kMidiArmLabel)) {
  // The hit area is widened on all sides by the glow radius to match the expanded bounds the bar
  // gives this button.
  setHitArea(HitArea::AllSides, kGlowRadius);
  setLook(kDisarmedLook);
  setTitle(uiString(kMidiArmAccessibleName));
  setTooltip(uiTooltip(kMidiArmTooltip, kMidiArmShortcut));
}

MidiArmButton::~MidiArmButton() { pulser.stopTimer(); }

void MidiArmButton::setArmed(bool on) {
  // An unchanged state returns early, so the timer is not restarted and no repaint is requested.
  if (on == armed) return;
  armed = on;
  setLook(armed ? kArmedLook : kDisarmedLook);
  setTooltip(uiTooltip(armed ? kMidiDisarmTooltip : kMidiArmTooltip, kMidiArmShortcut));
  startOrStopPulse();
  repaint();
}

void MidiArmButton::setPulses(bool on) {
  pulses = on;
  startOrStopPulse();
}

// Stopping also resets opacity to 1, so a pulse halted mid-fade does not leave the button dimmed.
void MidiArmButton::startOrStopPulse() {
  if (armed && pulses) {
    if (!pulser.isTimerRunning()) pulser.startTimer(kPulseFrameMs);
  } else {
    pulser.stopTimer();
    setAlpha(1);
  }
}

void MidiArmButton::pulse() {
  // Full opacity, down to half and back, once per period.
  const double phase =
      std::fmod(juce::Time::getMillisecondCounterHiRes(), kPulsePeriodMs) / kPulsePeriodMs;
  const float dip =
      0.5f * (1.0f - static_cast<float>(std::cos(phase * 2 * juce::MathConstants<double>::pi)));
  setAlpha(1.0f - dip * (1.0f - kPulseLowestOpacity));
}

// Only the drawn square answers the pointer, not the glow margin around it.
bool MidiArmButton::hitTest(int x, int y) { return drawnBounds().contains(x, y); }

void MidiArmButton::paintButton(juce::Graphics& g, bool highlighted, bool down) {
  if (armed) {
    juce::DropShadow glow(kArmGlow, kGlowRadius, {0, 0});
    glow.drawForRectangle(g, drawnBounds());
  }
  KitButton::paintButton(g, highlighted, down);
}

void MidiArmButton::paintContent(juce::Graphics& g, juce::Rectangle<float> box,
                                 const ButtonColours& colours) {
  ButtonColours shown = colours;
  // White keeps the eased colour's alpha, so fades still apply to the text.
  if (armed) shown.text = juce::Colours::white.withAlpha(colours.text.getFloatAlpha());
  KitButton::paintContent(g, box, shown);
}

MetronomeButton::MetronomeButton() : IconButton(LineIcon::Metronome, uiString(kMetronomeOnName)) {
  setIcon(LineIcon::Metronome, kIconSize);
}

void MetronomeButton::setBeat(bool isPlaying, bool isBlinking) {
  // showPlayback calls this on every playback notification, so a repaint happens only when a flag
  // actually changes.
  if (isPlaying == playing && isBlinking == blink) return;
  playing = isPlaying;
  blink = isBlinking;
  repaint();
}

void MetronomeButton::paintButton(juce::Graphics& g, bool highlighted, bool down) {
  IconButton::paintButton(g, highlighted, down);
  if (!playing) return;
  const auto area = drawnBounds().toFloat();
  // The dot is 6 px, inset 2 px from the top-right corner of the drawn bounds.
  const auto dot = juce::Rectangle<float>(kDotSize, kDotSize)
                       .withPosition(area.getRight() - kDotSize - 2, area.getY() + 2);
  if (blink) {
    juce::DropShadow glow(kBeatGlow, kBeatGlowRadius, {0, 0});
    juce::Path shape;
    shape.addEllipse(dot);
    glow.drawForPath(g, shape);
    g.setColour(kBeatDot);
  } else {
    // An unlit dot uses the theme's line colour at 35 % opacity and has no glow.
    g.setColour(paletteOf(*this).line.colour().withAlpha(kUnlitBeatDotOpacity));
  }
  g.fillEllipse(dot);
}

}  // namespace zandiro
