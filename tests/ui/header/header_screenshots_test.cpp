/*
 * Calls writeHeaderScreenshots into a temporary directory and then loads the PNG for each of seven
 * header and transport states in the light and dark themes. Each image must be 24 px wider than
 * the 1112 px bars and have the theme's background colour near its corner. Afterwards the MIDI
 * setup flag must be false again. The directory is deleted before and after, so files from an
 * earlier run cannot satisfy the checks.
 */
#include "ui/header/header_screenshots.h"

#include <gtest/gtest.h>

#include "ui/header/header_test_rig.h"
#include "ui/kit/theme.h"

namespace zandiro {
namespace {

class HeaderScreenshotsTest : public header_test::WorkbenchRig {
 protected:
  juce::File directory = juce::File::getSpecialLocation(juce::File::tempDirectory)
                             .getChildFile("zandiro-header-shots");
};

TEST_F(HeaderScreenshotsTest, WritesEveryStateInBothThemesAndClosesThePanels) {
  // Removes leftovers so that a file from a previous run cannot pass the load check below.
  directory.deleteRecursively();
  writeHeaderScreenshots(services, directory);

  for (const char* theme : {"light", "dark"}) {
    for (const char* name : {"header", "header-type-in", "transport", "transport-loop",
                             "transport-arp", "transport-audio", "transport-midi"}) {
      const juce::File file = directory.getChildFile(juce::String(name) + "-" + theme + ".png");
      const juce::Image image = juce::ImageFileFormat::loadFrom(file);
      ASSERT_TRUE(image.isValid()) << file.getFullPathName();
      EXPECT_EQ(image.getWidth(), 1112 + 24);
      const juce::Colour background =
          juce::String(theme) == "dark" ? kDarkThemePalette.bg : kLightThemePalette.bg;
      // Samples pixel (2, 2), which is expected to show the theme background, within a tolerance
      // of 2.
      EXPECT_TRUE(ui_test::near(image.getPixelAt(2, 2), background, 2)) << name << theme;
    }
  }
  // The writer opens the MIDI panel for the transport-midi shot, so this checks that it closed the
  // panel again.
  EXPECT_FALSE(store().state().view.showMidiSetup);
  directory.deleteRecursively();
}

}  // namespace
}  // namespace zandiro
