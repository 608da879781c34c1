#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <optional>

#include "state/store.h"
#include "ui/frame/notifications.h"
#include "ui/frame/ui_services.h"
#include "ui/keyboard/piano_keyboard.h"
#include "ui/keyboard/preset_file_dialogs.h"
#include "ui/keyboard/voicing_menu.h"
#include "ui/kit/kit_button.h"

namespace zandiro {

// The Performance Voicing button: the global voicing's name as written and a
// small arrow; the name is italic and soft while chords keep their own voicing.
class VoicingButton : public KitButton {
 public:
  static constexpr float kNameSize = 9;
  static constexpr float kArrowSize = 8;

  VoicingButton();
  void show(const juce::String& voicing, bool bypassed);
  const juce::String& voicing() const { return name; }
  bool showsBypassed() const { return bypassed; }

 protected:
  void paintContent(juce::Graphics& g, juce::Rectangle<float> box,
                    const ButtonColours& colours) override;

 private:
  juce::String name;
  bool bypassed = false;
};

// The fifth region of the window: the Performance Voicing menu with the user
// voicing presets, Extract Voicing (or an armed preset deletion waiting for
// its confirmation), and the piano showing the selected, playing or edited
// chord.
class KeyboardBar : public juce::Component {
 public:
  static constexpr int kVerticalMargin = 10;
  static constexpr int kSideMargin = 8;
  static constexpr int kGap = 12;
  static constexpr int kColumnWidth = 112;
  static constexpr int kColumnRowGap = 4;
  static constexpr float kExtractTextSize = 8;
  static constexpr float kInertOpacity = 0.3f;

  // The deletion waiting for its second press.
  enum class Armed { None, ActivePreset, AllPresets };

  explicit KeyboardBar(UiServices& services);
  ~KeyboardBar() override;

  int preferredHeight() const;

  // The dialogs that choose the preset file; the system's by default.
  void setFileDialogs(std::unique_ptr<PresetFileDialogs> dialogs);

  VoicingButton& voicingButton() { return voicing; }
  KitButton& extractButton() { return extract; }
  PianoKeyboard& piano() { return keys; }
  VoicingMenu* voicingMenu() const { return menu.get(); }
  Armed armed() const { return armedDeletion; }

  void toggleVoicingMenu();
  void importPreset();
  void exportPreset();
  // Reads a chosen preset file and imports what it holds; a file that does
  // not parse, is too large or holds no preset is only logged.
  void importFrom(const juce::File& file);

  void paint(juce::Graphics& g) override;
  void resized() override;
  void lookAndFeelChanged() override;

 private:
  void showStore();
  void showLowerRow();
  void pressLowerRow();
  void closeMenu();

  UiServices& services;
  Store& store;
  VoicingButton voicing;
  KitButton extract;
  PianoKeyboard keys;
  std::unique_ptr<VoicingMenu> menu;
  std::unique_ptr<PresetFileDialogs> dialogs;
  Armed armedDeletion = Armed::None;
  Subscription subscription;
  Notifications::Listener playbackListener;
  std::shared_ptr<bool> alive = std::make_shared<bool>(true);
};

}  // namespace zandiro
