#include "ui/frame/history_button.h"

#include <array>
#include <string_view>

#include "state/shortcut_list.h"
#include "ui/frame/frame_icons.h"
#include "ui/kit/theme_look_and_feel.h"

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
    : juce::Button(step == HistoryStep::Undo ? "Undo" : "Redo"), direction(step) {
  setTooltip(historyTooltip(step));
  setTitle(getName());
  setWantsKeyboardFocus(false);
  setAlpha(isEnabled() ? 1.0f : kDisabledOpacity);
}

void HistoryButton::enablementChanged() {
  setAlpha(isEnabled() ? 1.0f : kDisabledOpacity);
  juce::Button::enablementChanged();
}

void HistoryButton::paintButton(juce::Graphics& g, bool highlighted, bool down) {
  const auto& palette = paletteOf(*this);
  const auto bounds = getLocalBounds().toFloat();
  const bool hot = isEnabled() && (highlighted || down);
  if (hot) {
    const auto well =
        juce::Rectangle<float>(bounds.getWidth(), kIconSize + 8).withCentre(bounds.getCentre());
    g.setColour(palette.hover);
    g.fillRoundedRectangle(well, kControlRadius);
  }
  drawFrameIcon(g, direction == HistoryStep::Undo ? FrameIcon::Undo : FrameIcon::Redo, bounds,
                kIconSize, hot ? palette.fg : palette.fgSoft);
}

}  // namespace zandiro
