/*
 * Checks that the file bar lays out its six controls on one line at full width and wraps them
 * without overlaps when narrower. It also checks that only MIDI file names are accepted and that
 * the downloads folder is read from a user-dirs text relative to a given home. Each test calls a
 * free function with fixed input, so no window or state is involved.
 */
#include <gtest/gtest.h>

#include "ui/file_bar/downloads_folder.h"
#include "ui/file_bar/file_bar.h"
#include "ui/frame/frame_layout.h"

namespace zandiro {
namespace {

// Lists the controls in left-to-right order, so neighbouring entries can be compared for gaps and
// overlaps.
std::vector<juce::Rectangle<int>> controlsOf(const FileBarLayout& layout) {
  return {layout.importButton, layout.exportBox,   layout.shareBox,
          layout.resetButton,  layout.themeSwitch, layout.helpButton};
}

TEST(FileBarLayout, SixControlsFillTheBottomRowsRightHalfOnOneLine) {
  const FileBarLayout layout = layoutFileBar(kFileBarWidth);
  const auto controls = controlsOf(layout);
  EXPECT_EQ(layout.height, 32);
  EXPECT_EQ(controls.front().getX(), 0);
  EXPECT_EQ(controls.back().getRight(), kFileBarWidth);
  for (size_t i = 1; i < controls.size(); ++i) {
    EXPECT_EQ(controls[i].getY(), 0);
    // Each control starts exactly one gap past the previous one's right edge, so six widths plus
    // five gaps add up to kFileBarWidth.
    EXPECT_EQ(controls[i].getX() - controls[i - 1].getRight(), kFileBarControlGap) << i;
  }
  // The share box holds both the share and paste buttons; its width is their two widths plus a
  // fixed 33 pixels.
  EXPECT_EQ(layout.shareBox.getWidth(), 32 + 1 + kShareButtonWidth + kPasteButtonWidth);
}

TEST(FileBarLayout, ANarrowBarWrapsOntoFurtherLinesWithoutOverlaps) {
  for (int width : {300, 200, 150, 40}) {
    SCOPED_TRACE(width);
    const FileBarLayout layout = layoutFileBar(width);
    const auto controls = controlsOf(layout);
    // Every width here is too narrow for one line, so the bar must grow beyond a single 32-pixel
    // line.
    EXPECT_GT(layout.height, 32);
    for (size_t i = 0; i < controls.size(); ++i) {
      // A control wider than the bar stands alone on its line.
      if (controls[i].getWidth() <= width) {
        EXPECT_LE(controls[i].getRight(), width);
      }
      EXPECT_LE(controls[i].getBottom(), layout.height);
      for (size_t j = i + 1; j < controls.size(); ++j)
        EXPECT_FALSE(controls[i].intersects(controls[j])) << i << " and " << j;
    }
  }
}

TEST(FileBarNames, OnlyMidiFilesAreTakenInAnyLetterCase) {
  for (const char* name : {"a.mid", "b.MIDI", "/x/y/Song.Mid", "c.midi"})
    EXPECT_TRUE(isMidiFileName(name)) << name;
  // A name must end in .mid or .midi with the dot; a later extension, a bare word or a lookalike
  // extension fails.
  for (const char* name : {"a.wav", "mid", "a.mid.txt", "folder/", "a.smf", ".midx"})
    EXPECT_FALSE(isMidiFileName(name)) << name;
}

TEST(DownloadsFolder, TheUserDirsFileNamesItInTheFormsTheRulesAllow) {
  const std::filesystem::path home = "/home/ann";
  struct Case {
    const char* text;
    std::optional<std::filesystem::path> expected;
  };
  // In order: $HOME expands, comments and other keys are skipped, a trailing CR is dropped,
  // "$HOME/" yields home itself and the last assignment wins. A relative path, a word merely
  // starting with $HOME, an unquoted value, a commented-out line or empty text gives no folder.
  const std::vector<Case> cases{
      {"XDG_DOWNLOAD_DIR=\"$HOME/Downloads\"\n", home / "Downloads"},
      {"# comment\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\nXDG_DOWNLOAD_DIR=\"$HOME/Téléchargements\"",
       home / "Téléchargements"},
      {"XDG_DOWNLOAD_DIR=\"/data/in\"\r\n", std::filesystem::path("/data/in")},
      {"XDG_DOWNLOAD_DIR=\"$HOME/\"", home},
      {"XDG_DOWNLOAD_DIR=\"$HOME/a\"\nXDG_DOWNLOAD_DIR=\"$HOME/b\"", home / "b"},
      {"XDG_DOWNLOAD_DIR=\"relative/path\"", std::nullopt},
      {"XDG_DOWNLOAD_DIR=\"$HOMEWORK\"", std::nullopt},
      {"XDG_DOWNLOAD_DIR=$HOME/unquoted", std::nullopt},
      {"# XDG_DOWNLOAD_DIR=\"$HOME/x\"", std::nullopt},
      {"", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(downloadDirFromUserDirs(c.text, home), c.expected);
  }
}

}  // namespace
}  // namespace zandiro
