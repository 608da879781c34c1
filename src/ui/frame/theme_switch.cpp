#include "ui/frame/theme_switch.h"

#include "ui/frame/frame_icons.h"
#include "ui/kit/theme_look_and_feel.h"

namespace zandiro {

ThemeSwitch::ThemeSwitch() : juce::Button("Theme") {
  setWantsKeyboardFocus(false);
  lookAndFeelChanged();
}

juce::String ThemeSwitch::tooltipFor(Theme theme) {
  return juce::String::fromUTF8(theme == Theme::Light ? "Theme Mode — Switch to dark theme"
                                                      : "Theme Mode — Switch to light theme");
}

juce::String ThemeSwitch::accessibleNameFor(Theme theme) {
  return theme == Theme::Light ? "Switch to dark theme" : "Switch to light theme";
}

void ThemeSwitch::lookAndFeelChanged() {
  const Theme theme = themeOf(*this);
  setTooltip(tooltipFor(theme));
  setTitle(accessibleNameFor(theme));
  repaint();
}

void ThemeSwitch::paintButton(juce::Graphics& g, bool highlighted, bool down) {
  const auto& palette = paletteOf(*this);
  auto box = getLocalBounds().toFloat();
  if (down) box = box.withSizeKeepingCentre(box.getWidth() * 0.98f, box.getHeight() * 0.98f);
  const auto inside = box.reduced(kBorderWidth / 2);
  g.setColour(highlighted || down ? palette.hover : palette.card);
  g.fillRoundedRectangle(inside, kControlRadius);
  g.setColour(palette.ink);
  g.drawRoundedRectangle(inside, kControlRadius, kBorderWidth);
  drawFrameIcon(g, themeOf(*this) == Theme::Light ? FrameIcon::Sun : FrameIcon::Moon, box,
                kIconSize, palette.fg);
}

}  // namespace zandiro
