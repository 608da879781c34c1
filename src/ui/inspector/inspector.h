#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "state/chord_editor.h"
#include "state/store.h"
#include "ui/frame/notifications.h"
#include "ui/frame/ui_services.h"
#include "ui/inspector/chord_editor_row.h"
#include "ui/inspector/inspector_header_row.h"
#include "ui/inspector/inspector_placeholder.h"
#include "ui/inspector/suggest_next_panel.h"
#include "ui/kit/dismissal_registry.h"

namespace zandiro {

// The fourth region of the window: the name and analysis of the selected
// chords with their clipboard, order and length controls, or the manual
// chord editor of a single chord; a placeholder while nothing is selected.
// While the store has a suggestions place the Suggest Next panel stands in
// for all of it. Below the header row it holds the transform rows when they are given; its
// height follows theirs so the window keeps still between modes.
class Inspector : public juce::Component {
 public:
  static constexpr int kInnerMargin = 12;
  static constexpr int kRowGap = 12;
  static constexpr float kRestRowsOpacity = 0.3f;
  // The placeholder stands this much taller than the rows below the header row.
  static constexpr int kPlaceholderExtra = 52;

  enum class Mode { Placeholder, Inspecting, Editing, Suggesting };

  explicit Inspector(UiServices& services);
  ~Inspector() override;

  int preferredHeight() const;
  std::function<void()> onPreferredHeightChanged;

  // The rows shown below the header row while a selection is inspected; the
  // inspector keeps their measured height.
  void setTransformRows(std::unique_ptr<juce::Component> rows);
  juce::Component* transformRows() const { return rows.get(); }

  Mode mode() const { return shownMode; }
  InspectorPlaceholder& placeholder() { return empty; }
  InspectorHeaderRow& headerRow() { return header; }
  ChordEditorRow& editorRow() { return editing; }
  SuggestNextPanel& suggestPanel() { return suggestions; }
  const ChordEditor& chordEditor() const { return editor; }

  // Save: writes the editor's candidate and closes the editor.
  void saveEditor();
  void cancelEditor();

  void paint(juce::Graphics& g) override;
  void resized() override;
  void lookAndFeelChanged() override { repaint(); }

 private:
  // What the editor was last set from: any change of it sets it again.
  struct EditorSource {
    int index = -1;
    Chord chord;
    Accidentals accidentals = Accidentals::Sharp;
    Key key;
    std::string voicing;
  };

  void showStore();
  void update();
  void openEditor(const EditorSource& source, bool focus);
  void closeEditorView();
  void pushEditingNotes();
  int rowsHeight() const;
  int contentHeight() const;

  UiServices& services;
  Store& store;
  InspectorPlaceholder empty;
  InspectorHeaderRow header;
  ChordEditor editor;
  ChordEditorRow editing{editor};
  SuggestNextPanel suggestions;
  std::unique_ptr<juce::Component> rows;
  class RowsWatcher;
  std::unique_ptr<RowsWatcher> rowsWatcher;

  Mode shownMode = Mode::Placeholder;
  std::optional<EditorSource> editorSource;
  Registration editorDismissal;
  Subscription subscription;
  Notifications::Listener playbackListener;
  bool updating = false;
  bool updateAgain = false;
  int lastPreferredHeight = 0;
};

}  // namespace zandiro
