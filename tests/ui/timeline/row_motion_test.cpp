#include "ui/timeline/row_motion.h"

#include <gtest/gtest.h>

#include "loop/interface_loop.h"
#include "ui/timeline/card_surroundings.h"
#include "ui/timeline/frame_ticker.h"

namespace zandiro {
namespace {

TEST(RowMotion, ASettlingImageSlowsToAStopExactlyAtItsPlace) {
  EXPECT_DOUBLE_EQ(settleDistance(0), 0);
  EXPECT_DOUBLE_EQ(settleDistance(1), 1);
  EXPECT_DOUBLE_EQ(settleDistance(0.5), 2.0 / 3);  // full speed up to half-way
  double last = 0;
  for (double t = 0.05; t <= 1.0; t += 0.05) {
    EXPECT_GT(settleDistance(t), last) << t;
    last = settleDistance(t);
  }
  // The last stretch is the slowest.
  EXPECT_LT(settleDistance(1) - settleDistance(0.95), settleDistance(0.05) - settleDistance(0));
}

TEST(RowMotion, CardsSlideToTheirPlacesAndAJumpEndsASlide) {
  CardSlides slides;
  slides.moveTo({20, 200}, true, 0);  // the first placing never slides
  EXPECT_FALSE(slides.isSliding());
  EXPECT_EQ(slides.shownX(1), 200);

  slides.moveTo({20, 100}, true, 1.0);
  EXPECT_TRUE(slides.isSliding());
  EXPECT_TRUE(slides.advance(1.1));
  EXPECT_EQ(slides.shownX(1), 150);  // half the time, half the way
  EXPECT_FALSE(slides.advance(1.25));
  EXPECT_EQ(slides.shownX(1), 100);

  // Dropped mid-slide: the cards stand at their new places and stay there.
  slides.moveTo({20, 300}, true, 2.0);
  slides.advance(2.05);
  slides.moveTo({20, 40}, false, 2.06);
  EXPECT_FALSE(slides.isSliding());
  EXPECT_FALSE(slides.advance(2.1));
  EXPECT_EQ(slides.shownX(1), 40);
}

TEST(RowMotion, TheTickerRunsOnTheLoopWhileItsFrameAsksForMore) {
  double clock = 0;
  InterfaceLoop loop{[&] { return clock; }};
  int frames = 0;
  int wanted = 3;
  FrameTicker ticker(loop, [&] { return ++frames < wanted; });
  ticker.start();
  ticker.start();  // already running: still one frame at a time
  for (int i = 0; i < 10; ++i) {
    clock += FrameTicker::kFrameSeconds;
    loop.runDue();
  }
  EXPECT_EQ(frames, 3);
  EXPECT_FALSE(ticker.isRunning());

  ticker.start();
  ticker.stop();
  clock += 1;
  loop.runDue();
  EXPECT_EQ(frames, 3);
}

// Whatever the row draws around a card lies inside the area it repaints
// when that drawing changes.
TEST(RowMotion, RingAndShadowStayInsideTheirAreas) {
  const juce::Rectangle<int> card(40, 40, 120, 160);
  const auto inkOutside = [](const juce::Image& image, juce::Rectangle<int> area) {
    int outside = 0;
    for (int y = 0; y < image.getHeight(); ++y)
      for (int x = 0; x < image.getWidth(); ++x)
        if (image.getPixelAt(x, y).getAlpha() > 0 && !area.contains(x, y)) ++outside;
    return outside;
  };
  juce::Image ring(juce::Image::ARGB, 240, 260, true);
  {
    juce::Graphics g(ring);
    drawSelectionRing(g, card, juce::Colours::black);
  }
  EXPECT_EQ(inkOutside(ring, selectionRingArea(card)), 0);
  EXPECT_GT(inkOutside(ring, card), 0);  // the ring lies outside the card

  juce::Image shadow(juce::Image::ARGB, 240, 260, true);
  {
    juce::Graphics g(shadow);
    drawHoverShadow(g, card);
  }
  EXPECT_EQ(inkOutside(shadow, hoverShadowArea(card)), 0);
  EXPECT_GT(inkOutside(shadow, card.expanded(12)), 0);
}

}  // namespace
}  // namespace zandiro
