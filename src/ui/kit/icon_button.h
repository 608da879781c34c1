#pragma once

#include "ui/kit/kit_button.h"

namespace zandiro {

// A standard button 32 px square holding an 18 px line icon; or, borderless,
// a bare icon in `fg-soft` that turns `fg` on `hover` while hovered.
class IconButton : public KitButton {
 public:
  static constexpr int kSize = kControlHeight;
  static constexpr float kIconSize = 18;

  IconButton(LineIcon icon, juce::String accessibleName);

  void setBorderless(bool borderless, float iconSizePx = kDefaultIconSize);
  bool isBorderless() const { return bare; }

 private:
  bool bare = false;
};

}  // namespace zandiro
