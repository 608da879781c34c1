#include <gtest/gtest.h>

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

constexpr double kColourEaseSeconds = 0.15;

// The bottom row with the file bar, in a window whose screen is repainted
// only where the components asked. The bar's timers run on a clock the test
// moves.
class FileBarViewTest : public ui_test::GuiTest, public ::testing::WithParamInterface<Theme> {
 protected:
  FileBarViewTest() {
    auto built = std::make_unique<FileBar>(
        FileBarServices{.store = store,
                        .loop = loop,
                        .clipboard = clipboard,
                        .dialogs = dialogs,
                        .sampleRate = [] { return 22050.0; },
                        .downloadsFolder = [this] { return downloads.path; }},
        notifications);
    bar = built.get();
    row.setFileBar(std::move(built));
    window.addAndMakeVisible(row);
    row.setWindowWidth(window.getWidth());
    row.setBounds(BottomRow::boundsForLine({20, 30, window.getWidth() - 40, 32}));
  }
  ~FileBarViewTest() override {
    bar->controller().wavExporter().waitForRender();
    loop.runDue();
  }

  void advance(double seconds) {
    now += seconds;
    loop.runDue();
  }
  juce::Point<int> at(juce::Component& c) { return window.centreOf(c); }
  // Settles the colour easing of the buttons, then compares.
  void expectScreenRight(const std::string& step) {
    window.runMessagesFor(kColourEaseSeconds);
    EXPECT_TRUE(window.screenMatchesFreshPaint(step));
  }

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
  EXPECT_TRUE(bar->resetButton().getTooltip().startsWith(uiString(kResetTooltip) + " ("));
}

TEST_P(FileBarViewTest, ArmedResetAndShareCheckMarkRepaintWhatChanged) {
  expectScreenRight("shown");

  window.clickAt(at(bar->resetButton()));
  ASSERT_TRUE(bar->controller().isResetArmed());
  EXPECT_EQ(bar->resetButton().getTooltip(), uiString(kConfirmResetTooltip));
  expectScreenRight("reset armed");
  window.moveMouse({5, 5});
  expectScreenRight("reset armed, pointer away");
  const auto armed = window.paintAfresh();
  advance(3);
  EXPECT_FALSE(bar->controller().isResetArmed());
  expectScreenRight("reset disarmed by itself");
  EXPECT_NE(ui_test::countPixels(armed, paletteOf(row).danger.colour()),
            ui_test::countPixels(window.paintAfresh(), paletteOf(row).danger.colour()));

  window.clickAt(at(bar->shareButton()));
  ASSERT_TRUE(bar->controller().isShareConfirmed());
  EXPECT_TRUE(bar->shareButton().label().isEmpty());
  window.moveMouse({5, 5});
  expectScreenRight("share check mark");
  const auto shareArea =
      window.getLocalArea(bar->shareButton().getParentComponent(), bar->shareButton().getBounds());
  EXPECT_GT(
      ui_test::countPixels(window.paintAfresh(), paletteOf(row).emerald.colour(), shareArea, 40),
      10);
  advance(1.5);
  EXPECT_EQ(bar->shareButton().label(), uiString(kShareLabel));
  expectScreenRight("share label back");
}

TEST_P(FileBarViewTest, TheWavButtonShowsDotsAndIsDisabledWhileRendering) {
  window.clickAt(at(bar->wavButton()));
  ASSERT_TRUE(bar->controller().isRenderingWav());
  EXPECT_EQ(bar->wavButton().label(), uiString(kExportWavBusyLabel));
  EXPECT_FALSE(bar->wavButton().isEnabled());
  window.moveMouse({5, 5});
  expectScreenRight("rendering");

  bar->controller().wavExporter().waitForRender();
  loop.runDue();
  loop.runDue();
  EXPECT_EQ(bar->wavButton().label(), uiString(kExportWavLabel));
  EXPECT_TRUE(bar->wavButton().isEnabled());
  expectScreenRight("rendered");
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

INSTANTIATE_TEST_SUITE_P(BothThemes, FileBarViewTest, ::testing::Values(Theme::Light, Theme::Dark),
                         [](const auto& info) {
                           return std::string(info.param == Theme::Light ? "Light" : "Dark");
                         });

}  // namespace
}  // namespace zandiro
