/*
 * Drives the inspector region from the store. Every store notification runs showStore, which works
 * out the mode from the suggestions place, the selection and the editing flag. It then shows
 * exactly one of the placeholder, header row, chord editor row or Suggest Next panel, and lays
 * them out above the optional transform rows. While editing, the chord editor is reset from an
 * EditorSource snapshot whenever any field of it changes, and the editor's notes are copied into
 * the store's editingNotes for the keyboard. The preferred height follows the mode and the rows'
 * height; owners hear of a change through onPreferredHeightChanged, and a RowsWatcher reruns
 * showStore when the rows resize.
 */
#include "ui/inspector/inspector.h"

#include <algorithm>

#include "audio/chord_audition.h"
#include "audio/playback_controller.h"
#include "state/inspector_analysis.h"
#include "ui/frame/ui_services.h"
#include "ui/inspector/inspector_texts.h"
#include "ui/kit/region_panel.h"
#include "ui/kit/theme_look_and_feel.h"

namespace zandiro {

namespace {

// The inset on every side of the panel. preferredHeight adds it twice and resized shrinks the
// bounds by it, so the two always agree.
constexpr int kPanelInset = static_cast<int>(kBorderWidth) + Inspector::kInnerMargin;

}  // namespace

// Hears the transform rows change their height.
class Inspector::RowsWatcher : public juce::ComponentListener {
 public:
  // Registers itself on the rows as soon as it exists, and its destructor unregisters, so the
  // watcher must not outlive the rows it holds by reference.
  RowsWatcher(Inspector& owner, juce::Component& watched) : owner(owner), watched(watched) {
    watched.addComponentListener(this);
  }
  ~RowsWatcher() override { watched.removeComponentListener(this); }
  // Only a resize reruns showStore, because only a height change can alter preferredHeight; a
  // plain move is ignored.
  void componentMovedOrResized(juce::Component&, bool, bool resized) override {
    if (resized) owner.showStore();
  }

 private:
  Inspector& owner;
  juce::Component& watched;
};

// Every panel is added hidden, and update decides which one is visible. The Suggest Next panel's
// preview callbacks go straight to the shared audition service.
Inspector::Inspector(UiServices& services)
    : services(services),
      store(services.store),
      header(services.store, services.commands, services.dismissals),
      suggestions(
          services.store,
          [&audition = services.audition](std::vector<int> notes) {
            audition.auditionNotes(std::move(notes));
          },
          [&audition = services.audition] { audition.stopAudition(); }) {
  addChildComponent(empty);
  addChildComponent(suggestions);
  addChildComponent(header);
  addChildComponent(editing);

  // Opens Suggest Next with no chord index, the same value the header row's Suggest Next sends
  // when the last chord is selected.
  empty.suggestButton().onClick = [this] { store.setSuggestionsIndex(std::nullopt); };
  editing.onEdited = [this] { pushEditingNotes(); };
  editing.onSave = [this] { saveEditor(); };
  editing.onCancel = [this] { cancelEditor(); };

  // From here on, every store change runs showStore.
  subscription = store.subscribe([this] { showStore(); });
  // A preview held down must not sound on into playback.
  playbackListener = services.notifications.listen(std::string(kPlaybackChangedNotification),
                                                   [this, &playback = services.playback] {
                                                     // Only the start of playback matters here; a stop
                                                     // leaves the preview alone.
                                                     if (playback.isPlaying())
                                                       suggestions.stopHeldPreview();
                                                   });
  showStore();
  lastPreferredHeight = preferredHeight();
}

// Unsubscribing comes first, so the setEditingNotes call below does not notify back into an
// inspector that is being torn down.
Inspector::~Inspector() {
  subscription.unsubscribe();
  editorDismissal.reset();
  rowsWatcher.reset();
  // The keyboard shows edited notes only while there is an editor to edit them.
  if (!store.state().editingNotes.empty()) store.setEditingNotes({});
}

// The watcher is reset before the old rows are released, because its destructor removes its
// listener from those rows.
void Inspector::setTransformRows(std::unique_ptr<juce::Component> given) {
  rowsWatcher.reset();
  if (rows) removeChildComponent(rows.get());
  rows = std::move(given);
  if (rows) {
    addAndMakeVisible(*rows);
    rowsWatcher = std::make_unique<RowsWatcher>(*this, *rows);
  }
  // New rows change rowsHeight, so the mode, layout and preferred height are worked out again.
  showStore();
}

int Inspector::rowsHeight() const { return rows ? rows->getHeight() : 0; }

// Example: rows 100 tall give max(40 + 12 + 100, 100 + 52) = 152 in every mode; with no rows the
// height is the header row's 40.
int Inspector::contentHeight() const {
  // The same in every mode: the placeholder stands as tall as the header row
  // over the rows, so nothing below the inspector moves when it changes mode.
  const int below = rowsHeight();
  const int usual =
      below > 0 ? std::max(InspectorHeaderRow::kHeight + kRowGap + below, below + kPlaceholderExtra)
                : InspectorHeaderRow::kHeight;
  // The suggestions' body stands at least as tall as the rows.
  return shownMode == Mode::Suggesting ? std::max(usual, suggestions.preferredHeight(below))
                                       : usual;
}

// The border and margin are added on both top and bottom.
int Inspector::preferredHeight() const { return 2 * kPanelInset + contentHeight(); }

// A store action taken during update notifies again and lands here. It only sets updateAgain, and
// the loop below reruns update until a pass makes no further change.
void Inspector::showStore() {
  // Store actions taken while updating notify again: finish this pass first.
  if (updating) {
    updateAgain = true;
    return;
  }
  updating = true;
  do {
    updateAgain = false;
    update();
  } while (updateAgain);
  updating = false;

  // The height is checked once, after all the passes, so the owner hears of at most one change per
  // outer call.
  const int height = preferredHeight();
  if (height != lastPreferredHeight) {
    lastPreferredHeight = height;
    if (onPreferredHeightChanged) onPreferredHeightChanged();
  }
}

// Mode precedence: a suggestions place wins over everything; then an empty selection gives the
// placeholder; then editing applies only when exactly one chord is selected. For example,
// isEditing with two chords selected still gives Inspecting.
void Inspector::update() {
  const WorkbenchState& state = store.state();
  const SelectionSummary selection = summarizeSelection(state);
  const Mode mode = state.suggestionsIndex                  ? Mode::Suggesting
                    : selection.empty()                     ? Mode::Placeholder
                    : state.isEditing && selection.single() ? Mode::Editing
                                                            : Mode::Inspecting;

  if (mode == Mode::Editing) {
    const int index = selection.indices.front();
    EditorSource source{index, state.progression[static_cast<size_t>(index)], state.accidentals,
                        store.effectiveKey(), state.voicing};
    // Only a freshly opened editor takes keyboard focus. A change to the same chord's source
    // resets the editor without moving focus.
    const bool begins = !editorSource.has_value();
    const bool changed = begins || editorSource->index != source.index ||
                         editorSource->chord.id != source.chord.id ||
                         !sameChord(editorSource->chord, source.chord) ||
                         editorSource->accidentals != source.accidentals ||
                         editorSource->key != source.key || editorSource->voicing != source.voicing;
    shownMode = mode;
    if (changed) openEditor(source, begins);
  } else {
    // Leaving editing drops the snapshot and the dismissal entry, and clears editingNotes so the
    // keyboard stops showing the editor's notes.
    shownMode = mode;
    if (editorSource) closeEditorView();
    if (!state.editingNotes.empty()) store.setEditingNotes({});
  }

  if (mode == Mode::Inspecting) header.refresh();
  // A held preview stops whenever the Suggest Next panel is not the one shown.
  if (mode != Mode::Suggesting) suggestions.stopHeldPreview();
  suggestions.setVisible(mode == Mode::Suggesting);
  empty.setVisible(mode == Mode::Placeholder);
  header.setVisible(mode == Mode::Inspecting);
  editing.setVisible(mode == Mode::Editing);

  // The selection is analysed only when something is selected. When every selected chord is a
  // rest, the rows are dimmed to kRestRowsOpacity and stop taking clicks.
  if (rows) {
    const std::optional<SelectionAnalysis> analysis =
        mode == Mode::Placeholder ? std::nullopt : analyseSelection(state, store.effectiveKey());
    const bool allRests = analysis && analysis->allRests;
    rows->setVisible(mode == Mode::Inspecting || mode == Mode::Editing);
    rows->setAlpha(allRests ? kRestRowsOpacity : 1.0f);
    rows->setInterceptsMouseClicks(!allRests, !allRests);
  }
  // A change of mode can change contentHeight, which the placeholder and Suggest Next bounds
  // depend on.
  resized();
}

// Resets the editor from the snapshot plus the store's mood, anchor and user voicings, then loads
// the row from the editor.
void Inspector::openEditor(const EditorSource& source, bool focus) {
  editorSource = source;
  const WorkbenchState& state = store.state();
  editor.reset(source.chord, {source.key, state.mood, state.anchor, source.voicing,
                              source.accidentals, state.userVoicings});
  editing.load();
  // The dismissal is registered once per open editor; closeEditorView resets it. It counts as
  // active only while Editing is the shown mode.
  if (!editorDismissal.isRegistered()) {
    editorDismissal = services.dismissals.add({
        .id = std::string(kChordEditorId),
        .guarded = &editing,
        .isActive = [this] { return shownMode == Mode::Editing; },
        .onDismiss =
            [this](DismissReason reason) {
              // A click outside saves only when the editor has something it can save; every other
              // reason, or a click outside with nothing savable, cancels.
              if (reason == DismissReason::ClickOutside && editor.canSave())
                saveEditor();
              else
                cancelEditor();
            },
        .priority = 0,
    });
  }
  // Copies the loaded notes into the store straight away, so the keyboard shows them before any
  // edit is made.
  pushEditingNotes();
  if (focus) {
    // The row is shown by the end of this update; focus it then.
    juce::MessageManager::callAsync([safe = SafePointer<Inspector>(this)] {
      if (safe != nullptr && safe->shownMode == Mode::Editing) safe->editing.focusSymbol();
    });
  }
}

// Touches only local state; clearing the store's editingNotes is left to the caller.
void Inspector::closeEditorView() {
  editorSource.reset();
  editorDismissal.reset();
}

// The store is written only when the notes differ, so an unchanged edit does not set off another
// notification and showStore pass.
void Inspector::pushEditingNotes() {
  if (shownMode != Mode::Editing) return;
  std::vector<int> notes = editor.editingNotes();
  if (notes != store.state().editingNotes) store.setEditingNotes(std::move(notes));
}

// Does nothing outside Editing, or when no chord index has been captured.
void Inspector::saveEditor() {
  if (!editorSource || shownMode != Mode::Editing) return;
  saveChordEditor(store, editorSource->index, editor);
}

// Only clears the store's editing flag; the notification that follows runs update, which closes
// the editor view.
void Inspector::cancelEditor() {
  if (store.state().isEditing) store.setIsEditing(false);
}

void Inspector::paint(juce::Graphics& g) { drawRegionPanel(g, getLocalBounds(), paletteOf(*this)); }

// The placeholder and Suggest Next both span the full content height from the top, while the
// header and editor rows take the top band.
void Inspector::resized() {
  auto inner = getLocalBounds().reduced(kPanelInset);
  empty.setBounds(inner.withHeight(contentHeight()));
  suggestions.setBounds(inner.withHeight(contentHeight()));
  const auto headerArea = inner.removeFromTop(InspectorHeaderRow::kHeight);
  header.setBounds(headerArea);
  // The editor's status strip hangs over the row's lower edge.
  editing.setBounds(headerArea.withHeight(headerArea.getHeight() + ChordEditorRow::kStripOverhang));
  // The rows keep their own height; only their position and width are set here.
  if (rows) {
    inner.removeFromTop(kRowGap);
    rows->setBounds(inner.withHeight(rows->getHeight()));
  }
}

}  // namespace zandiro
