#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "ui/kit/kit_button.h"

namespace zandiro {

// Line icons of the inspector and the keyboard bar, drawn like every other
// line icon: a 24-unit grid, round caps and joins, the same stroke rule.
enum class ExtraIcon {
  Pencil,
  LightBulb,
  Tag,
  Note,
  Ruler,
  File,
  Download,
  PasteSplice,
  CrossingArrows,
  ReturnArrow,
};

juce::Path extraIconPath(ExtraIcon icon);

// Draws the icon `sizePx` square, centred in `area`.
void drawExtraIcon(juce::Graphics& g, ExtraIcon icon, juce::Rectangle<float> area, float sizePx,
                   juce::Colour colour);

// A kit button showing one of these icons before its label (or alone).
class ExtraIconButton : public KitButton {
 public:
  ExtraIconButton(ExtraIcon icon, float iconSizePx, juce::String label = {},
                  ButtonVariant variant = ButtonVariant::Standard);

  // A bare icon: no border or fill, `fg-soft`, `fg` on `hover` while hovered.
  void setBorderless();
  ExtraIcon extraIcon() const { return glyph; }
  int idealWidth() const;

 protected:
  void paintContent(juce::Graphics& g, juce::Rectangle<float> box,
                    const ButtonColours& colours) override;

 private:
  ExtraIcon glyph;
  float size;
};

}  // namespace zandiro
