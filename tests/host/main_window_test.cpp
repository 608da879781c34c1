/*
 * Tests MainWindow, built from an ApplicationMenu. It starts hidden with a fixed background and
 * sizes non-owned content to 1152 by 800 below the menu bar. It limits shrinking, shows itself
 * only on the first reveal(), and turns the Copy Romans shortcut into a menu event.
 */
#include "host/main_window.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/ui_test_support.h"

namespace zandiro {
namespace {

class MainWindowTest : public ui_test::GuiTest {
 protected:
  std::vector<std::string> events;
  // eventsOnly runs while menu is constructed, and it uses only events, which is declared earlier
  // and so already exists.
  ApplicationMenu menu{eventsOnly()};

  MenuActions eventsOnly() {
    MenuActions actions;
    actions.sendEvent = [this](std::string_view event) { events.emplace_back(event); };
    return actions;
  }
  juce::Component content;
};

TEST_F(MainWindowTest, StartsHiddenDarkAndAtItsSize) {
  MainWindow window(menu, false);
  window.setContentNonOwned(&content, false);
  EXPECT_EQ(window.getName(), "Zandiro");
  EXPECT_FALSE(window.isVisible());
  EXPECT_FALSE(window.isRevealed());
  EXPECT_EQ(window.getBackgroundColour(), juce::Colour(0xff0f172a));
  EXPECT_EQ(content.getWidth(), 1152);
  EXPECT_EQ(content.getHeight(), 800);
  ASSERT_NE(window.getMenuBarComponent(), nullptr);
  EXPECT_EQ(window.getMenuBarComponent()->getY(), 0);
  // The menu bar sits at the top edge and the content begins at its bottom.
  EXPECT_EQ(content.getY(), window.getMenuBarComponent()->getBottom());
}

TEST_F(MainWindowTest, CannotShrinkBelow1024By640OfContent) {
  MainWindow window(menu, false);
  window.setContentNonOwned(&content, false);
  auto* limits = window.getConstrainer();
  ASSERT_NE(limits, nullptr);
  EXPECT_EQ(limits->getMinimumWidth(), 1024);
  // The minimum height adds the menu bar's height to 640, so the content itself keeps at least
  // 640.
  EXPECT_EQ(limits->getMinimumHeight(), 640 + window.getMenuBarComponent()->getHeight());
  EXPECT_TRUE(window.isResizable());
}

TEST_F(MainWindowTest, RevealsOnce) {
  MainWindow window(menu, false);
  window.reveal();
  EXPECT_TRUE(window.isRevealed());
  EXPECT_TRUE(window.isVisible());
  // After the first reveal, a window hidden by hand stays hidden through any later reveal().
  window.setVisible(false);
  window.reveal();  // a second request, say the 3 s fallback, changes nothing
  EXPECT_FALSE(window.isVisible());
}

TEST_F(MainWindowTest, TheCopyRomansShortcutWorksWhereverTheFocusIs) {
  MainWindow window(menu, false);
  const int all = juce::ModifierKeys::ctrlModifier | juce::ModifierKeys::altModifier |
                  juce::ModifierKeys::shiftModifier;
  EXPECT_TRUE(window.keyPressed(juce::KeyPress('C', all, 0)));
  EXPECT_EQ(events, (std::vector<std::string>{"menu:copy-romans"}));
  // Ctrl+C alone is not consumed and sends no event.
  EXPECT_FALSE(window.keyPressed(juce::KeyPress('C', juce::ModifierKeys::ctrlModifier, 0)));
  EXPECT_EQ(events.size(), 1u);
}

}  // namespace
}  // namespace zandiro
