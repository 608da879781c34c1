/*
 * Builds the clipboard menu's actions from the current selection and paints the clipboard button.
 * Each action's label, singular or plural form, and shortcut badge are looked up by key in
 * kClipboardItems. Labels and disabled flags are fixed when the list is built, while the run
 * callbacks read the store's state again when they run. The callbacks hold raw pointers to the
 * Store and Commands, so both must outlive the returned actions.
 */
#include "ui/inspector/clipboard_menu.h"

#include "state/inspector_analysis.h"
#include "theory/chord_symbol.h"
#include "ui/header/ui_string.h"
#include "ui/inspector/inspector_texts.h"
#include "ui/tooltip/tooltip_text.h"

namespace zandiro {

namespace {

constexpr ButtonLook kBareLook{
    .restText = &Palette::fgSoft, .hoverFill = &Palette::hover, .hoverText = &Palette::fg};

// An unknown key falls back to the first item instead of failing.
const ClipboardItemText& itemText(std::string_view key) {
  for (const ClipboardItemText& item : kClipboardItems)
    if (item.key == key) return item;
  return kClipboardItems[0];
}

// The label is picked by several; the badge comes from the item's shortcut.
MenuAction action(std::string_view key, bool several, LineIcon icon, bool disabled,
                  std::function<void()> run) {
  const ClipboardItemText& text = itemText(key);
  return {std::string(key),
          uiString(several ? text.several : text.single),
          icon,
          shortcutBadgeText(text.shortcut),
          disabled,
          false,
          std::move(run)};
}

}  // namespace

ClipboardButton::ClipboardButton() : KitButton(juce::String()) {
  setLook(kBareLook);
  setTitle(uiString(kClipboardName));
  setTooltip(uiString(kClipboardTooltip));
}

// The icon and chevron are centred as one group, 14 + 2 + 8 = 24 px wide, so it starts 12 px left
// of the centre.
void ClipboardButton::paintContent(juce::Graphics& g, juce::Rectangle<float> box,
                                   const ButtonColours& colours) {
  constexpr float kGap = 2;
  const float content = kIconSize + kGap + kChevronSize;
  const float x = box.getCentreX() - content / 2;
  drawLineIcon(g, LineIcon::Paste, {x, box.getY(), kIconSize, box.getHeight()}, kIconSize,
               colours.text);
  drawLineIcon(g, LineIcon::ChevronDown,
               {x + kIconSize + kGap, box.getY(), kChevronSize, box.getHeight()}, kChevronSize,
               colours.text);
}

// Formats the combination with the tooltip formatter and keeps the text between the last '(' and
// the last ')'. Without such a pair, the raw combination is shown.
juce::String shortcutBadgeText(std::string_view combination) {
  const std::string written = tooltipWithShortcut("", combination);
  const auto open = written.rfind('(');
  const auto close = written.rfind(')');
  if (open == std::string::npos || close == std::string::npos || close < open)
    return uiString(combination);
  return uiString(std::string_view(written).substr(open + 1, close - open - 1));
}

std::vector<MenuAction> clipboardMenuActions(Store& store, Commands& commands) {
  const WorkbenchState& state = store.state();
  const SelectionSummary selection = summarizeSelection(state);
  const bool several = selection.multiple();
  Store* target = &store;
  Commands* clipboard = &commands;
  std::vector<MenuAction> actions;

  if (several) {
    // Like the shortcut, the cut chords' symbols go to the system clipboard
    // too, so that Paste brings back these chords and not older text.
    actions.push_back(action("cut", true, LineIcon::Cut, false,
                             [clipboard] { clipboard->cutSelectionToClipboard(); }));
    actions.push_back(action("copy", true, LineIcon::Copy, false, [target, clipboard] {
      target->copySelected();
      clipboard->writeText(selectionNamesText(target->state(), target->effectiveKey()));
    }));
  } else {
    // With nothing selected, index 0 is captured, but Cut and Copy are disabled.
    const int index = selection.empty() ? 0 : selection.indices.front();
    // Cut is disabled when the progression has at most one chord.
    const bool onlyChord = state.progression.size() <= 1;
    actions.push_back(action(
        "cut", false, LineIcon::Cut, onlyChord || selection.empty(), [target, clipboard, index] {
          const WorkbenchState& s = target->state();
          // Checked again at run time, since the progression may have shrunk after the menu was
          // built.
          if (index >= static_cast<int>(s.progression.size())) return;
          // The symbol is written before cutAt, while the chord is still at that index.
          clipboard->writeText(
              chordSymbol(s.progression[static_cast<size_t>(index)], s.accidentals));
          target->cutAt(index);
        }));
    actions.push_back(
        action("copy", false, LineIcon::Copy, selection.empty(), [target, clipboard, index] {
          target->copyChord(index);
          clipboard->writeText(selectionNamesText(target->state(), target->effectiveKey()));
        }));
  }
  actions.push_back(
      action("copy-roman", several, LineIcon::Copy, selection.empty(), [target, clipboard] {
        clipboard->writeText(selectionRomansText(target->state(), target->effectiveKey()));
      }));
  actions.push_back(
      action("paste", several, LineIcon::Paste, false, [target] { target->pasteFromClipboard(); }));
  // The kit's menus draw only the kit's icons; the splice shares the clipboard.
  actions.push_back(action("paste-splice", several, LineIcon::Paste, false,
                           [target] { target->pasteSpliceFromClipboard(); }));
  return actions;
}

}  // namespace zandiro
