#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "ui/kit/theme.h"

namespace zandiro {

// The interface's one face, compiled into the binary, at `pixelSize` pixels
// of the em square.
juce::Font monoFont(float pixelSize, FontWeight weight = FontWeight::Regular);
// The same with the wide letter spacing of control labels and captions.
juce::Font wideLabelFont(float pixelSize, FontWeight weight = FontWeight::Bold);

// Carries the current theme to every component under the window: components
// read their colours with paletteOf(*this) and repaint on lookAndFeelChanged.
// Also dresses JUCE's own widgets (menu bar, popup menus, text fields) in the
// palette and the embedded face.
class ThemeLookAndFeel : public juce::LookAndFeel_V4 {
 public:
  explicit ThemeLookAndFeel(Theme theme = Theme::Light);

  Theme theme() const { return current; }
  const Palette& palette() const { return paletteFor(current); }
  // Components see the change once the window sends its look-and-feel change.
  void setTheme(Theme theme);

  juce::Typeface::Ptr getTypefaceForFont(const juce::Font& font) override;
  juce::Font getPopupMenuFont() override;
  juce::Font getMenuBarFont(juce::MenuBarComponent&, int itemIndex,
                            const juce::String& itemText) override;
  int getDefaultMenuBarHeight() override { return 24; }
  void drawMenuBarBackground(juce::Graphics& g, int width, int height, bool isMouseOverBar,
                             juce::MenuBarComponent& menuBar) override;
  void drawMenuBarItem(juce::Graphics& g, int width, int height, int itemIndex,
                       const juce::String& itemText, bool isMouseOverItem, bool isMenuOpen,
                       bool isMouseOverBar, juce::MenuBarComponent& menuBar) override;

 private:
  void applyColours();

  Theme current;
};

// The palette of the theme the component is drawn in; the light one for a
// component outside a themed window.
const Palette& paletteOf(const juce::Component& component);
Theme themeOf(const juce::Component& component);

}  // namespace zandiro
