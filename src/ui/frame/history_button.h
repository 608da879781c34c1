#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <string_view>

#include "state/shortcut_list.h"
#include "ui/kit/icon_button.h"

namespace zandiro {

enum class HistoryStep { Undo, Redo };

// Undo or Redo in the bottom row: a 13 px hooked arrow without a border,
// `fg-soft`, `fg` on `hover` while hovered, faded to 30% and inert while
// there is nothing to step to. It catches the pointer above and below its
// drawn well, as far as its bounds reach.
class HistoryButton : public IconButton {
 public:
  static constexpr float kIconSize = 13;
  static constexpr int kWidth = 24;
  static constexpr int kWellHeight = static_cast<int>(kIconSize) + 8;
  static constexpr float kDisabledOpacity = 0.3f;

  explicit HistoryButton(HistoryStep step);

  HistoryStep step() const { return direction; }

  void resized() override;

 private:
  HistoryStep direction;
};

inline constexpr std::string_view kUndoTooltip =
    "Undo — Revert the last change made to your progression";
inline constexpr std::string_view kRedoTooltip = "Redo — Reapply the previously reverted change";
// The combinations the keyboard answers, as the shortcut list names them.
inline constexpr const KeyTokens& kUndoKeys = shortcutKeys("Undo");
inline constexpr const KeyTokens& kRedoKeys = shortcutKeys("Redo");

// "Undo — Revert the last change made to your progression (Ctrl+Z)", with the
// shortcut in the written form of `platform`.
std::string historyTooltipText(HistoryStep step, KeyPlatform platform);
// The same for the platform the program runs on.
juce::String historyTooltip(HistoryStep step);

}  // namespace zandiro
