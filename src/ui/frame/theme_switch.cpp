/*
 * Keeps the theme button's icon, tooltip and accessible title in step with the theme its
 * look-and-feel reports. The button refreshes them when it is built and again on every
 * look-and-feel or parent-hierarchy change.
 */
#include "ui/frame/theme_switch.h"

#include "ui/kit/theme_look_and_feel.h"

namespace zandiro {

// The button starts with the light-theme icon and name, and showTheme then sets them for whatever
// theme is in force.
ThemeSwitch::ThemeSwitch() : IconButton(LineIcon::Sun, accessibleNameFor(Theme::Light)) {
  setName("Theme");
  setWantsKeyboardFocus(false);
  showTheme();
}

juce::String ThemeSwitch::tooltipFor(Theme theme) {
  return juce::String::fromUTF8(theme == Theme::Light ? "Theme Mode — Switch to dark theme"
                                                      : "Theme Mode — Switch to light theme");
}

juce::String ThemeSwitch::accessibleNameFor(Theme theme) {
  return theme == Theme::Light ? "Switch to dark theme" : "Switch to light theme";
}

void ThemeSwitch::showTheme() {
  // The theme is read from this component's look-and-feel context, so a change of parent can
  // change the result.
  const Theme theme = themeOf(*this);
  setIcon(theme == Theme::Light ? LineIcon::Sun : LineIcon::Moon, kIconSize);
  setTooltip(tooltipFor(theme));
  setTitle(accessibleNameFor(theme));
}

void ThemeSwitch::lookAndFeelChanged() {
  showTheme();
  IconButton::lookAndFeelChanged();
}

}  // namespace zandiro
