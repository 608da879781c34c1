#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

#include "state/store.h"
#include "ui/kit/captioned_group.h"
#include "ui/kit/dismissal_registry.h"
#include "ui/kit/kit_button.h"
#include "ui/kit/text_field.h"

namespace zandiro {

// The closed Type In control: a field-like button with a hint in `fg-soft`.
class TypeInButton : public juce::Button {
 public:
  static constexpr int kWidth = 128;
  static constexpr int kWideWidth = 144;  // from a 768 px wide window on
  static constexpr int kWideFromWindowWidth = 768;
  static constexpr float kTextSize = 12;

  TypeInButton();
  void paintButton(juce::Graphics& g, bool highlighted, bool down) override;
  void lookAndFeelChanged() override { repaint(); }
};

// The open Type In row: caption, the text field, SAVE and CANCEL. Typed chord
// names or roman numerals replace the progression; text that yields nothing
// leaves the row open with its text.
class TypeInRow : public juce::Component {
 public:
  static constexpr int kMinFieldWidth = 200;
  static constexpr float kTextSize = 12;
  static constexpr int kGap = 8;

  TypeInRow(Store& store, DismissalRegistry& dismissals);
  ~TypeInRow() override;

  // Fills the field with the progression's chord symbols, focused and selected.
  void open();
  bool isOpen() const { return opened; }
  // True when the text was read and the row closed.
  bool submit();
  // Closes without change and empties the text.
  void cancel();
  // Called whenever the row opens or closes.
  std::function<void()> onOpenChanged;

  TextField& field() { return textField; }
  KitButton& saveButton() { return save; }
  KitButton& cancelButton() { return cancelTrigger; }

  void resized() override;
  void paint(juce::Graphics& g) override;
  void lookAndFeelChanged() override;

 private:
  void close();
  void styleField();

  Store& store;
  DismissalRegistry& dismissals;
  bool opened = false;
  CaptionLabel caption;
  TextField textField;
  KitButton save, cancelTrigger;
  Registration dismissal;
};

}  // namespace zandiro
