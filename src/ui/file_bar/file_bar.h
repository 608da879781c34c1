#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <filesystem>

#include "ui/file_bar/bordered_box.h"
#include "ui/file_bar/file_bar_controller.h"
#include "ui/frame/bottom_row.h"
#include "ui/frame/notifications.h"
#include "ui/kit/icon_button.h"

namespace zandiro {

inline constexpr int kFileBarControlGap = 8;
inline constexpr int kMidiButtonWidth = 48;
inline constexpr int kWavButtonWidth = 48;
inline constexpr int kShareButtonWidth = 64;
inline constexpr int kPasteButtonWidth = 50;
inline constexpr float kCheckMarkSize = 16;

// Where the bar's controls stand, left to right, 8 px apart, in lines of
// 32 px (8 px apart) that wrap when the next control does not fit. Relative
// to the top left of the first line.
struct FileBarLayout {
  juce::Rectangle<int> importButton, exportBox, shareBox, resetButton, themeSwitch, helpButton;
  int height = 0;
};
FileBarLayout layoutFileBar(int width);

// .mid and .midi, in any letter case: what the chooser offers and a drop takes.
bool isMidiFileName(const std::filesystem::path& path);

// The right half of the bottom row: Import, the Export box (MIDI, WAV), the
// Share box (Share, Paste), Reset, the row's theme switch and Help.
class FileBar : public FileBarArea {
 public:
  FileBar(FileBarServices services, Notifications& notifications);
  ~FileBar() override;

  FileBarController& controller() { return actions; }
  juce::Rectangle<int> themeSwitchSlot() const override;
  // The height its lines take at its width, overhangs included.
  int preferredHeight() const;

  KitButton& importButton() { return importer; }
  KitButton& midiButton() { return midi; }
  KitButton& wavButton() { return wav; }
  KitButton& shareButton() { return sharer; }
  KitButton& pasteButton() { return paster; }
  KitButton& resetButton() { return resetter; }
  KitButton& helpButton() { return helper; }
  BorderedBox& exportBox() { return exports; }
  BorderedBox& shareBox() { return sharing; }

  void resized() override;

 private:
  // The MIDI button also drags a freshly written file out to other programs,
  // where the bar has a drag-out.
  class DragOutButton : public KitButton {
   public:
    using KitButton::KitButton;
    std::function<void()> onDragOut;  // none: a drag is an ordinary press
    void mouseDown(const juce::MouseEvent& event) override;
    void mouseDrag(const juce::MouseEvent& event) override;
    // True once after a press that became a drag: that press is no click.
    bool takeDragged();

   private:
    bool dragged = false;
  };

  void showState();

  FileBarController actions;
  Notifications& notifications;
  IconButton importer;
  BorderedBox exports{LineIcon::Download};
  DragOutButton midi;
  KitButton wav;
  BorderedBox sharing{LineIcon::Link};
  KitButton sharer;
  KitButton paster;
  IconButton resetter;
  IconButton helper;
};

}  // namespace zandiro
