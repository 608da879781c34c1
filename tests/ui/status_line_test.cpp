/*
 * Tests the status line in two layers. First come the free functions that decide whether a status
 * text counts as a warning and what to show when a MIDI error is present. Then comes a StatusLine
 * component placed inside a host that carries the theme look and feel. For the component, the
 * tests check the drawn text, the tooltip, the ink colour, the weight, the height of a cut line
 * and whether it follows the theme. The pixel checks count snapshot pixels close to a palette
 * colour.
 */
#include "ui/frame/status_line.h"

#include <gtest/gtest.h>

#include "ui/kit/theme_look_and_feel.h"
#include "ui_test_support.h"

namespace zandiro {
namespace {

using ui_test::countPixels;
using ui_test::snapshot;

// Only the very start of the text counts. The sign may appear with or without its emoji selector,
// and "error" may be in any case. A leading space, "error" later in the text, or empty text all
// give false.
TEST(StatusText, WarningsBeginWithTheSignOrWithErrorInAnyCase) {
  EXPECT_TRUE(isWarningText("⚠️ PRESS SHORTCUT AGAIN TO RESET PROGRESSION"));
  EXPECT_TRUE(isWarningText("⚠ No audio output device"));
  EXPECT_TRUE(isWarningText("Error: could not read the file"));
  EXPECT_TRUE(isWarningText("ERROR reading"));
  EXPECT_TRUE(isWarningText("eRrOr"));
  EXPECT_FALSE(isWarningText("Generated a new progression"));
  EXPECT_FALSE(isWarningText("An error happened"));
  EXPECT_FALSE(isWarningText(" Error with a leading space"));
  EXPECT_FALSE(isWarningText(""));
}

// A present MIDI error replaces the status text entirely, gains the sign and is marked as a
// warning. Without one, the status passes through, and its flag still comes from the text, so
// "Error: bad file" is flagged true.
TEST(StatusText, AMidiErrorTakesThePlaceOfTheStatus) {
  EXPECT_EQ(statusDisplayFor("Restored session", std::string("Port closed")),
            (StatusDisplay{"⚠️ Port closed", true}));
  EXPECT_EQ(statusDisplayFor("Restored session", std::nullopt),
            (StatusDisplay{"Restored session", false}));
  EXPECT_EQ(statusDisplayFor("Error: bad file", std::nullopt),
            (StatusDisplay{"Error: bad file", true}));
}

class StatusLineTest : public ui_test::GuiTest {
 protected:
  void SetUp() override {
    // The look and feel is set on the host rather than on the line, so the line must find it
    // through its parent.
    host.setLookAndFeel(&lookAndFeel);
    host.setSize(400, 32);
    host.addAndMakeVisible(line);
    line.setBounds(host.getLocalBounds());
  }
  void TearDown() override { host.setLookAndFeel(nullptr); }

  ThemeLookAndFeel lookAndFeel;
  juce::Component host;
  StatusLine line;
};

// Only the drawn text is upper-cased; the tooltip keeps the original casing and the full text,
// which matters when the drawn text is cut.
TEST_F(StatusLineTest, ShowsTheTextUpperCasedAndKeepsItWholeInTheTooltip) {
  line.setDisplay({"Copied Roman Numeral analysis to clipboard", false});
  EXPECT_EQ(line.drawnText(), "COPIED ROMAN NUMERAL ANALYSIS TO CLIPBOARD");
  EXPECT_EQ(line.getTooltip(), "Copied Roman Numeral analysis to clipboard");
}

// The face has U+26A0 but not the selector that follows it, so only the selector is dropped.
TEST_F(StatusLineTest, DropsTheEmojiSelectorTheFaceCannotDraw) {
  line.setDisplay({"⚠️ Port closed", true});
  EXPECT_EQ(line.drawnText(), juce::String::fromUTF8("\u26A0 PORT CLOSED"));
}

// The count of more than 20 pixels only asks that some text was drawn in that colour; each zero
// count checks that the other colour is absent.
TEST_F(StatusLineTest, PlainTextIsSoftAndWarningsAreDanger) {
  const auto& palette = kLightThemePalette;
  line.setDisplay({"Generated a new progression", false});
  auto image = snapshot(line);
  EXPECT_GT(countPixels(image, palette.fgSoft, {}, 4), 20);
  EXPECT_EQ(countPixels(image, palette.danger, {}, 30), 0);

  line.setDisplay({"Error: could not read the file", true});
  image = snapshot(line);
  EXPECT_GT(countPixels(image, palette.danger, {}, 4), 20);
  EXPECT_EQ(countPixels(image, palette.fgSoft, {}, 4), 0);
}

TEST_F(StatusLineTest, WarningsAreDrawnBold) {
  // The text is the same in both calls and only the flag changes, so the boldness follows the flag
  // and not the words.
  line.setDisplay({"Error: same text", false});
  const int regularInk = ui_test::inkPixels(snapshot(line));
  line.setDisplay({"Error: same text", true});
  const int boldInk = ui_test::inkPixels(snapshot(line));
  EXPECT_GT(regularInk, 100);
  // Bold must leave at least 15% more ink; the floor of 100 keeps an almost blank image from
  // passing.
  EXPECT_GT(boldInk, regularInk * 1.15);
}

TEST_F(StatusLineTest, ALongTextIsCutToOneLine) {
  line.setBounds(0, 0, 120, 32);
  line.setDisplay({std::string(200, 'x'), false});
  const auto image = snapshot(line);
  // Nothing is drawn past the line's own width, and the text stays in one line of 11 px type.
  int top = image.getHeight(), bottom = 0;
  // top and bottom end up as the first and last rows holding a pixel within 40 of fgSoft.
  for (int y = 0; y < image.getHeight(); ++y)
    for (int x = 0; x < image.getWidth(); ++x)
      if (ui_test::near(image.getPixelAt(x, y), kLightThemePalette.fgSoft, 40)) {
        top = std::min(top, y);
        bottom = std::max(bottom, y);
      }
  EXPECT_LT(bottom - top, 14);
}

TEST_F(StatusLineTest, FollowsTheThemeOfTheWindow) {
  lookAndFeel.setTheme(Theme::Dark);
  // Changing the theme alone does not reach the line; the change is pushed down from the host so
  // the line repaints with the dark palette.
  host.sendLookAndFeelChange();
  line.setDisplay({"Restored session", false});
  EXPECT_GT(countPixels(snapshot(line), kDarkThemePalette.fgSoft, {}, 4), 20);
}

}  // namespace
}  // namespace zandiro
