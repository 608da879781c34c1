#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <algorithm>
#include <functional>

#include "ui/frame/history_button.h"
#include "ui/frame/status_line.h"
#include "ui/frame/theme_switch.h"

namespace zandiro {

// The right half's controls, drawn by the file and sharing bar. It lays them
// out in its own bounds, which reach kHitMargin above and below the row's
// line so that a control's hit margin catches the pointer there, and leaves
// a place for the row's theme switch.
class FileBarArea : public juce::Component {
 public:
  static constexpr int kOverhang = kHitMargin;
  // Where the theme switch stands, in the bar's coordinates.
  virtual juce::Rectangle<int> themeSwitchSlot() const = 0;
};

// The last region: Undo, Redo, a short divider and the status line on the
// left; the file and sharing bar on the right, whose theme switch stands in
// its final place.
class BottomRow : public juce::Component {
 public:
  static constexpr int kButtonGap = 4;
  static constexpr int kDividerGap = 8;
  static constexpr int kDividerHeight = 16;
  static constexpr int kFileBarGap = 8;
  // The Help button comes after the theme switch.
  static constexpr int kAfterThemeSwitch = ThemeSwitch::kSize + kFileBarGap;
  // The row's bounds reach this far above and below its line, into the gap
  // and the margin around it, so that Undo and Redo catch the pointer a full
  // hit margin beyond their wells; elsewhere presses there pass through.
  static constexpr int kHistoryOverhang =
      (HistoryButton::kWellHeight + 2 * kHitMargin - kControlHeight + 1) / 2;
  static constexpr int kRowOverhang = std::max(kHistoryOverhang, FileBarArea::kOverhang);

  BottomRow();

  void setHistoryAvailable(bool canUndo, bool canRedo);
  // Narrow windows stack the two halves.
  void setWindowWidth(int width);
  void setStatus(StatusDisplay display) { status.setDisplay(std::move(display)); }
  // The file and sharing bar's controls, when they exist; the theme switch
  // stays this row's.
  void setFileBar(std::unique_ptr<FileBarArea> bar);
  FileBarArea* fileBarArea() { return fileBar.get(); }

  HistoryButton& undoButton() { return undo; }
  HistoryButton& redoButton() { return redo; }
  StatusLine& statusLine() { return status; }
  ThemeSwitch& themeSwitch() { return theme; }
  juce::Rectangle<int> dividerBounds() const { return divider; }
  // Where the row's line of controls lies, inside its overhang.
  juce::Rectangle<int> lineArea() const { return getLocalBounds().reduced(0, kRowOverhang); }
  // The bounds to give the row so that its line lies in `line`.
  static juce::Rectangle<int> boundsForLine(juce::Rectangle<int> line) {
    return line.expanded(0, kRowOverhang);
  }

  void resized() override;
  void paint(juce::Graphics& g) override;
  void lookAndFeelChanged() override { repaint(); }

 private:
  HistoryButton undo{HistoryStep::Undo};
  HistoryButton redo{HistoryStep::Redo};
  StatusLine status;
  ThemeSwitch theme;
  std::unique_ptr<FileBarArea> fileBar;
  juce::Rectangle<int> divider;
  int windowWidth = 0;
};

}  // namespace zandiro
