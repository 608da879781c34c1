/*
 * Drives the file bar inside the bottom row of a test window, in both themes, by simulated clicks,
 * presses and drags. After each step it checks that the screen, repainted only where components
 * asked, matches a fresh paint. The fixture wires the bar to a store, an interface loop on a clock
 * the test advances, a fake clipboard, fake dialogs that answer at once, and a scratch downloads
 * folder. Timed states such as an armed reset, the share check mark and a WAV render end by
 * advancing that clock or waiting for the render, then running due tasks.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "state/file_exchange.h"
#include "state/notification_names.h"
#include "ui/file_bar/file_bar.h"
#include "ui/file_bar/file_bar_fakes.h"
#include "ui/file_bar/file_bar_texts.h"
#include "ui/frame/bottom_row.h"
#include "ui/header/ui_string.h"
#include "ui/kit/theme_look_and_feel.h"
#include "ui/screen_window.h"
#include "ui/ui_test_support.h"

namespace zandiro {
namespace {

// Long enough for the buttons' colour easing to finish before a screen comparison.
constexpr double kColourEaseSeconds = 0.15;
// One minute for every export, so that every export of a state has one name.
std::tm exportTime() {
  std::tm time{};
  time.tm_year = 126;
  time.tm_mon = 11;
  time.tm_mday = 15;
  return time;
}

std::vector<uint8_t> bytesOf(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  // Reads the whole file as bytes; a file that cannot be opened gives an empty vector.
  return {std::istreambuf_iterator<char>(file), {}};
}

// What a drag-out was handed: the file, what it held then, and the control.
struct HandedDrag {
  std::filesystem::path file;
  std::vector<uint8_t> bytes;
  juce::Component* source = nullptr;
};

// The bottom row with the file bar, in a window whose screen is repainted
// only where the components asked. The bar's timers run on a clock the test
// moves.
class FileBarViewTest : public ui_test::GuiTest, public ::testing::WithParamInterface<Theme> {
 protected:
  // Starts with a bar without a drag-out; the row is placed on a 32-pixel line inset 20 px from
  // each side of the window.
  FileBarViewTest() {
    showBar({});
    window.addAndMakeVisible(row);
    row.setWindowWidth(window.getWidth());
    row.setBounds(BottomRow::boundsForLine({20, 30, window.getWidth() - 40, 32}));
  }
  // A new bar in the row, with `dragOut`.
  void showBar(MidiDragOut dragOut) {
    // The fake dialogs return the proposed path unchanged unless told otherwise, so saved files
    // land in the scratch downloads folder.
    auto built = std::make_unique<FileBar>(
        FileBarServices{.store = store,
                        .loop = loop,
                        .clipboard = clipboard,
                        .dialogs = dialogs,
                        .sampleRate = [] { return 22050.0; },
                        .localTime = exportTime,
                        .downloadsFolder = [this] { return downloads.path; },
                        .dragOut = std::move(dragOut)},
        notifications);
    // Kept before ownership passes to the row; a later showBar replaces the bar and re-points
    // this.
    bar = built.get();
    row.setFileBar(std::move(built));
  }
  ~FileBarViewTest() override {
    // A render started by a test runs in the background; waiting for it and running due tasks lets
    // it finish before the fixture's members are destroyed.
    bar->controller().wavExporter().waitForRender();
    loop.runDue();
  }

  void advance(double seconds) {
    // The loop reads `now`, so moving it and running due tasks fires every timer that has expired.
    now += seconds;
    loop.runDue();
  }
  juce::Point<int> at(juce::Component& c) { return window.centreOf(c); }
  // Settles the colour easing of the buttons, then compares.
  void expectScreenRight(const std::string& step) {
    window.runMessagesFor(kColourEaseSeconds);
    EXPECT_TRUE(window.screenMatchesFreshPaint(step));
  }

  // Members are built in declaration order: the theme exists before the window built with it, and
  // `now` before the loop that reads it.
  ThemeLookAndFeel theme{GetParam()};
  Store store;
  double now = 0;
  InterfaceLoop loop{[this] { return now; }};
  Notifications notifications;
  std::shared_ptr<ui_test::FakeClipboard> clipboard = std::make_shared<ui_test::FakeClipboard>();
  std::shared_ptr<ui_test::FakeFileDialogs> dialogs = std::make_shared<ui_test::FakeFileDialogs>();
  ui_test::ScratchFolder downloads;
  ui_test::ScreenWindow window{760, 100, theme};
  BottomRow row;
  FileBar* bar = nullptr;
};

TEST_P(FileBarViewTest, TheThemeSwitchStandsInItsPlaceBetweenResetAndHelp) {
  auto& themeSwitch = row.themeSwitch();
  const auto switchBounds = themeSwitch.getBounds();
  const auto reset = row.getLocalArea(bar, bar->resetButton().getBounds());
  const auto help = row.getLocalArea(bar, bar->helpButton().getBounds());
  // The reset button's bounds reach kHitMargin past its drawn right edge, so the gap to the switch
  // is measured from the drawn edge.
  EXPECT_EQ(switchBounds.getX() - (reset.getRight() - kHitMargin), kFileBarControlGap);
  EXPECT_EQ(help.getX() - switchBounds.getRight(), kFileBarControlGap);
  EXPECT_EQ(switchBounds.getY(), help.getY());
  EXPECT_EQ(help.getRight(), row.getWidth());
}

TEST_P(FileBarViewTest, TheControlsCarryTheirNamesAndTooltips) {
  EXPECT_EQ(bar->importButton().getTitle(), uiString(kImportAccessibleName));
  EXPECT_EQ(bar->importButton().getTooltip(), uiString(kImportTooltip));
  EXPECT_EQ(bar->midiButton().getTitle(), uiString(kExportMidiAccessibleName));
  EXPECT_EQ(bar->wavButton().getTitle(), uiString(kExportWavAccessibleName));
  EXPECT_EQ(bar->shareButton().getTitle(), uiString(kShareAccessibleName));
  EXPECT_EQ(bar->pasteButton().getTooltip(), uiString(kPasteTooltip));
  EXPECT_EQ(bar->helpButton().getTitle(), uiString(kHelpAccessibleName));
  EXPECT_EQ(bar->resetButton().getTitle(), uiString(kResetAccessibleName));
  // The reset tooltip carries extra text in parentheses after the base tooltip.
  EXPECT_TRUE(bar->resetButton().getTooltip().startsWith(uiString(kResetTooltip) + " ("));
}

TEST_P(FileBarViewTest, ArmedResetAndShareCheckMarkRepaintWhatChanged) {
  expectScreenRight("shown");

  // One click only arms reset, and the tooltip switches to the confirm text.
  window.clickAt(at(bar->resetButton()));
  ASSERT_TRUE(bar->controller().isResetArmed());
  EXPECT_EQ(bar->resetButton().getTooltip(), uiString(kConfirmResetTooltip));
  expectScreenRight("reset armed");
  // Moving the pointer away removes hover, so the next check sees only the armed look.
  window.moveMouse({5, 5});
  expectScreenRight("reset armed, pointer away");
  // Kept to compare the danger-coloured pixels before and after disarming.
  const auto armed = window.paintAfresh();
  // Three seconds on the test clock let the armed state lapse with no further click.
  advance(3);
  EXPECT_FALSE(bar->controller().isResetArmed());
  expectScreenRight("reset disarmed by itself");
  EXPECT_NE(ui_test::countPixels(armed, paletteOf(row).danger.colour()),
            ui_test::countPixels(window.paintAfresh(), paletteOf(row).danger.colour()));

  window.clickAt(at(bar->shareButton()));
  ASSERT_TRUE(bar->controller().isShareConfirmed());
  // While confirmed, the label is empty and a check mark is drawn instead.
  EXPECT_TRUE(bar->shareButton().label().isEmpty());
  window.moveMouse({5, 5});
  expectScreenRight("share check mark");
  const auto shareArea =
      window.getLocalArea(bar->shareButton().getParentComponent(), bar->shareButton().getBounds());
  // More than ten emerald pixels inside the share button show that the check mark was painted.
  EXPECT_GT(
      ui_test::countPixels(window.paintAfresh(), paletteOf(row).emerald.colour(), shareArea, 40),
      10);
  // After 1.5 s on the test clock the check mark yields to the label again.
  advance(1.5);
  EXPECT_EQ(bar->shareButton().label(), uiString(kShareLabel));
  expectScreenRight("share label back");
}

TEST_P(FileBarViewTest, TheWavButtonShowsDotsAndIsDisabledWhileRendering) {
  // The click starts a background render, so the button stays disabled with a busy label until it
  // ends.
  window.clickAt(at(bar->wavButton()));
  ASSERT_TRUE(bar->controller().isRenderingWav());
  EXPECT_EQ(bar->wavButton().label(), uiString(kExportWavBusyLabel));
  EXPECT_FALSE(bar->wavButton().isEnabled());
  window.moveMouse({5, 5});
  expectScreenRight("rendering");

  // Waiting covers only the render itself; the label and enabled state change once the loop runs
  // the queued completion, which the runDue calls deliver.
  bar->controller().wavExporter().waitForRender();
  loop.runDue();
  loop.runDue();
  EXPECT_EQ(bar->wavButton().label(), uiString(kExportWavLabel));
  EXPECT_TRUE(bar->wavButton().isEnabled());
  expectScreenRight("rendered");
  // A finished render offers the save dialog exactly once.
  EXPECT_EQ(dialogs->proposals.size(), 1u);
}

TEST_P(FileBarViewTest, ImportOpensTheChooserAndHelpOpensTheDrawer) {
  int helps = 0;
  auto listener = notifications.listen(std::string(kOpenHelpNotification), [&] { ++helps; });
  window.clickAt(at(bar->helpButton()));
  EXPECT_EQ(helps, 1);
  window.clickAt(at(bar->importButton()));
  EXPECT_EQ(dialogs->importChoosers, 1);
  // The reset button's hit margin catches a press 8 px beside its border.
  const auto reset = window.getLocalArea(&bar->resetButton(), bar->resetButton().drawnBounds());
  window.clickAt({reset.getCentreX(), reset.getY() - 8});
  EXPECT_TRUE(bar->controller().isResetArmed());
}

// The MIDI button, held and moved: once the pointer is a few pixels away the
// progression's file goes out in a drag instead of the save dialog; a click
// still saves. (Without a display the pointer's live position is unknown, so
// a button here never counts a moved press as a click.)
TEST_P(FileBarViewTest, ADragOnMidiHandsTheExportedFileToTheDragAndAClickStillSaves) {
  std::vector<HandedDrag> drags;
  // The start callback records the file, its bytes at that moment and the control the drag came
  // from.
  auto folder = std::make_shared<DragOutFolder>();
  showBar(
      {.folder = folder, .start = [&](const std::filesystem::path& file, juce::Component& source) {
         drags.push_back({file, bytesOf(file), &source});
       }});
  // A known status text shows later that the drag saved nothing.
  store.setLastAction("Before");
  expectScreenRight("bar with a drag-out");

  const juce::Point<int> start = at(bar->midiButton());
  window.pressMouse(start);
  expectScreenRight("MIDI pressed");
  // A move of about 3.6 px from the press point is not yet a drag.
  window.pressMouse(start + juce::Point<int>(3, 2));
  EXPECT_TRUE(drags.empty());
  expectScreenRight("pressed, moved 3 px");
  // A move of about 8.5 px from the press point starts the drag.
  window.pressMouse(start + juce::Point<int>(-6, -6));
  ASSERT_EQ(drags.size(), 1u);
  // The same state and fixed time give the name and bytes the bar wrote into the drag folder.
  const ExportedFile expected = exportMidiFile(store.state(), exportTime());
  EXPECT_EQ(drags[0].file, folder->path() / expected.name);
  EXPECT_EQ(drags[0].bytes, expected.bytes);
  EXPECT_EQ(drags[0].source, &bar->midiButton());
  // The drag never opened the save dialog.
  EXPECT_TRUE(dialogs->proposals.empty());
  EXPECT_EQ(store.statusText(), "Before");
  expectScreenRight("dragged out");
  window.pressMouse(start + juce::Point<int>(-200, -25));
  EXPECT_EQ(drags.size(), 1u);  // one drag per press
  expectScreenRight("dragged further");
  window.releaseMouse(start + juce::Point<int>(-200, -25));
  expectScreenRight("released");

  // The next press that stays put is a click, as before.
  window.clickAt(start);
  EXPECT_EQ(drags.size(), 1u);
  ASSERT_EQ(dialogs->proposals.size(), 1u);
  // The save path is the proposal itself, in the downloads folder, so the file there holds the
  // same bytes as the drag.
  EXPECT_EQ(bytesOf(downloads.path / expected.name), expected.bytes);
  EXPECT_EQ(store.statusText(), "Saved " + expected.name);
  window.moveMouse({5, 5});
  expectScreenRight("clicked after a drag");
}

// Without a drag-out a drag on the MIDI button starts nothing and a click
// saves as ever.
TEST_P(FileBarViewTest, WithoutADragOutADragOnMidiStartsNothing) {
  // The fixture's bar was built without a drag-out, so none is available here.
  ASSERT_FALSE(bar->controller().canDragMidiOut());
  store.setLastAction("Before");
  const juce::Point<int> start = at(bar->midiButton());
  window.pressMouse(start);
  window.pressMouse(start + juce::Point<int>(-200, -25));
  expectScreenRight("dragged away without a drag-out");
  window.releaseMouse(start + juce::Point<int>(-200, -25));
  // The released drag neither saved nor changed the status.
  EXPECT_TRUE(dialogs->proposals.empty());
  EXPECT_EQ(store.statusText(), "Before");
  expectScreenRight("released away");

  window.clickAt(start);
  ASSERT_EQ(dialogs->proposals.size(), 1u);
  // The saved file's name is whatever the bar proposed.
  EXPECT_EQ(bytesOf(downloads.path / dialogs->proposals[0].filename()),
            exportMidiFile(store.state(), exportTime()).bytes);
  window.moveMouse({5, 5});
  expectScreenRight("clicked");
}

// Each test runs once per theme, with a Light or Dark suffix in its name.
INSTANTIATE_TEST_SUITE_P(BothThemes, FileBarViewTest, ::testing::Values(Theme::Light, Theme::Dark),
                         [](const auto& info) {
                           return std::string(info.param == Theme::Light ? "Light" : "Dark");
                         });

}  // namespace
}  // namespace zandiro
