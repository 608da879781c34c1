#include "ui/kit/icon_button.h"

namespace zandiro {

namespace {

// A bare icon: no border or fill, `fg-soft`, `fg` on `hover` while hovered.
constexpr ButtonLook kBareIconLook{
    .restText = &Palette::fgSoft, .hoverFill = &Palette::hover, .hoverText = &Palette::fg};

}  // namespace

IconButton::IconButton(LineIcon icon, juce::String accessibleName)
    : KitButton({}, ButtonVariant::Standard) {
  setName(accessibleName);
  setTitle(accessibleName);
  setIcon(icon, kIconSize);
  setSize(kSize, kSize);
}

void IconButton::setBorderless(bool borderless, float iconSizePx) {
  bare = borderless;
  setLook(borderless ? kBareIconLook : lookFor(variant()));
  setIcon(icon(), borderless ? iconSizePx : kIconSize);
}

}  // namespace zandiro
