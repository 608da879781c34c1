/*
 * Drives the start-up cover screen with an injected clock. The fixture creates it at 1152 × 800,
 * with the test's now value as its time source, and counts onGone calls. Tests check where the
 * lockup sits and the colours painted in each theme. They also check the dismissal sequence:
 * dismissAfterDisplayFrames arms it, and the second displayFrame after that starts a fade that
 * advanceFade steps by the clock. The screen ends hidden with onGone called once.
 */
#include "ui/frame/boot_screen.h"

#include <gtest/gtest.h>

#include "ui_test_support.h"

namespace zandiro {
namespace {

using ui_test::countPixels;
using ui_test::snapshot;

class BootScreenTest : public ui_test::GuiTest {
 protected:
  std::unique_ptr<BootScreen> makeBoot(Theme theme, bool reducedMotion = false) {
    // The lambda reads now at each call, so moving now forward is how a test moves time; the unit
    // is seconds, 0.05 being 50 ms.
    auto boot = std::make_unique<BootScreen>(theme, reducedMotion, [this] { return now; });
    boot->setSize(1152, 800);
    boot->setVisible(true);
    boot->onGone = [this] { ++goneCalls; };
    return boot;
  }

  double now = 100;
  int goneCalls = 0;
};

TEST_F(BootScreenTest, TheLockupIsAFifthOfTheWidthWithinItsLimits) {
  EXPECT_FLOAT_EQ(BootScreen::lockupBounds({0, 0, 800, 600}).getWidth(), 176);
  EXPECT_FLOAT_EQ(BootScreen::lockupBounds({0, 0, 1152, 800}).getWidth(), 240);
  EXPECT_FLOAT_EQ(BootScreen::lockupBounds({0, 0, 500, 600}).getWidth(), 140);
  // The box keeps the artwork's 229 : 200 shape.
  const auto lockup = BootScreen::lockupBounds({0, 0, 800, 600});
  // At width 176 the height is 176 × 200 / 229 ≈ 153.7.
  EXPECT_NEAR(lockup.getHeight(), 176.0 * 200 / 229, 0.01);
}

TEST_F(BootScreenTest, TheLockupSitsAboveTheMiddle) {
  const auto lockup = BootScreen::lockupBounds({0, 0, 1152, 800});
  EXPECT_FLOAT_EQ(lockup.getCentreX(), 576);
  // 0.46 × 800 = 368, so the centre is 32 pixels above the middle row.
  EXPECT_FLOAT_EQ(lockup.getCentreY(), 800 * 0.46f);
}

TEST_F(BootScreenTest, PaintsItsOwnColoursInEachTheme) {
  for (Theme theme : {Theme::Light, Theme::Dark}) {
    auto boot = makeBoot(theme);
    const auto image = snapshot(*boot);
    const auto& colours = bootColoursFor(theme);
    EXPECT_EQ(image.getPixelAt(5, 5), colours.background.colour());
    EXPECT_EQ(image.getPixelAt(1150, 798), colours.background.colour());
    const auto lockup = BootScreen::lockupBounds(boot->getLocalBounds().toFloat()).toNearestInt();
    const int ink = countPixels(image, colours.lockup, lockup, 8);
    // Solid artwork, yet far from a filled box.
    EXPECT_GT(ink, lockup.getWidth() * lockup.getHeight() / 10);
    // The two bounds keep the ink between a tenth and a half of the box area; the box at 1152 ×
    // 800 starts near y = 263, so the top 200 rows checked next lie outside it.
    EXPECT_LT(ink, lockup.getWidth() * lockup.getHeight() / 2);
    EXPECT_EQ(countPixels(image, colours.lockup, image.getBounds().removeFromTop(200), 8), 0);
  }
  EXPECT_EQ(kLightBootColours.background.argb, 0xffffffffu);
  EXPECT_EQ(kDarkBootColours.background.argb, 0xff0f172au);
  EXPECT_EQ(kLightBootColours.lockup.argb, 0xff0f172au);
  EXPECT_EQ(kDarkBootColours.lockup.argb, 0xfff8fafcu);
}

TEST_F(BootScreenTest, CatchesThePointerUntilItFades) {
  auto boot = makeBoot(Theme::Light);
  EXPECT_TRUE(boot->hitTest(10, 10));
  boot->dismissAfterDisplayFrames();
  boot->displayFrame();
  // hitTest stays true through the first frame after dismissal and turns false once the fade has
  // begun.
  EXPECT_TRUE(boot->hitTest(10, 10));
  boot->displayFrame();
  EXPECT_TRUE(boot->isFading());
  EXPECT_FALSE(boot->hitTest(10, 10));
}

TEST_F(BootScreenTest, FadesOutOver180MillisecondsFromTheSecondFrame) {
  auto boot = makeBoot(Theme::Light);
  boot->displayFrame();  // frames before the interface was built do not count
  boot->dismissAfterDisplayFrames();
  boot->displayFrame();
  // One displayed frame after dismissal is not enough; the fade starts on the second.
  EXPECT_FALSE(boot->isFading());
  boot->displayFrame();
  ASSERT_TRUE(boot->isFading());

  now += 0.05;
  boot->advanceFade();
  const float early = boot->getAlpha();
  now += 0.07;
  boot->advanceFade();
  const float later = boot->getAlpha();
  // A linear 180 ms fade would stand at 1 - 0.05 / 0.18 ≈ 0.72 after 50 ms, and early must be
  // below that.
  EXPECT_LT(early, 1.0f);
  EXPECT_LT(later, early);
  EXPECT_GT(later, 0.0f);
  // Ease-out: the first 50 ms take away more than a linear fade would.
  EXPECT_LT(early, 1.0f - 0.05f / 0.18f);
  EXPECT_FALSE(boot->isGone());

  now += 0.07;  // 190 ms after the fade began
  boot->advanceFade();
  EXPECT_TRUE(boot->isGone());
  EXPECT_FALSE(boot->isVisible());
  EXPECT_EQ(goneCalls, 1);
  // Further advanceFade and displayFrame calls after the screen is gone do not call onGone again.
  boot->advanceFade();
  boot->displayFrame();
  EXPECT_EQ(goneCalls, 1);
}

TEST_F(BootScreenTest, WithReducedMotionItGoesAtOnce) {
  auto boot = makeBoot(Theme::Dark, true);
  boot->dismissAfterDisplayFrames();
  boot->displayFrame();
  EXPECT_FALSE(boot->isGone());
  boot->displayFrame();
  // With reduced motion the second frame removes the screen straight away, with no fade in
  // between.
  EXPECT_TRUE(boot->isGone());
  EXPECT_FALSE(boot->isFading());
  EXPECT_EQ(goneCalls, 1);
}

TEST_F(BootScreenTest, StaysWithoutTheDismissal) {
  auto boot = makeBoot(Theme::Light);
  for (int i = 0; i < 10; ++i) boot->displayFrame();
  // Ten frames and ten seconds pass without a dismissal, and alpha stays exactly 1.
  now += 10;
  boot->advanceFade();
  EXPECT_FALSE(boot->isFading());
  EXPECT_FALSE(boot->isGone());
  EXPECT_TRUE(boot->isVisible());
  EXPECT_FLOAT_EQ(boot->getAlpha(), 1.0f);
  EXPECT_TRUE(boot->hitTest(10, 10));
}

}  // namespace
}  // namespace zandiro
