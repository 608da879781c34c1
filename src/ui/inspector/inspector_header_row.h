#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "state/commands.h"
#include "state/store.h"
#include "ui/inspector/analysis_box.h"
#include "ui/inspector/chord_name_label.h"
#include "ui/inspector/clipboard_menu.h"
#include "ui/inspector/inspector_label.h"
#include "ui/inspector/length_controls.h"
#include "ui/inspector/move_stepper.h"
#include "ui/kit/action_menu.h"
#include "ui/kit/dismissal_registry.h"
#include "ui/kit/edge_fades.h"
#include "ui/kit/extra_icons.h"

namespace zandiro {

// The inspector's header row while the editor is closed, left to right: the
// selection's name, "approx", the analysis box, the pencil, the clipboard
// button, the notes, Suggest Next, and at the right end the move stepper and
// the length controls. Scrolls sideways without a scroll bar when narrow.
class InspectorHeaderRow : public juce::Component {
 public:
  static constexpr int kHeight = 40;
  static constexpr int kGap = 8;
  static constexpr int kGroupGap = 14;
  static constexpr int kMinNotesWidth = 48;
  static constexpr float kPencilSize = 14;

  InspectorHeaderRow(Store& store, Commands& commands, DismissalRegistry& dismissals);
  ~InspectorHeaderRow() override;

  // Reads the selection from the store; call after every change.
  void refresh();

  ChordNameLabel& nameLabel() { return name; }
  InspectorLabel& approxLabel() { return approx; }
  AnalysisBox& analysisBox() { return analysis; }
  ExtraIconButton& editButton() { return edit; }
  ClipboardButton& clipboardButton() { return clipboard; }
  InspectorLabel& notesLabel() { return notes; }
  ExtraIconButton& suggestButton() { return suggest; }
  MoveStepper& moveStepper() { return move; }
  LengthControls& lengthControls() { return length; }
  ActionMenu* clipboardMenu() const { return menu.getComponent(); }
  juce::Viewport& scroller() { return viewport; }

  void toggleClipboardMenu();

  void resized() override;
  void paint(juce::Graphics& g) override;
  void lookAndFeelChanged() override;

 private:
  void layOut();

  Store& store;
  Commands& commands;
  DismissalRegistry& dismissals;

  FadingViewport viewport;
  juce::Component row;
  ChordNameLabel name;
  InspectorLabel approx;
  AnalysisBox analysis;
  ExtraIconButton edit;
  ClipboardButton clipboard;
  InspectorLabel separator;
  InspectorLabel notes;
  ExtraIconButton suggest;
  MoveStepper move;
  LengthControls length;
  juce::Component::SafePointer<ActionMenu> menu;
};

}  // namespace zandiro
