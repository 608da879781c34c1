#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <vector>

#include "ui/kit/kit_button.h"
#include "ui/kit/line_icons.h"

namespace zandiro {

// A bordered box of the file bar: an icon cell on `hover` fill, an `ink`
// line, then text buttons side by side, all 32 px high on `bg-2` inside an
// `ink` border with 2 px corners.
class BorderedBox : public juce::Component {
 public:
  static constexpr int kIconCellWidth = 32;
  static constexpr float kIconSize = 18;
  static constexpr float kCornerRadius = 2;

  explicit BorderedBox(LineIcon icon);

  // Adds a text button of the given width after those added before; the box
  // does not own it.
  void addButton(KitButton& button, int width);
  int boxWidth() const;

  // The look of a text button inside a box: no fill or border of its own,
  // `hover` fill while hovered.
  static ButtonLook textButtonLook();

  void paint(juce::Graphics& g) override;
  void resized() override;
  void lookAndFeelChanged() override { repaint(); }

 private:
  struct Slot {
    KitButton* button;
    int width;
  };
  LineIcon icon;
  std::vector<Slot> slots;
};

}  // namespace zandiro
