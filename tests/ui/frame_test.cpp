/*
 * Checks that the window frame follows its store: undo and redo buttons and their tooltips, the
 * status line, menu events, the theme switch, region layout, scrolling, and the bottom row's
 * geometry and hit areas. FrameTest builds a store with a fixed clock and a seeded random source,
 * the command layer, in-memory storage and notifications. It then places a Frame over the whole
 * host window. Tests act through clicks, store calls or handleShellEvent, and read back store
 * state, component bounds or rendered pixels. The fixture destroys the frame before it clears the
 * window's look-and-feel, so no component outlives the theme it draws with.
 */
#include "ui/frame/frame.h"

#include <gtest/gtest.h>

#include "state/key_map.h"
#include "state/memory_key_value_store.h"
#include "theory/roman_numeral.h"
#include "ui/frame/history_button.h"
#include "ui/kit/theme_look_and_feel.h"
#include "ui_test_support.h"

namespace zandiro {
namespace {

using ui_test::click;
using ui_test::countPixels;
using ui_test::snapshot;

// Returns a repeatable pseudo-random source, so a regenerated progression is the same on every
// run.
RandomSource fixedRandom() {
  // The returned lambda is not mutable, so its state sits behind a shared pointer. Every copy of
  // the RandomSource advances this one seed.
  auto seed = std::make_shared<uint32_t>(12345);
  return [seed] {
    *seed = *seed * 1664525u + 1013904223u;
    // Arithmetic on uint32_t wraps modulo 2^32. Shifting right by 8 keeps the top 24 bits, at most
    // 16777215, and dividing by 16777216 gives a value in [0, 1).
    return (*seed >> 8) / double(1 << 24);
  };
}

// Members are constructed in declaration order, so the clipboard, store, commands, storage and
// notifications all exist before the constructor body builds the Frame from them.
class FrameTest : public ui_test::GuiTest {
 protected:
  FrameTest() {
    // Child components take the window's look-and-feel unless they set their own, so the frame and
    // its panels draw with this theme.
    window.setLookAndFeel(&lookAndFeel);
    window.setSize(1152, 800);
    frame = std::make_unique<Frame>(FrameServices{store, commands, storage, notifications});
    window.addAndMakeVisible(*frame);
    frame->setBounds(window.getLocalBounds());
  }
  ~FrameTest() override {
    // The frame is destroyed while the look-and-feel is still attached. Only then is the window
    // detached from it, before the lookAndFeel member itself is destroyed.
    frame.reset();
    window.setLookAndFeel(nullptr);
  }

  // One fake clipboard is shared by the store and the commands, so tests can read what any copy
  // wrote through clipboard->text and clipboard->writes.
  std::shared_ptr<ui_test::FakeClipboard> clipboard = std::make_shared<ui_test::FakeClipboard>();
  Store store{StoreServices{.clock = [] { return int64_t{1700000000000}; },
                            .random = fixedRandom(),
                            .systemClipboard = clipboard}};
  // No volume callback is given; these tests never set the master volume.
  Commands commands{store, CommandServices{.setMasterVolume = {}, .systemClipboard = clipboard}};
  MemoryKeyValueStore storage;
  Notifications notifications;
  ThemeLookAndFeel lookAndFeel;
  juce::Component window;
  std::unique_ptr<Frame> frame;
};

// A fresh store has no history, so both buttons start disabled and drawn at 30% opacity.
TEST_F(FrameTest, UndoAndRedoAreFadedAndInertWithoutHistory) {
  auto& undo = frame->bottomRow().undoButton();
  auto& redo = frame->bottomRow().redoButton();
  EXPECT_FALSE(undo.isEnabled());
  EXPECT_FALSE(redo.isEnabled());
  // Opacity is kept in 1/255 steps.
  EXPECT_NEAR(undo.getAlpha(), 0.3f, 0.005f);
  EXPECT_NEAR(redo.getAlpha(), 0.3f, 0.005f);

  // Clicks on disabled buttons must leave the last action untouched and must not create a redo
  // step.
  const auto before = store.state().lastAction;
  click(undo);
  click(redo);
  EXPECT_FALSE(store.canRedo());
  EXPECT_EQ(store.state().lastAction, before);
}

// A single regenerate makes one undo step, so undo is enabled and redo is not until undo is
// pressed.
TEST_F(FrameTest, UndoAndRedoStepThroughTheStoresHistory) {
  const Progression first = store.state().progression;
  store.regenerate();
  const Progression second = store.state().progression;
  auto& undo = frame->bottomRow().undoButton();
  auto& redo = frame->bottomRow().redoButton();
  ASSERT_TRUE(undo.isEnabled());
  EXPECT_FLOAT_EQ(undo.getAlpha(), 1.0f);
  EXPECT_FALSE(redo.isEnabled());

  click(undo);
  EXPECT_EQ(store.state().progression.size(), first.size());
  // Chords are compared by id, which tells the restored progression from a freshly generated one
  // of the same size.
  for (size_t i = 0; i < first.size(); ++i) EXPECT_EQ(store.state().progression[i].id, first[i].id);
  EXPECT_FALSE(undo.isEnabled());
  EXPECT_TRUE(redo.isEnabled());

  click(redo);
  for (size_t i = 0; i < second.size(); ++i)
    EXPECT_EQ(store.state().progression[i].id, second[i].id);
  EXPECT_TRUE(undo.isEnabled());
  EXPECT_FALSE(redo.isEnabled());
}

// The combinations are the ones the keyboard answers, in each platform's form.
TEST(HistoryTooltip, EndsWithTheListedCombinationInThePlatformsForm) {
  // Each case pairs a history step and a key platform with the full tooltip that
  // historyTooltipText must return.
  struct Case {
    HistoryStep step;
    KeyPlatform platform;
    std::string_view text;
  };
  for (const Case& c : {
           Case{HistoryStep::Undo, KeyPlatform::Other,
                "Undo — Revert the last change made to your progression (Ctrl+Z)"},
           Case{HistoryStep::Redo, KeyPlatform::Other,
                "Redo — Reapply the previously reverted change (Ctrl+Shift+Z)"},
           Case{HistoryStep::Undo, KeyPlatform::Apple,
                "Undo — Revert the last change made to your progression (⌘Z)"},
           Case{HistoryStep::Redo, KeyPlatform::Apple,
                "Redo — Reapply the previously reverted change (⇧⌘Z)"},
       })
    EXPECT_EQ(historyTooltipText(c.step, c.platform), c.text);
}

// Only the prefix is checked, because the trailing combination depends on the platform the test
// runs on.
TEST_F(FrameTest, TheHistoryButtonsCarryTheirTooltips) {
  EXPECT_TRUE(frame->bottomRow().undoButton().getTooltip().startsWith(
      juce::String::fromUTF8("Undo — Revert the last change made to your progression (")));
  EXPECT_TRUE(frame->bottomRow().redoButton().getTooltip().startsWith(
      juce::String::fromUTF8("Redo — Reapply the previously reverted change (")));
  EXPECT_TRUE(frame->bottomRow().redoButton().getTooltip().containsIgnoreCase("shift"));
}

// The status line starts with the store's initial action text, with no warning flag.
TEST_F(FrameTest, TheStatusLineFollowsTheStore) {
  auto& status = frame->bottomRow().statusLine();
  EXPECT_EQ(status.display(), (StatusDisplay{"Generated a new progression", false}));

  // Text that begins with "Error:" is shown flagged as a warning.
  store.setLastAction("Error: nothing to paste");
  EXPECT_EQ(status.display(), (StatusDisplay{"Error: nothing to paste", true}));

  // A MIDI error takes precedence and gets the warning sign prefix. As the next lines show, a
  // later action does not replace it.
  store.setMidiError(std::string("Port vanished"));
  EXPECT_EQ(status.display(), (StatusDisplay{"⚠️ Port vanished", true}));
  store.regenerate();  // a new status does not push the MIDI error aside
  EXPECT_EQ(status.display().text, "⚠️ Port vanished");

  // Clearing the MIDI error returns the line to the store's ordinary status text, without the
  // warning flag.
  store.setMidiError(std::nullopt);
  EXPECT_EQ(status.display().text, store.statusText());
  EXPECT_FALSE(status.display().warning);
}

TEST_F(FrameTest, CopyRomansFromTheMenuCopiesTheWholeAnalysis) {
  // Anchor 7 is passed to romanNumeral below as well, so the expected text is analysed against the
  // same key the menu command uses.
  store.setAnchor(7);
  frame->handleShellEvent(kMenuCopyRomansEvent);
  std::string expected;
  for (const Chord& chord : store.state().progression) {
    // Numerals are joined with " - ", so a three-chord progression gives "a - b - c".
    if (!expected.empty()) expected += " - ";
    expected += romanNumeral(chord, 7);
  }
  EXPECT_EQ(clipboard->text, expected);
  EXPECT_EQ(store.statusText(), "Copied Roman Numeral analysis to clipboard");
  EXPECT_EQ(frame->bottomRow().statusLine().display().text,
            "Copied Roman Numeral analysis to clipboard");
}

TEST_F(FrameTest, HelpFromTheMenuOpensTheHelpDrawer) {
  int opened = 0;
  // The listener just counts help notifications, so the test can prove exactly one is posted.
  auto listener = notifications.listen(std::string(kOpenHelpNotification), [&] { ++opened; });
  frame->handleShellEvent(kMenuHelpEvent);
  EXPECT_EQ(opened, 1);
  // An unknown menu event must post nothing and must not write to the clipboard.
  frame->handleShellEvent("menu:something-else");
  EXPECT_EQ(opened, 1);
  EXPECT_EQ(clipboard->writes, 0);
}

TEST_F(FrameTest, TheThemeSwitchFlipsTheWholeWindowAndKeepsTheChoice) {
  auto& themeSwitch = frame->bottomRow().themeSwitch();
  EXPECT_EQ(themeSwitch.getTooltip(), juce::String::fromUTF8("Theme Mode — Switch to dark theme"));
  EXPECT_EQ(themeSwitch.getTitle(), "Switch to dark theme");
  // Pixel (2, 2) lies outside every panel, so it shows the window background colour.
  EXPECT_EQ(snapshot(*frame).getPixelAt(2, 2), kLightThemePalette.bg.colour());

  click(themeSwitch);
  EXPECT_EQ(lookAndFeel.theme(), Theme::Dark);
  // The chosen theme is written to storage under its own key on every flip, back to "light" as
  // well as to "dark".
  EXPECT_EQ(storage.get("brevika-theme-v2"), "dark");
  EXPECT_EQ(themeSwitch.getTooltip(), juce::String::fromUTF8("Theme Mode — Switch to light theme"));
  EXPECT_EQ(themeSwitch.getTitle(), "Switch to light theme");
  EXPECT_EQ(snapshot(*frame).getPixelAt(2, 2), kDarkThemePalette.bg.colour());

  click(themeSwitch);
  EXPECT_EQ(lookAndFeel.theme(), Theme::Light);
  EXPECT_EQ(storage.get("brevika-theme-v2"), "light");
}

TEST_F(FrameTest, TheThemeSwitchShowsASunInTheLightThemeAndAMoonInTheDark) {
  auto& themeSwitch = frame->bottomRow().themeSwitch();
  const auto sun = themeSwitch.createComponentSnapshot(themeSwitch.getLocalBounds());
  click(themeSwitch);
  const auto moon = themeSwitch.createComponentSnapshot(themeSwitch.getLocalBounds());
  // The sun's rays reach the icon's corners' diagonals; the crescent leaves its centre open.
  const auto centre = themeSwitch.getLocalBounds().getCentre();
  // The sun leaves the 3×3 square at the icon's centre free of foreground pixels (colour tolerance
  // 60).
  EXPECT_EQ(countPixels(sun, kLightThemePalette.fg, {centre.x - 1, centre.y - 1, 3, 3}, 60), 0);
  // Both icons must draw more than 20 foreground pixels, so an empty image cannot pass the centre
  // check.
  EXPECT_GT(countPixels(sun, kLightThemePalette.fg, {}, 60), 20);
  EXPECT_GT(countPixels(moon, kDarkThemePalette.fg, {}, 60), 20);
  // The moon is a filled outline in the lower left of its box; the sun is symmetric.
  const auto box = themeSwitch.getLocalBounds();
  // The left half is box.withWidth(w / 2) and the right half is the box trimmed by w / 2 from the
  // left, so the halves split the icon without overlap.
  const int moonLeft =
      countPixels(moon, kDarkThemePalette.fg, box.withWidth(box.getWidth() / 2), 60);
  const int moonRight =
      countPixels(moon, kDarkThemePalette.fg, box.withTrimmedLeft(box.getWidth() / 2), 60);
  EXPECT_GT(moonLeft, moonRight);
}

// Each shown region must sit exactly where layoutFrame places it for a 1152-wide frame.
TEST_F(FrameTest, RegionsStandInOrderAsPanelsOfTheirSize) {
  const Region order[] = {Region::Header,    Region::Transport,   Region::Timeline,
                          Region::Inspector, Region::KeyboardBar, Region::BottomRow};
  const auto layout = layoutFrame(1152);
  for (Region region : order) {
    // The bottom row's bounds reach beyond its line for the history buttons' hit areas.
    auto& shown = frame->region(region);
    // The bottom row's component is taller than its visible line, so its line area is moved into
    // frame coordinates before the comparison.
    const auto line = region == Region::BottomRow
                          ? frame->bottomRow().lineArea() + shown.getPosition()
                          : shown.getBounds();
    EXPECT_EQ(line, layout[region]);
  }

  // In the light theme a panel's card colour may not differ enough from the background, so the
  // pixel checks run in the dark theme.
  click(frame->bottomRow().themeSwitch());  // the dark theme tells panels from background
  const auto image = snapshot(*frame);
  for (Region region : {Region::Header, Region::Transport, Region::Timeline, Region::Inspector,
                        Region::KeyboardBar}) {
    const auto bounds = layout[region];
    // The centre shows the card fill, the top edge shows the line colour within tolerance 3, and 6
    // px above the panel shows the background.
    EXPECT_EQ(image.getPixelAt(bounds.getCentreX(), bounds.getCentreY()),
              kDarkThemePalette.card.colour());
    EXPECT_TRUE(ui_test::near(image.getPixelAt(bounds.getCentreX(), bounds.getY()),
                              kDarkThemePalette.line, 3));
    EXPECT_EQ(image.getPixelAt(bounds.getCentreX(), bounds.getY() - 6),
              kDarkThemePalette.bg.colour());
  }
}

TEST_F(FrameTest, ARegionsControlsTakeThePlaceOfItsPanel) {
  // The raw pointer is kept because ownership moves into the frame on the next line.
  auto header = std::make_unique<juce::Component>("real header");
  auto* headerPointer = header.get();
  frame->setRegionContent(Region::Header, std::move(header));
  EXPECT_EQ(&frame->region(Region::Header), headerPointer);
  EXPECT_EQ(headerPointer->getBounds(), layoutFrame(1152)[Region::Header]);

  // Setting the header to 120 px must push the transport down so it starts 12 px below the
  // header's bottom.
  frame->setRegionHeight(Region::Header, 120);
  EXPECT_EQ(headerPointer->getHeight(), 120);
  EXPECT_EQ(frame->region(Region::Transport).getY(), headerPointer->getBottom() + 12);
}

TEST_F(FrameTest, AShortWindowScrollsTheColumn) {
  // At 640 px tall the column no longer fits, so a vertical scroll bar appears. The width stays
  // 1152, so there is no horizontal scrolling.
  frame->setBounds(0, 0, 1152, 640);
  EXPECT_TRUE(frame->scroller().canScrollVertically());
  EXPECT_FALSE(frame->scroller().canScrollHorizontally());
  // The scroll bar takes its width from the column, which stays centred in what remains.
  EXPECT_EQ(frame->region(Region::Header).getX(), 20);
  // The 8 px scroll bar comes off the width first, and the remaining 20 px margin on each side
  // leaves 1152 - 8 - 40 = 1104 px for the column.
  EXPECT_EQ(frame->region(Region::Header).getWidth(), 1152 - 8 - 40);

  // Going back to 800 px lets the column fit again and removes the vertical scroll bar.
  frame->setBounds(0, 0, 1152, 800);
  EXPECT_FALSE(frame->scroller().canScrollVertically());
}

TEST_F(FrameTest, TheBottomRowHoldsHistoryDividerStatusAndTheThemeSwitch) {
  auto& row = frame->bottomRow();
  const auto rowBounds = row.lineArea();
  // Left to right: undo at x 0, then redo, then the divider, then the status line, each strictly
  // after the previous one's right edge.
  EXPECT_EQ(row.undoButton().getX(), 0);
  EXPECT_LT(row.undoButton().getRight(), row.redoButton().getX());
  EXPECT_LT(row.redoButton().getRight(), row.dividerBounds().getX());
  EXPECT_LT(row.dividerBounds().getRight(), row.statusLine().getX());
  EXPECT_EQ(row.dividerBounds().getHeight(), 16);
  // The status line takes what the file and sharing bar leaves.
  EXPECT_EQ(row.statusLine().getRight(),
            rowBounds.getRight() - kFileBarWidth - kBottomRowHalvesGap);
  // The theme switch stands second from the right of the bar, 32 px square.
  EXPECT_EQ(row.themeSwitch().getBounds(),
            juce::Rectangle<int>(rowBounds.getRight() - 32 - 8 - 32, rowBounds.getY(), 32, 32));
}

TEST_F(FrameTest, UndoAndRedoCatchThePointerTenPixelsAboveAndBelowTheirWells) {
  store.regenerate();
  // Regenerating and then undoing leaves one undo step and one redo step, so both buttons take
  // pointer presses.
  store.undo();  // both enabled
  auto& row = frame->bottomRow();
  for (HistoryButton* button : {&row.undoButton(), &row.redoButton()}) {
    const auto well = frame->getLocalArea(button, button->drawnBounds());
    EXPECT_EQ(well.getHeight(), HistoryButton::kWellHeight);
    const int x = well.getCentreX();
    struct Case {
      int y;
      bool reaches;
    };
    // getBottom is one past the last row, so bottom + 9 is the tenth row below, matching getY() -
    // 10 above. The catch area reaches 10 px each way, and the 11th row misses.
    const Case cases[] = {{well.getY() - 10, true},
                          {well.getY() - 11, false},
                          {well.getBottom() + 9, true},
                          {well.getBottom() + 11, false},
                          {well.getCentreY(), true}};
    for (const auto& c : cases)
      EXPECT_EQ(frame->getComponentAt(x, c.y) == button, c.reaches) << "y offset " << c.y;
  }
  // Beside the buttons the overhang lets presses through to the window.
  const auto status = frame->getLocalArea(&row.statusLine(), row.statusLine().getLocalBounds());
  // Three pixels above the status line, the row's taller bounds must not catch the press, and
  // neither may any of its children.
  auto* above = frame->getComponentAt(status.getCentreX(), status.getY() - 3);
  EXPECT_NE(above, &row);
  EXPECT_FALSE(row.isParentOf(above));
}

}  // namespace
}  // namespace zandiro
