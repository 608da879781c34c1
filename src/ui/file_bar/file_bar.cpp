/*
 * Builds the file bar's controls, computes where they stand, and connects each button to the
 * FileBarController. layoutFileBar depends only on the width, and resized, themeSwitchSlot and
 * preferredHeight each call it afresh, so all three agree at any width. The constructor ties
 * clicks to controller actions and subscribes showState to the controller's onChange; showState
 * restyles Reset, Share and WAV from the controller's state. DragOutButton lets a MIDI press turn
 * into a drag out of the window instead of a click.
 */
#include "ui/file_bar/file_bar.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "state/notification_names.h"
#include "ui/file_bar/file_bar_texts.h"
#include "ui/frame/theme_switch.h"
#include "ui/header/ui_string.h"

namespace zandiro {

namespace {

constexpr int kLineGap = 8;
// Below this distance a press with a little movement is still a click.
constexpr int kDragOutDistance = 6;

constexpr ButtonLook kArmedResetLook{.restFill = nullptr,
                                     .restText = &Palette::danger,
                                     .border = &Palette::dangerBorder,
                                     .hoverFill = &Palette::dangerSoft,
                                     .hoverText = &Palette::danger,
                                     .hoverBorder = &Palette::dangerBorder};
constexpr ButtonLook kCheckMarkLook{.restFill = nullptr,
                                    .restText = &Palette::emerald,
                                    .border = nullptr,
                                    .hoverFill = &Palette::hover,
                                    .hoverText = &Palette::emerald};

// Gives the same sum BorderedBox::boxWidth would give for the two export buttons, computed from
// constants so layout needs no built box.
int exportBoxWidth() {
  return BorderedBox::kIconCellWidth + static_cast<int>(kBorderWidth) + kMidiButtonWidth +
         kWavButtonWidth;
}
int shareBoxWidth() {
  return BorderedBox::kIconCellWidth + static_cast<int>(kBorderWidth) + kShareButtonWidth +
         kPasteButtonWidth;
}

}  // namespace

FileBarLayout layoutFileBar(int width) {
  FileBarLayout layout;
  const std::array<std::pair<juce::Rectangle<int>*, int>, 6> controls{{
      {&layout.importButton, IconButton::kSize},
      {&layout.exportBox, exportBoxWidth()},
      {&layout.shareBox, shareBoxWidth()},
      {&layout.resetButton, IconButton::kSize},
      {&layout.themeSwitch, ThemeSwitch::kSize},
      {&layout.helpButton, IconButton::kSize},
  }};
  int x = 0, y = 0;
  for (const auto& [rect, controlWidth] : controls) {
    // The x > 0 test keeps a control that is wider than the whole bar on the current line, so no
    // empty line is left above it.
    if (x > 0 && x + controlWidth > width) {
      x = 0;
      y += kControlHeight + kLineGap;
    }
    *rect = {x, y, controlWidth, kControlHeight};
    x += controlWidth + kFileBarControlGap;
  }
  // Example: controls that wrap once end with y = kControlHeight + 8, which makes the height twice
  // kControlHeight plus 8.
  layout.height = y + kControlHeight;
  return layout;
}

bool isMidiFileName(const std::filesystem::path& path) {
  std::string extension = path.extension().string();
  // Each byte goes through unsigned char so bytes above 127 never reach tolower as negative
  // values; ".MID" and ".Midi" both match.
  std::ranges::transform(extension, extension.begin(),
                         [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return extension == ".mid" || extension == ".midi";
}

FileBar::FileBar(FileBarServices services, Notifications& notifications)
    : actions(std::move(services)),
      notifications(notifications),
      importer(LineIcon::FileImport, uiString(kImportAccessibleName)),
      midi(uiString(kExportMidiLabel)),
      wav(uiString(kExportWavLabel)),
      sharer(uiString(kShareLabel)),
      paster(uiString(kPasteLabel)),
      resetter(LineIcon::ResetArrow, uiString(kResetAccessibleName)),
      helper(LineIcon::Help, uiString(kHelpAccessibleName)) {
  // The bar lets clicks through to whatever lies behind it; only its child controls take them.
  setInterceptsMouseClicks(false, true);

  importer.setTooltip(uiString(kImportTooltip));
  midi.setTooltip(uiString(kExportMidiTooltip));
  midi.setTitle(uiString(kExportMidiAccessibleName));
  wav.setTooltip(uiString(kExportWavTooltip));
  wav.setTitle(uiString(kExportWavAccessibleName));
  sharer.setTooltip(uiString(kShareTooltip));
  sharer.setTitle(uiString(kShareAccessibleName));
  paster.setTooltip(uiString(kPasteTooltip));
  paster.setTitle(uiString(kPasteAccessibleName));
  helper.setTooltip(uiString(kHelpTooltip));
  resetter.setHitArea(HitArea::AllSides);

  exports.addButton(midi, kMidiButtonWidth);
  exports.addButton(wav, kWavButtonWidth);
  sharing.addButton(sharer, kShareButtonWidth);
  sharing.addButton(paster, kPasteButtonWidth);
  // The layout reserves a slot for the theme switch, but the bar adds no such child;
  // themeSwitchSlot reports where that slot is.
  for (juce::Component* part :
       std::initializer_list<juce::Component*>{&importer, &exports, &sharing, &resetter, &helper})
    addAndMakeVisible(part);
  for (KitButton* button :
       {static_cast<KitButton*>(&importer), static_cast<KitButton*>(&midi), &wav, &sharer, &paster,
        static_cast<KitButton*>(&resetter), static_cast<KitButton*>(&helper)})
    button->setWantsKeyboardFocus(false);

  importer.onClick = [this] { actions.chooseImport(); };
  midi.onClick = [this] {
    // takeDragged clears the flag, and a press that turned into a drag exports nothing on release.
    if (!midi.takeDragged()) actions.exportMidi();
  };
  // Without a drag-out service onDragOut stays empty, and mouseDrag then ignores drags.
  if (actions.canDragMidiOut()) midi.onDragOut = [this] { actions.dragMidiOut(midi); };
  wav.onClick = [this] { actions.exportWav(); };
  sharer.onClick = [this] { actions.share(); };
  paster.onClick = [this] { actions.paste(); };
  resetter.onClick = [this] { actions.pressReset(); };
  // "this->" names the member, because the constructor parameter of the same name hides it here.
  helper.onClick = [this] { this->notifications.post(kOpenHelpNotification); };

  actions.onChange = [this] { showState(); };
  // Run once here so the first look already matches the controller's state.
  showState();
}

// Cleared first so that no onChange call reaches showState while this bar's members are being
// destroyed.
FileBar::~FileBar() { actions.onChange = nullptr; }

void FileBar::showState() {
  const bool armed = actions.isResetArmed();
  resetter.setLook(armed ? kArmedResetLook : lookFor(ButtonVariant::Standard));
  resetter.setTooltip(armed ? uiString(kConfirmResetTooltip)
                            : uiTooltip(kResetTooltip, kResetShortcut));

  const bool confirmed = actions.isShareConfirmed();
  sharer.setLook(confirmed ? kCheckMarkLook : BorderedBox::textButtonLook());
  // While the share is confirmed the label goes empty and a check icon shows in its place; the
  // controller's timer turns it back.
  sharer.setLabel(confirmed ? juce::String() : uiString(kShareLabel));
  sharer.setIcon(confirmed ? std::optional(LineIcon::Check) : std::nullopt, kCheckMarkSize);

  const bool rendering = actions.isRenderingWav();
  wav.setLabel(uiString(rendering ? kExportWavBusyLabel : kExportWavLabel));
  // Disabled while a render runs; exportWav also returns early while busy.
  wav.setEnabled(!rendering);
}

juce::Rectangle<int> FileBar::themeSwitchSlot() const {
  // Layout positions are relative to the first line, so they are shifted down by the overhang, as
  // in resized.
  return layoutFileBar(getWidth()).themeSwitch.translated(0, kOverhang);
}

// The overhang is added at both the top and the bottom.
int FileBar::preferredHeight() const { return layoutFileBar(getWidth()).height + 2 * kOverhang; }

void FileBar::resized() {
  const FileBarLayout layout = layoutFileBar(getWidth());
  const juce::Point<int> origin(0, kOverhang);
  importer.setBounds(layout.importButton + origin);
  exports.setBounds(layout.exportBox + origin);
  sharing.setBounds(layout.shareBox + origin);
  // The bounds grow by the hit margin on all sides, matching the setHitArea call in the
  // constructor.
  resetter.setBounds(boundsWithHitMargin(layout.resetButton + origin, HitArea::AllSides));
  helper.setBounds(layout.helpButton + origin);
}

void FileBar::DragOutButton::mouseDown(const juce::MouseEvent& event) {
  // Reset at each press so that a drag left over from an earlier press does not cancel this click.
  dragged = false;
  KitButton::mouseDown(event);
}

void FileBar::DragOutButton::mouseDrag(const juce::MouseEvent& event) {
  KitButton::mouseDrag(event);
  // Fires once per press, because once dragged is set further movement returns early. Example: a
  // press moved 5 px stays a click, and at 6 px it becomes the drag.
  if (!onDragOut || dragged || event.getDistanceFromDragStart() < kDragOutDistance) return;
  dragged = true;
  onDragOut();
}

bool FileBar::DragOutButton::takeDragged() {
  const bool was = dragged;
  dragged = false;
  return was;
}

}  // namespace zandiro
