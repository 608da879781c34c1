#include "ui/frame/history_button.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "state/shortcut_list.h"

namespace zandiro {

namespace {

constexpr std::string_view kUndoTooltip = "Undo — Revert the last change made to your progression";
constexpr std::string_view kRedoTooltip = "Redo — Reapply the previously reverted change";
constexpr std::array<std::string_view, 2> kUndoKeys{"Mod", "Z"};
constexpr std::array<std::string_view, 3> kRedoKeys{"Mod", "Shift", "Z"};

juce::String fromUtf8(const std::string& text) {
  return juce::String::fromUTF8(text.data(), static_cast<int>(text.size()));
}

}  // namespace

juce::String historyTooltip(HistoryStep step) {
  const auto platform = keyPlatformFor(juce::SystemStats::getOperatingSystemName().toStdString());
  if (step == HistoryStep::Undo)
    return fromUtf8(withShortcutHint(kUndoTooltip, kUndoKeys, platform));
  return fromUtf8(withShortcutHint(kRedoTooltip, kRedoKeys, platform));
}

HistoryButton::HistoryButton(HistoryStep step)
    : IconButton(step == HistoryStep::Undo ? LineIcon::Undo : LineIcon::Redo,
                 step == HistoryStep::Undo ? "Undo" : "Redo"),
      direction(step) {
  setBorderless(true, kIconSize);
  setDisabledOpacity(kDisabledOpacity);
  setTooltip(historyTooltip(step));
  setWantsKeyboardFocus(false);
  setSize(kWidth, kControlHeight);
}

void HistoryButton::resized() {
  // The well is drawn around the icon; the rest of the height above and below still hits.
  setHitArea(HitArea::AboveAndBelow, std::max(0, (getHeight() - kWellHeight) / 2));
  IconButton::resized();
}

}  // namespace zandiro
