/*
 * Builds the bottom row's Undo and Redo buttons and their tooltips, which end with the keys from
 * the shortcut list, written the way the running platform writes them. The platform is taken from
 * the operating system's name.
 */
#include "ui/frame/history_button.h"

#include <algorithm>
#include <string_view>

#include "state/shortcut_list.h"

namespace zandiro {

namespace {

juce::String fromUtf8(const std::string& text) {
  // Passing the size means the text needs no terminator, and the tooltips' dash decodes as UTF-8.
  return juce::String::fromUTF8(text.data(), static_cast<int>(text.size()));
}

}  // namespace

std::string historyTooltipText(HistoryStep step, KeyPlatform platform) {
  if (step == HistoryStep::Undo)
    return withShortcutHint(kUndoTooltip, kUndoKeys.tokens(), platform);
  return withShortcutHint(kRedoTooltip, kRedoKeys.tokens(), platform);
}

juce::String historyTooltip(HistoryStep step) {
  const auto platform = keyPlatformFor(juce::SystemStats::getOperatingSystemName().toStdString());
  return fromUtf8(historyTooltipText(step, platform));
}

HistoryButton::HistoryButton(HistoryStep step)
    : IconButton(step == HistoryStep::Undo ? LineIcon::Undo : LineIcon::Redo,
                 step == HistoryStep::Undo ? "Undo" : "Redo"),
      direction(step) {
  setBorderless(true, kIconSize);
  setDisabledOpacity(kDisabledOpacity);
  setTooltip(historyTooltip(step));
  // With this off, a click leaves keyboard focus where it was.
  setWantsKeyboardFocus(false);
  setSize(kWidth, kControlHeight);
}

void HistoryButton::resized() {
  // The well is drawn around the icon; the rest of the height above and below still hits.
  setHitArea(HitArea::AboveAndBelow, std::max(0, (getHeight() - kWellHeight) / 2));
  IconButton::resized();
}

}  // namespace zandiro
