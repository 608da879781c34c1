#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

#include "state/chord_editor.h"
#include "ui/inspector/editor_status_strip.h"
#include "ui/kit/extra_icons.h"
#include "ui/kit/kit_button.h"

namespace zandiro {

// One of the editor's text fields: a line icon inside its left end and a
// border in the colour of the fields' validity (`danger` while focused).
class EditorField : public juce::TextEditor {
 public:
  static constexpr float kIconSize = 13;
  static constexpr int kIconInset = 9;

  explicit EditorField(ExtraIcon icon) : icon(icon) {}

  void setInvalid(bool invalid);
  bool isInvalid() const { return invalid; }

  void paintOverChildren(juce::Graphics& g) override;
  void focusGained(FocusChangeType cause) override;
  void focusLost(FocusChangeType cause) override;

 private:
  ExtraIcon icon;
  bool invalid = false;
};

// The header row while the manual chord editor is open: the symbol field,
// the notes field, the CUSTOM toggle, Save and Cancel, and the status strip
// under the fields' left end. It edits the ChordEditor it is given and says
// when that changed; saving and closing are the owner's.
class ChordEditorRow : public juce::Component {
 public:
  static constexpr int kRowHeight = 40;
  static constexpr int kMinFieldWidth = 120;
  static constexpr int kGap = 8;
  static constexpr float kTextSize = 12;
  static constexpr float kToggleTextSize = 11;
  // The strip hangs this far below the fields, over the row's lower edge.
  static constexpr int kStripOverhang = 6;

  explicit ChordEditorRow(ChordEditor& editor);

  // Shows the editor's texts in both fields.
  void load();
  // Moves the focus to the symbol field, all of its text selected.
  void focusSymbol();

  std::function<void()> onEdited;  // the texts or custom mode changed
  std::function<void()> onSave;
  std::function<void()> onCancel;

  EditorField& symbolField() { return symbol; }
  EditorField& notesField() { return notes; }
  KitButton& customToggle() { return custom; }
  KitButton& saveButton() { return save; }
  KitButton& cancelButton() { return cancel; }
  EditorStatusStrip& statusStrip() { return strip; }

  void resized() override;
  void lookAndFeelChanged() override;

 private:
  void symbolTyped();
  void notesTyped();
  void showEditor();
  void styleField(EditorField& field, bool symbolField);

  ChordEditor& editor;
  EditorField symbol{ExtraIcon::Tag}, notes{ExtraIcon::Note};
  KitButton custom, save, cancel;
  EditorStatusStrip strip;
};

}  // namespace zandiro
