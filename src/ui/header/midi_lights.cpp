/*
 * Implements the MIDI activity lights. flash lights a light and schedules it to go dark after
 * kLitSeconds on the InterfaceLoop. Any pending timer is cancelled first, so a burst of events
 * keeps the light on until 60 ms after the last one. The lights only ask for repaints; MidiLights
 * paints both dots, centred on each light's bounds.
 */
#include "ui/header/midi_lights.h"

#include "ui/header/transport_texts.h"
#include "ui/header/ui_string.h"
#include "ui/kit/theme_look_and_feel.h"

namespace zandiro {

namespace {
const juce::Colour kOutputGlow = juce::Colour::fromRGBA(245, 158, 11, 128);  // 50%
constexpr int kOutputGlowRadius = 6;
}  // namespace

MidiLight::MidiLight(InterfaceLoop& loop, Kind kind) : loop(loop), kind(kind) {
  setTooltip(uiString(kind == Kind::Input ? kMidiInLightTooltip : kMidiOutLightTooltip));
}

// Cancels a pending timer whose callback would otherwise use this after destruction.
MidiLight::~MidiLight() { loop.cancel(timer); }

void MidiLight::flash() {
  // Only the newest timer may turn the light off.
  loop.cancel(timer);
  lit = true;
  changed();
  timer = loop.callAfter(kLitSeconds, [this] {
    // Clears the id once the timer has fired.
    timer = 0;
    lit = false;
    changed();
  });
}

void MidiLight::changed() {
  // The parent draws the dots, so a light inside MidiLights repaints the parent; an orphan
  // repaints itself.
  if (auto* lights = getParentComponent())
    lights->repaint();
  else
    repaint();
}

MidiLights::MidiLights(InterfaceLoop& loop)
    : in(loop, MidiLight::Kind::Input), out(loop, MidiLight::Kind::Output) {
  addAndMakeVisible(in);
  addAndMakeVisible(out);
}

void MidiLights::paint(juce::Graphics& g) {
  paintLight(g, in);
  paintLight(g, out);
}

void MidiLights::paintLight(juce::Graphics& g, const MidiLight& light) {
  const auto& palette = paletteOf(*this);
  // Light bounds are in the parent's coordinates, which is where paint draws.
  const auto dot = juce::Rectangle<float>(MidiLight::kDotSize, MidiLight::kDotSize)
                       .withCentre(light.getBounds().toFloat().getCentre());
  if (!light.isLit()) {
    // An unlit light uses the line colour at 75% opacity, whatever its kind.
    g.setColour(palette.line.colour().withAlpha(MidiLight::kUnlitOpacity));
  } else if (light.lightKind() == MidiLight::Kind::Input) {
    g.setColour(palette.success);
  } else {
    juce::Path shape;
    shape.addEllipse(dot);
    // The glow is drawn before the dot, with no offset, so it surrounds the dot evenly.
    juce::DropShadow(kOutputGlow, kOutputGlowRadius, {0, 0}).drawForPath(g, shape);
    g.setColour(palette.warning);
  }
  g.fillEllipse(dot);
}

void MidiLights::resized() {
  // Each light a little taller than its dot, so the pointer finds its tooltip.
  const int lightHeight = static_cast<int>(MidiLight::kDotSize) + kGap;
  const auto area =
      juce::Rectangle<int>(getWidth(), 2 * lightHeight).withCentre(getLocalBounds().getCentre());
  in.setBounds(area.withHeight(lightHeight));
  out.setBounds(area.withTrimmedTop(lightHeight));
}

}  // namespace zandiro
