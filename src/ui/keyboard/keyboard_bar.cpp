/*
 * Runs the keyboard bar: a column with the voicing menu button above the Extract button, and the
 * piano beside it. showStore is the one refresh path. It runs at construction, on every store
 * change, on every playback notification and on look-and-feel changes, and it updates the voicing
 * button, disarms a deletion whose target is gone, and redraws the lower row and the piano.
 * Deletions take two steps: a menu action arms one, and the next press of the lower button carries
 * it out; unarmed, that button extracts a voicing. Import goes through replaceable
 * PresetFileDialogs, whose callback checks a weak pointer to `alive` so it does nothing once the
 * bar is gone.
 */
#include "ui/keyboard/keyboard_bar.h"

#include <algorithm>
#include <string>
#include <vector>

#include "audio/playback_controller.h"
#include "engine/voicing.h"
#include "io/regular_file.h"
#include "state/inspector_analysis.h"
#include "state/keyboard_view.h"
#include "state/stored_value_limits.h"
#include "state/voicing_preset_file.h"
#include "ui/header/ui_string.h"
#include "ui/keyboard/keyboard_texts.h"
#include "ui/kit/region_panel.h"
#include "ui/kit/theme_look_and_feel.h"

namespace zandiro {

namespace {

// The voicing button's look, Extract's look at rest, and the danger look the same lower button
// takes while a deletion is armed.
constexpr ButtonLook kVoicingLook{.restFill = &Palette::card,
                                  .restText = &Palette::fg,
                                  .border = &Palette::line,
                                  .hoverFill = &Palette::bg2,
                                  .hoverText = &Palette::fg,
                                  .hoverBorder = &Palette::ink};
constexpr ButtonLook kExtractLook{.restFill = &Palette::bg2,
                                  .restText = &Palette::fgSoft,
                                  .border = &Palette::line,
                                  .hoverFill = &Palette::hover,
                                  .hoverText = &Palette::fg,
                                  .hoverBorder = &Palette::line};
constexpr ButtonLook kConfirmLook{.restFill = &Palette::dangerSoft,
                                  .restText = &Palette::danger,
                                  .border = &Palette::dangerBorder,
                                  .hoverFill = &Palette::dangerHover,
                                  .hoverBorder = &Palette::dangerBorder,
                                  .hoverWhiteText = true};

void logLine(const juce::String& line) { juce::Logger::writeToLog(line); }

// Writes the whole file or nothing: a temporary file beside it, then renamed over it.
bool writeAtomically(const juce::File& file, const std::string& text) {
  // The temporary file is made beside the target. On any failure the function returns false before
  // the rename, leaving the target as it was.
  juce::TemporaryFile temporary(file);
  {
    juce::FileOutputStream out(temporary.getFile());
    if (!out.openedOk()) return false;
    if (!out.write(text.data(), text.size())) return false;
    // The write can succeed into a buffer and still fail on flush, so the status is checked after
    // flushing.
    out.flush();
    if (out.getStatus().failed()) return false;
  }
  // Runs only after the stream's scope has closed the file.
  return temporary.overwriteTargetFileWithTemporary();
}

}  // namespace

// The label stays empty because paintContent draws the name and arrow; the title names the button
// for assistive technology.
VoicingButton::VoicingButton() : KitButton(juce::String()) {
  setLook(kVoicingLook);
  setTitle(uiString(kPerformanceVoicingName));
}

void VoicingButton::show(const juce::String& voicingName, bool isBypassed) {
  // showStore runs on every store change and playback notification, so an unchanged name and state
  // cause no repaint.
  if (voicingName == name && isBypassed == bypassed) return;
  name = voicingName;
  bypassed = isBypassed;
  // The description carries the current name for assistive technology, while the title stays
  // fixed.
  setDescription(name);
  repaint();
}

void VoicingButton::paintContent(juce::Graphics& g, juce::Rectangle<float> box,
                                 const ButtonColours& colours) {
  constexpr float kPadding = 8;
  const auto& palette = paletteOf(*this);
  // The arrow is drawn first at the right edge, and its measured width plus 1 is cut from the
  // area. The name is then drawn in what remains, with ellipsis when too long, so it never
  // overlaps the arrow.
  auto area = box.reduced(kPadding, 0);
  const juce::Font arrowFont = monoFont(kArrowSize);
  const auto arrow = uiString(kVoicingMenuArrow);
  g.setColour(palette.fgSoft);
  g.setFont(arrowFont);
  g.drawText(arrow, area.removeFromRight(arrowFont.getStringWidthFloat(arrow) + 1),
             juce::Justification::centredRight, false);
  juce::Font nameFont = monoFont(kNameSize, FontWeight::Bold);
  if (bypassed) nameFont = nameFont.italicised();
  // When bypassed, the soft colour takes on the alpha of the given text colour, so a faded or
  // disabled state still shows.
  g.setColour(bypassed ? palette.fgSoft.colour().withMultipliedAlpha(colours.text.getFloatAlpha())
                       : colours.text);
  g.setFont(nameFont);
  g.drawText(name, area, juce::Justification::centredLeft, true);
}

KeyboardBar::KeyboardBar(UiServices& services)
    : services(services),
      store(services.store),
      extract(uiString(kExtractLabel)),
      dialogs(std::make_unique<NativePresetFileDialogs>()) {
  // Text in the column cannot be selected: it is drawn, not laid out as text.
  addAndMakeVisible(voicing);
  addAndMakeVisible(extract);
  addAndMakeVisible(keys);
  extract.setLabelSize(kExtractTextSize);
  extract.setDisabledOpacity(kInertOpacity);

  voicing.onClick = [this] { toggleVoicingMenu(); };
  extract.onClick = [this] { pressLowerRow(); };

  // The piano also shows the playing chord, whose index comes from services.playback rather than
  // the store, so playback notifications also refresh the bar.
  subscription = store.subscribe([this] { showStore(); });
  playbackListener = services.notifications.listen(std::string(kPlaybackChangedNotification),
                                                   [this] { showStore(); });
  showStore();
}

KeyboardBar::~KeyboardBar() {
  // Stops store callbacks into a bar that is being destroyed.
  subscription.unsubscribe();
  menu.reset();
}

int KeyboardBar::preferredHeight() const {
  // With a border width of 1, this is 2 × (1 + 10) = 22 plus the piano's height.
  return 2 * (static_cast<int>(kBorderWidth) + kVerticalMargin) + PianoKeyboard::kHeight;
}

void KeyboardBar::setFileDialogs(std::unique_ptr<PresetFileDialogs> given) {
  // A null argument is ignored, so the bar always keeps some dialogs.
  if (given) dialogs = std::move(given);
}

void KeyboardBar::showStore() {
  const WorkbenchState& state = store.state();
  const int pinned = pinnedChordCount(state);
  // The button shows as bypassed while at least one chord is pinned.
  voicing.show(uiString(state.voicing), pinned > 0);
  voicing.setTooltip(uiString(performanceVoicingTooltip(pinned)));

  // A deletion armed for a preset that is no longer there waits for nothing.
  const bool activeIsPreset = state.userVoicings.contains(state.voicing);
  // Runs before showLowerRow, so the lower row never asks to confirm a deletion that cannot
  // happen.
  if ((armedDeletion == Armed::ActivePreset && !activeIsPreset) ||
      (armedDeletion == Armed::AllPresets && state.userVoicings.empty()))
    armedDeletion = Armed::None;
  showLowerRow();

  const PianoView view = pianoViewOf(state, services.playback.playingIndex());
  // With no shown chord, the highlight stays empty and the piano lights no keys.
  std::optional<juce::Colour> highlight;
  if (view.shownChord) highlight = chordColour(*view.shownChord, themeOf(*this));
  keys.show(view, highlight);
}

void KeyboardBar::showLowerRow() {
  const WorkbenchState& state = store.state();
  switch (armedDeletion) {
    case Armed::ActivePreset:
      extract.setLook(kConfirmLook);
      extract.setLabel(uiString(kConfirmDeleteLabel));
      // The preset's name is appended in quotes after the fixed text, e.g. …custom preset "Warm".
      extract.setTooltip(uiString(std::string(kDeletePresetTooltip) + "\"" + state.voicing + "\""));
      extract.setEnabled(true);
      return;
    case Armed::AllPresets:
      extract.setLook(kConfirmLook);
      extract.setLabel(uiString(kConfirmClearAllLabel));
      extract.setTooltip(uiString(kDeletePresetsTooltip));
      extract.setEnabled(true);
      return;
    case Armed::None:
      break;
  }
  extract.setLook(kExtractLook);
  extract.setLabel(uiString(kExtractLabel));
  // Unarmed, the button is enabled only when extraction is available. The tooltip explains
  // Available, NothingToExtract, and any other value as needing one selected chord.
  const ExtractAvailability availability = extractAvailability(state);
  extract.setEnabled(availability == ExtractAvailability::Available);
  extract.setTooltip(uiString(availability == ExtractAvailability::Available ? kExtractTooltip
                              : availability == ExtractAvailability::NothingToExtract
                                  ? kNothingToExtractTooltip
                                  : kSelectOneChordTooltip));
}

void KeyboardBar::pressLowerRow() {
  const Armed was = armedDeletion;
  // Disarms before acting, so a showStore triggered by the deletion's store change already sees
  // None.
  armedDeletion = Armed::None;
  switch (was) {
    case Armed::ActivePreset:
      store.deleteUserVoicing(store.state().voicing);
      break;
    case Armed::AllPresets:
      store.clearUserVoicings();
      break;
    case Armed::None: {
      const SelectionSummary selection = summarizeSelection(store.state());
      // Extracts only when exactly one chord is selected; otherwise the press does nothing more
      // than disarm.
      if (selection.single()) store.extractVoicing(selection.indices.front());
      break;
    }
  }
  // Restores the Extract look and label even when no store change followed.
  showLowerRow();
}

void KeyboardBar::toggleVoicingMenu() {
  // A second click on the voicing button closes the open menu.
  if (menu) {
    closeMenu();
    return;
  }
  // The menu's close request checks this copy of `alive`, so a request arriving after the bar is
  // destroyed does nothing.
  const std::weak_ptr<bool> stillHere = alive;
  VoicingMenuActions actions;
  actions.importPreset = [this] { importPreset(); };
  actions.exportPreset = [this] { exportPreset(); };
  // Arming only changes the lower row; nothing is deleted until that button is pressed.
  actions.armDeleteActive = [this] {
    armedDeletion = Armed::ActivePreset;
    showLowerRow();
  };
  actions.armDeleteAll = [this] {
    armedDeletion = Armed::AllPresets;
    showLowerRow();
  };
  // Choosing a voicing cancels any armed deletion before the store changes.
  actions.choose = [this](const std::string& name) {
    armedDeletion = Armed::None;
    store.setVoicing(name);
    showLowerRow();
  };
  menu = std::make_unique<VoicingMenu>(voicing, voicingMenuItems(store.state(), actions),
                                       services.dismissals, [this, stillHere] {
                                         if (!stillHere.expired()) closeMenu();
                                       });
}

void KeyboardBar::closeMenu() {
  if (!menu) return;
  // Deleting the menu from its own mouse callback is safe: it touches nothing
  // of itself after asking to be closed.
  std::unique_ptr<VoicingMenu> closing = std::move(menu);
  // `menu` is already null when close runs, so toggleVoicingMenu opens a new menu next time and a
  // re-entrant closeMenu returns early. The menu is destroyed when `closing` leaves scope.
  closing->close();
}

void KeyboardBar::importPreset() {
  const std::weak_ptr<bool> stillHere = alive;
  dialogs->chooseFileToImport([this, stillHere](std::optional<juce::File> file) {
    // The dialog answers later, possibly after the bar is gone. A cancelled dialog gives no file.
    if (stillHere.expired() || !file) return;
    importFrom(*file);
  });
}

void KeyboardBar::importFrom(const juce::File& file) {
  // Only a regular file is read, so a pipe chosen by mistake cannot hang the window.
  const FileBytes contents =
      readRegularFile(file.getFullPathName().toStdString(), mostCarried(Carried::PresetFileBytes));
  if (!contents.ok()) {
    logLine("Could not read the voicing preset file " + file.getFullPathName() + ": " +
            uiString(contents.problem));
    return;
  }
  const PresetFileReading read = readVoicingPresetFile(std::string_view(
      reinterpret_cast<const char*>(contents.bytes.data()), contents.bytes.size()));
  // When no presets were read, the parser's problem is logged, or a fixed text if it reported
  // none. When some presets were read, any problem is not logged.
  if (read.presets.empty()) {
    logLine(uiString(read.problem.empty() ? std::string(kVoicingPresetFileEmpty) : read.problem));
    return;
  }
  store.importVoicings(read.presets);
}

void KeyboardBar::exportPreset() {
  const UserVoicings& presets = store.state().userVoicings;
  // With no user presets there is nothing to export, and no dialog opens.
  if (presets.empty()) return;
  const std::string text = voicingPresetFileText(presets);
  const juce::File suggested =
      suggestedExportFolder().getChildFile(uiString(kVoicingPresetFileName));
  // The text is built before the dialog and captured by value, so the file holds the presets as
  // they were when Export was chosen. The callback does not touch the bar.
  dialogs->chooseFileToExport(suggested, [text](std::optional<juce::File> file) {
    if (!file) return;
    if (!writeAtomically(*file, text))
      logLine("Could not write the voicing preset file " + file->getFullPathName());
  });
}

void KeyboardBar::paint(juce::Graphics& g) {
  drawRegionPanel(g, getLocalBounds(), paletteOf(*this));
}

void KeyboardBar::resized() {
  const int border = static_cast<int>(kBorderWidth);
  // Inside the border and margins: a 112-wide column, a 12 gap, then the piano.
  auto inner = getLocalBounds().reduced(border + kSideMargin, border + kVerticalMargin);
  auto column = inner.removeFromLeft(kColumnWidth);
  inner.removeFromLeft(kGap);
  // The column minus the 4 gap is split in two. For example, a 61-high column gives rows of 28,
  // Extract is taken from the bottom, and the odd pixel joins the gap.
  const int rowHeight = (column.getHeight() - kColumnRowGap) / 2;
  voicing.setBounds(column.removeFromTop(rowHeight));
  extract.setBounds(column.removeFromBottom(rowHeight));
  // The piano keeps its fixed height at the top of the remaining area.
  keys.setBounds(inner.withHeight(PianoKeyboard::kHeight));
}

void KeyboardBar::lookAndFeelChanged() {
  // The highlight colour depends on the theme, so the whole bar is shown again.
  showStore();
  repaint();
}

}  // namespace zandiro
