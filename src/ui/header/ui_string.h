#pragma once

#include <juce_core/juce_core.h>

#include <string>
#include <string_view>

#include "ui/tooltip/tooltip_text.h"

namespace zandiro {

// Texts of the workbench are UTF-8 (em dashes, arrows, note glyphs).
inline juce::String uiString(std::string_view text) {
  return juce::String::fromUTF8(text.data(), static_cast<int>(text.size()));
}

// A tooltip text followed by its key combination, such as "Mod+Enter".
inline juce::String uiTooltip(std::string_view text, std::string_view combination) {
  return uiString(tooltipWithShortcut(text, combination));
}

}  // namespace zandiro
