#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <optional>

#include "ui/kit/line_icons.h"
#include "ui/kit/theme.h"

namespace zandiro {

enum class ButtonVariant { Standard, Primary, Ghost, Danger };

// Where a small control catches the pointer: only where it is drawn, or up to
// kHitMargin beyond its drawn edge on all sides or only above and below. The
// component's bounds include that margin; the drawing is inset by it.
enum class HitArea { Drawn, AllSides, AboveAndBelow };
inline constexpr int kHitMargin = 10;

// The bounds to give a control so that it draws in `drawn` and catches the
// pointer as `area` says.
juce::Rectangle<int> boundsWithHitMargin(juce::Rectangle<int> drawn, HitArea area,
                                         int margin = kHitMargin);
// The inverse: where a control with these bounds draws.
juce::Rectangle<int> drawnArea(juce::Rectangle<int> bounds, HitArea area, int margin = kHitMargin);

// Where a control draws inside its bounds: a kit button's drawn box, any
// other component's whole bounds. What points at a control (a tooltip's
// arrow) aims here, not at the margin that only catches the pointer.
juce::Rectangle<int> drawnAreaOf(const juce::Component& control);

// A palette colour chosen by name, so that a look follows the theme.
using PaletteToken = ColourToken Palette::*;

// How a button looks at rest and hovered; a null fill or border is none.
struct ButtonLook {
  PaletteToken restFill = nullptr;
  PaletteToken restText = &Palette::fg;
  PaletteToken border = nullptr;
  PaletteToken hoverFill = nullptr;
  PaletteToken hoverText = &Palette::fg;
  PaletteToken hoverBorder = nullptr;
  bool hoverWhiteText = false;  // destructive hovers turn the text white
  bool underlineOnHover = false;
  float hoverOpacity = 1;
};

ButtonLook lookFor(ButtonVariant variant);

// The colours a button is drawn in for one state. `on` wins over everything
// and shows no hover change.
struct ButtonColours {
  juce::Colour fill;  // transparent for none
  juce::Colour text;
  juce::Colour border;  // transparent for none
  float opacity = 1;
  bool underline = false;
};
ButtonColours buttonColours(const Palette& palette, const ButtonLook& look, bool on, bool hovered);

// The kit's button: 32 px high, 10 px side padding, an 11 px bold upper-case
// label with an optional icon 4 px before it. Drawn at 40% while disabled,
// shrinks to 98% while pressed, and eases colour changes over 75 ms.
class KitButton : public juce::Button, private juce::Timer {
 public:
  static constexpr int kSidePadding = 10;
  static constexpr float kLabelSize = 11;
  static constexpr int kIconGap = 4;
  static constexpr float kDisabledOpacity = 0.4f;
  static constexpr float kPressedScale = 0.98f;
  static constexpr int kColourTransitionMs = 75;

  explicit KitButton(juce::String label, ButtonVariant variant = ButtonVariant::Standard);
  ~KitButton() override;

  void setLabel(juce::String label);
  const juce::String& label() const { return text; }

  void setVariant(ButtonVariant variant);
  ButtonVariant variant() const { return kind; }
  // A look of its own, for buttons that sit inside a bordered box.
  void setLook(const ButtonLook& look);
  const ButtonLook& look() const { return style; }

  void setIcon(std::optional<LineIcon> icon, float sizePx = kDefaultIconSize);
  std::optional<LineIcon> icon() const { return glyph; }
  float iconSize() const { return glyphSize; }

  void setOn(bool on);
  bool isOn() const { return onState; }

  void setHitArea(HitArea area, int margin = kHitMargin);
  HitArea hitArea() const { return hit; }
  // Where the button draws inside its bounds.
  juce::Rectangle<int> drawnBounds() const;

  // Opacity while disabled: 40% unless a control says otherwise.
  void setDisabledOpacity(float opacity);
  // Corner radius of the drawn box; 0 for buttons inside a bordered box.
  void setCornerRadius(float radius);
  void setLabelSize(float px) {
    labelPx = px;
    repaint();
  }

  // Label, icon and padding, without any hit margin.
  int idealWidth() const;

  // The colours the button shows now (mid-transition while easing).
  ButtonColours shownColours() const;

  // Reached from the keyboard, the button takes Space as well as Enter.
  bool keyPressed(const juce::KeyPress& key) override;

  void paintButton(juce::Graphics& g, bool highlighted, bool down) override;
  void buttonStateChanged() override;
  void enablementChanged() override;
  void lookAndFeelChanged() override;
  void parentHierarchyChanged() override;
  void visibilityChanged() override;

 protected:
  // Draws the icon and label centred in `box`.
  virtual void paintContent(juce::Graphics& g, juce::Rectangle<float> box,
                            const ButtonColours& colours);
  ButtonColours targetColours() const;
  void refreshColours(bool animate);

 private:
  void timerCallback() override;

  juce::String text;
  ButtonVariant kind;
  ButtonLook style;
  std::optional<LineIcon> glyph;
  float glyphSize = kDefaultIconSize;
  bool onState = false;
  HitArea hit = HitArea::Drawn;
  int hitMarginPx = kHitMargin;
  float disabledOpacity = kDisabledOpacity;
  float cornerRadius = kControlRadius;
  float labelPx = kLabelSize;

  ButtonColours from, to;
  double transitionStartMs = 0;
  bool easing = false;
};

}  // namespace zandiro
