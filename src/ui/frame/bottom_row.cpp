/*
 * Lays out the window's last row: Undo, Redo, a divider and the status line in one half, and the
 * file bar with the theme switch in the other. layoutBottomRow splits the line area by the window
 * width, and resized cuts the history half from left to right. setFileBar and setWindowWidth both
 * lay the row out again, and paint draws only the divider.
 */
#include "ui/frame/bottom_row.h"

#include "ui/frame/frame_layout.h"
#include "ui/kit/theme_look_and_feel.h"

namespace zandiro {

BottomRow::BottomRow() {
  for (juce::Component* part :
       std::initializer_list<juce::Component*>{&undo, &redo, &status, &theme})
    addAndMakeVisible(part);
  // Only the controls catch presses: the overhang and the gaps stay the window's.
  setInterceptsMouseClicks(false, true);
  // Both history buttons start disabled until the owner reports history.
  setHistoryAvailable(false, false);
}

void BottomRow::setHistoryAvailable(bool canUndo, bool canRedo) {
  undo.setEnabled(canUndo);
  redo.setEnabled(canRedo);
}

void BottomRow::setWindowWidth(int width) {
  if (width == windowWidth) return;
  windowWidth = width;
  resized();
}

void BottomRow::setFileBar(std::unique_ptr<FileBarArea> bar) {
  if (fileBar) removeChildComponent(fileBar.get());
  fileBar = std::move(bar);
  if (fileBar) addAndMakeVisible(*fileBar);
  // The theme switch is raised above the bar added after it, which would otherwise cover it; false
  // keeps focus where it is.
  theme.toFront(false);
  resized();
}

void BottomRow::resized() {
  // A window width of 0 means none was given, so the row's own width stands in.
  const auto halves = layoutBottomRow(lineArea(), windowWidth > 0 ? windowWidth : getWidth());
  auto history = halves.history;
  // Each button's bounds are its well plus the hit margin above and below.
  const auto historyBounds = [](juce::Rectangle<int> lane) {
    return boundsWithHitMargin(
        lane.withSizeKeepingCentre(lane.getWidth(), HistoryButton::kWellHeight),
        HitArea::AboveAndBelow);
  };
  undo.setBounds(historyBounds(history.removeFromLeft(HistoryButton::kWidth)));
  history.removeFromLeft(kButtonGap);
  redo.setBounds(historyBounds(history.removeFromLeft(HistoryButton::kWidth)));
  history.removeFromLeft(kDividerGap);
  // The divider is one pixel wide and kDividerHeight tall, centred on the line; the gaps on both
  // sides are 8 pixels.
  divider = history.removeFromLeft(1).withSizeKeepingCentre(1, kDividerHeight);
  history.removeFromLeft(kDividerGap);
  status.setBounds(history);

  auto bar = halves.fileBar;
  if (fileBar) {
    // The bar reaches kOverhang above and below the line, so its controls' hit margins catch
    // presses there.
    fileBar->setBounds(bar.expanded(0, FileBarArea::kOverhang));
    // The slot is in the bar's coordinates; adding the bar's position turns it into the row's.
    theme.setBounds(fileBar->themeSwitchSlot() + fileBar->getPosition());
    return;
  }
  // Without a bar, the switch stands kAfterThemeSwitch in from the right, leaving room for what
  // follows it.
  const auto lane = bar.withTrimmedRight(kAfterThemeSwitch).removeFromRight(ThemeSwitch::kSize);
  theme.setBounds(lane.withSizeKeepingCentre(ThemeSwitch::kSize, ThemeSwitch::kSize));
}

void BottomRow::paint(juce::Graphics& g) {
  g.setColour(paletteOf(*this).line);
  g.fillRect(divider);
}

}  // namespace zandiro
