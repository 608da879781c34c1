/*
 * Shows the store's current selection in the header row and turns its controls into store actions.
 * The parts sit in an inner row component inside a viewport whose scroll bars are hidden. refresh
 * reads the selection's analysis and controls from the store and updates texts, tooltips and
 * enabled states. layOut then measures every part and makes the row at least as wide as the
 * viewport, so a narrow window scrolls it sideways. Move and length actions apply to the whole
 * selection when several chords are chosen and to the one chord otherwise, and the clipboard menu
 * is held by a SafePointer so a menu deleted elsewhere reads as closed.
 */
#include "ui/inspector/inspector_header_row.h"

#include <algorithm>

#include "state/inspector_analysis.h"
#include "ui/header/ui_string.h"
#include "ui/inspector/inspector_texts.h"
#include "ui/kit/theme_look_and_feel.h"

namespace zandiro {

namespace {

constexpr float kSuggestIconSize = 14;

}  // namespace

InspectorHeaderRow::InspectorHeaderRow(Store& store, Commands& commands,
                                       DismissalRegistry& dismissals)
    : store(store),
      commands(commands),
      dismissals(dismissals),
      approx({.size = 10, .weight = FontWeight::Bold, .upperCase = true, .wide = true}),
      edit(ExtraIcon::Pencil, kPencilSize),
      separator({.size = 12, .colour = &Palette::line}),
      notes({.size = 12}),
      suggest(ExtraIcon::LightBulb, kSuggestIconSize, uiString(kSuggestNextLabel)) {
  // The viewport shows the row without owning it. Both scroll bars are hidden, but sideways
  // scrolling is still allowed.
  addAndMakeVisible(viewport);
  viewport.setViewedComponent(&row, false);
  viewport.setScrollBarsShown(false, false, false, true);

  approx.setText(uiString(kApproxLabel));
  approx.setTooltip(uiString(kApproxTooltip));
  separator.setText(uiString(kAnalysisSeparator));
  // The other labels take clicks so their tooltips show; the separator has no tooltip, so it lets
  // clicks through.
  separator.setInterceptsMouseClicks(false, false);
  edit.setBorderless();
  edit.setTitle(uiString(kEditChordName));
  suggest.setTooltip(uiString(kSuggestNextTooltip));

  // Every part is a child of the inner row rather than of this component, so the viewport scrolls
  // them all together.
  for (juce::Component* part :
       std::initializer_list<juce::Component*>{&name, &approx, &analysis, &edit, &clipboard,
                                               &separator, &notes, &suggest, &move, &length})
    row.addAndMakeVisible(part);

  edit.onClick = [this] { this->store.setIsEditing(true); };
  clipboard.onClick = [this] { toggleClipboardMenu(); };
  // Works only with a single selection. Example: with four chords, index 1 sends 1, while index 3,
  // the last, sends nullopt.
  suggest.onClick = [this] {
    const WorkbenchState& s = this->store.state();
    const SelectionSummary selection = summarizeSelection(s);
    if (!selection.single()) return;
    const int index = selection.indices.front();
    const bool last = index == static_cast<int>(s.progression.size()) - 1;
    this->store.setSuggestionsIndex(last ? std::nullopt : std::optional<int>(index));
  };
  // Several selected chords move as a group by one place; a single chord moves to the neighbouring
  // index; an empty selection does nothing.
  move.onLeft = [this] {
    const SelectionSummary selection = summarizeSelection(this->store.state());
    if (selection.multiple()) return this->store.moveSelected(-1);
    if (selection.single())
      this->store.move(selection.indices.front(), selection.indices.front() - 1);
  };
  move.onRight = [this] {
    const SelectionSummary selection = summarizeSelection(this->store.state());
    if (selection.multiple()) return this->store.moveSelected(+1);
    if (selection.single())
      this->store.move(selection.indices.front(), selection.indices.front() + 1);
  };
  // Example: a single chord of duration 4 becomes 5 on increment. Any bounds are left to the store
  // and to the enabled state that refresh sets from the controls.
  auto stepLength = [this](int delta) {
    const WorkbenchState& s = this->store.state();
    const SelectionSummary selection = summarizeSelection(s);
    if (selection.multiple()) return this->store.adjustDurationSelected(delta);
    if (!selection.single()) return;
    const int index = selection.indices.front();
    this->store.setDuration(index, durationOf(s.progression[static_cast<size_t>(index)]) + delta);
  };
  length.stepper().onDecrement = [stepLength] { stepLength(-1); };
  length.stepper().onIncrement = [stepLength] { stepLength(+1); };
  length.lockButton().onClick = [this] { this->store.toggleLengthLockedSelected(); };

  // Fills the row from the store before the first layout.
  refresh();
}

// Closes a menu that is still open, so it does not outlive the row whose button it hangs from.
InspectorHeaderRow::~InspectorHeaderRow() {
  if (auto* open = menu.getComponent()) open->close();
}

// A second press closes an open menu instead of opening another one. With nothing selected, no
// menu opens.
void InspectorHeaderRow::toggleClipboardMenu() {
  if (auto* open = menu.getComponent()) {
    open->close();
    return;
  }
  if (summarizeSelection(store.state()).empty()) return;
  ActionMenuOptions options;
  options.entryId = std::string(kClipboardMenuId);
  options.priority = 1;
  // A press on the button toggles the menu itself.
  options.safeAreas = {&clipboard};
  menu = ActionMenu::show(clipboard, clipboardMenuActions(store, commands), dismissals,
                          std::move(options));
}

// With no analysis or controls, any open menu is closed and every part keeps its previous text.
void InspectorHeaderRow::refresh() {
  const WorkbenchState& state = store.state();
  const Key key = store.effectiveKey();
  const SelectionSummary selection = summarizeSelection(state);
  const std::optional<SelectionAnalysis> shown = analyseSelection(state, key);
  const std::optional<SelectionControls> controls = selectionControls(state);
  if (!shown || !controls) {
    if (auto* open = menu.getComponent()) open->close();
    return;
  }
  const bool several = selection.multiple();

  name.setText(uiString(shown->name));
  approx.setVisible(shown->approximate);
  analysis.show(shown->numeral, shown->function, shown->complexityGroup);

  // The pencil stays visible with several chords selected, but dimmed and disabled, and its
  // tooltip explains why.
  edit.setEnabled(!several);
  edit.setDisabledOpacity(0.35f);
  edit.setTooltip(several ? uiString(kEditChordDisabledTooltip)
                          : uiTooltip(kEditChordTooltip, kEditChordShortcut));

  notes.setText(uiString(shown->notes));
  notes.setTooltip(uiString(shown->notes));
  suggest.setVisible(!several);

  // The position dot appears only for a single chord, and its colour is always taken from the
  // Light theme.
  std::optional<juce::Colour> dot;
  if (!several)
    dot = chordColour(state.progression[static_cast<size_t>(selection.indices.front())],
                      Theme::Light);
  move.show(uiString(controls->position), dot);
  move.leftButton().setEnabled(controls->moveLeft);
  move.rightButton().setEnabled(controls->moveRight);
  move.leftButton().setTooltip(uiString(several ? kMoveLeftSeveralTooltip : kMoveLeftTooltip));
  move.rightButton().setTooltip(uiString(several ? kMoveRightSeveralTooltip : kMoveRightTooltip));

  // The total's tooltip appears only with several chords selected; a single chord gets an empty
  // tooltip.
  const std::string total = formatLength(controls->totalBeats);
  length.total().setText(uiString(total));
  length.total().setTooltip(several ? uiString(std::string(kSelectedTotalTooltip) + total)
                                    : juce::String());
  Stepper& stepper = length.stepper();
  stepper.setDecrementEnabled(controls->shorten);
  stepper.setIncrementEnabled(controls->lengthen);
  stepper.setDecrementTooltip(
      uiTooltip(several ? kShortenSeveralTooltip : kShortenTooltip, kShortenShortcut));
  stepper.setIncrementTooltip(
      uiTooltip(several ? kLengthenSeveralTooltip : kLengthenTooltip, kLengthenShortcut));

  KitButton& lock = length.lockButton();
  lock.setOn(controls->lengthsLocked);
  lock.setTitle(uiString(controls->lengthsLocked ? kUnlockLengthName : kLockLengthName));
  lock.setTooltip(uiTooltip(controls->lengthsLocked ? kUnlockLengthTooltip : kLockLengthTooltip,
                            kLengthLockShortcut));
  // Text and visibility changes alter the ideal widths, so the row is laid out again.
  layOut();
}

void InspectorHeaderRow::resized() {
  viewport.setBounds(getLocalBounds());
  layOut();
}

void InspectorHeaderRow::paint(juce::Graphics&) {}

void InspectorHeaderRow::lookAndFeelChanged() { layOut(); }

// The height never drops below kHeight, and every part is centred vertically within it.
void InspectorHeaderRow::layOut() {
  const int height = std::max(kHeight, getHeight());
  const auto centred = [height](int h) { return (height - h) / 2; };

  const int nameWidth = name.idealWidth();
  const int approxWidth = approx.isVisible() ? approx.idealWidth() : 0;
  const int analysisWidth = analysis.idealWidth();
  const int separatorWidth = separator.idealWidth();
  const int suggestWidth = suggest.isVisible() ? suggest.idealWidth() : 0;
  const int moveWidth = move.idealWidth();
  const int lengthWidth = length.idealWidth();

  // Fixed widths left of the notes; the pencil is a square kControlHeight wide, with no gap before
  // the clipboard button.
  const int left = nameWidth + (approxWidth > 0 ? kGap + approxWidth : 0) + kGroupGap +
                   analysisWidth + kGap + kControlHeight + ClipboardButton::kWidth + kGap +
                   separatorWidth + kGap;
  const int suggestPart = suggestWidth > 0 ? kGroupGap + suggestWidth : 0;
  const int right = kGroupGap + moveWidth + kGap + lengthWidth;
  const int view = viewport.getWidth();
  // The notes take what is left, down to a few characters; beyond that the row scrolls.
  const int notesWidth =
      std::min(notes.idealWidth(), std::max(kMinNotesWidth, view - left - suggestPart - right));
  const int width = std::max(view, left + notesWidth + suggestPart + right);
  row.setSize(width, height);

  int x = 0;
  auto place = [&](juce::Component& part, int w, int h, int gapAfter) {
    part.setBounds(x, centred(h), w, h);
    x += w + gapAfter;
  };
  // place advances x by each part's width plus the gap after it; the gap after the name depends on
  // whether "approx" is showing.
  place(name, nameWidth, height, approxWidth > 0 ? kGap : kGroupGap);
  if (approxWidth > 0) place(approx, approxWidth, 16, kGroupGap);
  place(analysis, analysisWidth, analysis.idealHeight(), kGap);
  place(edit, kControlHeight, kControlHeight, 0);
  place(clipboard, ClipboardButton::kWidth, kControlHeight, kGap);
  place(separator, separatorWidth, 20, kGap);
  place(notes, notesWidth, 20, kGroupGap);
  if (suggestWidth > 0) place(suggest, suggestWidth, kControlHeight, 0);

  // The order and length controls keep to the right end.
  x = width - lengthWidth;
  length.setBounds(x, centred(kControlHeight), lengthWidth, kControlHeight);
  x -= kGap + moveWidth;
  move.setBounds(x, centred(kControlHeight), moveWidth, kControlHeight);
}

}  // namespace zandiro
