/*
 * Tests the error card and the guard that swaps it in. ErrorScreen lays out a centred card holding
 * the message and a reset button that calls the callback it was built with. ErrorGuard::attempt
 * runs a builder and keeps the content it sets on success. On any exception it drops that content
 * and shows an ErrorScreen with the exception's text over its whole area. The fixture hosts both
 * in a 1152 × 800 component with a themed look-and-feel.
 */
#include "ui/frame/error_screen.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "ui/frame/error_guard.h"
#include "ui/kit/theme_look_and_feel.h"
#include "ui_test_support.h"

namespace zandiro {
namespace {

using ui_test::click;
using ui_test::countPixels;
using ui_test::snapshot;

class ErrorScreenTest : public ui_test::GuiTest {
 protected:
  ErrorScreenTest() {
    window.setLookAndFeel(&lookAndFeel);
    window.setSize(1152, 800);
  }
  // Children are detached and the look-and-feel pointer cleared in the body, which runs before the
  // members are destroyed: window first, then lookAndFeel.
  ~ErrorScreenTest() override {
    window.removeAllChildren();
    window.setLookAndFeel(nullptr);
  }

  ThemeLookAndFeel lookAndFeel;
  juce::Component window;
};

TEST_F(ErrorScreenTest, TheCardStandsAtTheTopOfANarrowCentredColumn) {
  ErrorScreen screen("std::bad_alloc", [] {});
  window.addAndMakeVisible(screen);
  screen.setBounds(window.getLocalBounds());
  const auto card = screen.cardBounds();
  // The card is half of the 1152-pixel width, 576, centred on x = 576, so it spans 288 to 864.
  EXPECT_EQ(card.getWidth(), 576);
  EXPECT_EQ(card.getCentreX(), 576);
  EXPECT_EQ(card.getY(), 20);
  // The reset button sits inside the card's padding, as tall as every control.
  const auto button = screen.resetButton().getBounds();
  EXPECT_TRUE(card.reduced(16).contains(button));
  EXPECT_EQ(button.getHeight(), 32);
  EXPECT_EQ(screen.resetButton().getName(), "Reset local session");
}

TEST_F(ErrorScreenTest, PaintsTheCardInThePalette) {
  lookAndFeel.setTheme(Theme::Dark);
  ErrorScreen screen("boom", [] {});
  window.addAndMakeVisible(screen);
  screen.setBounds(window.getLocalBounds());
  const auto image = snapshot(screen);
  const auto card = screen.cardBounds();
  // x = 5 lies left of the card, which starts at 288, so this pixel shows the page background.
  EXPECT_EQ(image.getPixelAt(5, 700), kDarkThemePalette.bg.colour());
  EXPECT_EQ(image.getPixelAt(card.getRight() - 4, card.getCentreY()),
            kDarkThemePalette.card.colour());
  EXPECT_TRUE(
      ui_test::near(image.getPixelAt(card.getCentreX(), card.getY()), kDarkThemePalette.ink, 3));
  // The button is filled in the text colour.
  const auto button = screen.resetButton().getBounds();
  EXPECT_GT(countPixels(image, kDarkThemePalette.fg, button, 2),
            button.getWidth() * button.getHeight() / 2);
}

TEST_F(ErrorScreenTest, LongMessagesWrapAndTheCardGrows) {
  ErrorScreen shortMessage("short", [] {});
  ErrorScreen longMessage(std::string(400, 'x'), [] {});
  for (auto* screen : {&shortMessage, &longMessage}) {
    window.addAndMakeVisible(*screen);
    screen->setBounds(window.getLocalBounds());
  }
  // The 400-character message wraps onto more lines, adding over 40 pixels of height while the
  // width stays fixed.
  EXPECT_GT(longMessage.cardBounds().getHeight(), shortMessage.cardBounds().getHeight() + 40);
  EXPECT_EQ(longMessage.cardBounds().getWidth(), 576);
}

TEST_F(ErrorScreenTest, TheButtonAsksForTheReset) {
  int resets = 0;
  ErrorScreen screen("boom", [&] { ++resets; });
  window.addAndMakeVisible(screen);
  screen.setBounds(window.getLocalBounds());
  click(screen.resetButton());
  EXPECT_EQ(resets, 1);
}

TEST_F(ErrorScreenTest, TheGuardShowsTheFailureInPlaceOfTheContent) {
  ErrorGuard guard([] {});
  window.addAndMakeVisible(guard);
  guard.setBounds(window.getLocalBounds());

  juce::Component::SafePointer<juce::Component> built;
  // attempt returns true when the builder finishes, and the content set inside it is sized to the
  // guard.
  EXPECT_TRUE(guard.attempt([&] {
    auto content = std::make_unique<juce::Component>();
    built = content.get();
    guard.setContent(std::move(content));
  }));
  ASSERT_NE(built.getComponent(), nullptr);
  EXPECT_EQ(built->getBounds(), guard.getLocalBounds());
  EXPECT_FALSE(guard.hasFailed());

  // A throwing builder makes attempt return false and destroys the content, which the SafePointer
  // then sees as null.
  EXPECT_FALSE(guard.attempt([] { throw std::runtime_error("stored chord has no root"); }));
  ASSERT_TRUE(guard.hasFailed());
  EXPECT_EQ(built.getComponent(), nullptr);  // what failed is not drawn again
  EXPECT_EQ(guard.errorScreen()->message(), "stored chord has no root");
  EXPECT_EQ(guard.errorScreen()->getBounds(), guard.getLocalBounds());
  EXPECT_TRUE(guard.errorScreen()->isVisible());
}

TEST_F(ErrorScreenTest, FailuresOfAnyKindReachTheScreen) {
  ErrorGuard guard([] {});
  // A thrown int carries no text, so the screen shows the fixed "Unknown failure".
  EXPECT_FALSE(guard.attempt([] { throw 42; }));
  ASSERT_TRUE(guard.hasFailed());
  EXPECT_EQ(guard.errorScreen()->message(), "Unknown failure");

  // clear() drops both the failure and the content.
  guard.clear();
  EXPECT_FALSE(guard.hasFailed());
  EXPECT_EQ(guard.content(), nullptr);
}

}  // namespace
}  // namespace zandiro
