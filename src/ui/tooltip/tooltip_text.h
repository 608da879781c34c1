#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace zandiro {

// What a tooltip box shows, read from a control's tooltip text
// "Heading — Body (shortcut)". Any part may be empty, but not heading and body both.
struct TooltipContent {
  std::string heading;
  std::string body;
  std::string shortcut;

  bool operator==(const TooltipContent&) const = default;
};

// Nothing when the text has neither heading nor body.
std::optional<TooltipContent> parseTooltipText(std::string_view text);

// Key combinations are written with Apple's symbols on Apple systems.
constexpr bool isApplePlatform() {
#if defined(__APPLE__)
  return true;
#else
  return false;
#endif
}

// The text followed by " (" + the combination in this platform's written form + ")".
// `combination` names the keys joined by "+", as "Mod+Shift+Z".
std::string tooltipWithShortcut(std::string_view text, std::string_view combination,
                                bool apple = isApplePlatform());

}  // namespace zandiro
