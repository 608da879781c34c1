#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "ui/kit/icon_button.h"
#include "ui/kit/theme.h"

namespace zandiro {

// The icon button that flips the theme: a sun in the light theme, a moon in
// the dark one. What a click does is the owner's `onClick`.
class ThemeSwitch : public IconButton {
 public:
  static constexpr int kSize = IconButton::kSize;
  static constexpr float kIconSize = IconButton::kIconSize;

  ThemeSwitch();

  // "Theme Mode — Switch to dark theme" and its kin, for the theme shown now.
  static juce::String tooltipFor(Theme theme);
  static juce::String accessibleNameFor(Theme theme);

  void lookAndFeelChanged() override;
  void parentHierarchyChanged() override { lookAndFeelChanged(); }

 private:
  void showTheme();
};

}  // namespace zandiro
