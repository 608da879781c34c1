/*
 * Checks the floating tooltip layer: where its box goes relative to a control, what it shows, how
 * pointer, focus and theme changes affect it, and how the box enters. Each test uses a window that
 * holds an undo button, an empty component and the layer, and calls the layer's handlers directly.
 * drawnBox strips the shadow margin from the box's bounds, so positions are measured on the drawn
 * box. While a tooltip shows, the control's description is replaced by the tooltip text and is
 * restored on dismissal. The entrance tests drive a TooltipBox alone, with a clock read through a
 * captured variable.
 */
#include "ui/tooltip/tooltip_layer.h"

#include <gtest/gtest.h>

#include "ui/kit/kit_button.h"
#include "ui/kit/theme_look_and_feel.h"
#include "ui/ui_test_support.h"

namespace zandiro {
namespace {

using ui_test::countPixels;
using ui_test::mouseEventAt;

// The layer splits this one string into title, text and shortcut, as the content check below
// shows.
const juce::String kUndoTooltip =
    juce::String::fromUTF8("Undo — Revert the last change made to your progression (⌘Z)");

class TooltipLayerTest : public ui_test::GuiTest {
 protected:
  // The layer is added last, so it sits above the other children.
  void SetUp() override {
    window.setLookAndFeel(&lookAndFeel);
    window.setSize(800, 600);
    window.addAndMakeVisible(undo);
    window.addAndMakeVisible(blank);
    window.addAndMakeVisible(layer);
    undo.setTooltip(kUndoTooltip);
    undo.setDescription("History");
    undo.setBounds(100, 500, 32, 32);
    blank.setBounds(300, 300, 100, 100);
  }
  // The look-and-feel is detached before the members are destroyed, so no component still refers
  // to lookAndFeel.
  void TearDown() override { window.setLookAndFeel(nullptr); }

  // The box's own rectangle in window coordinates, without its shadow margin.
  juce::Rectangle<float> drawnBox() const {
    // The size comes from boxSize, and the position from the bounds inset by kShadowMargin.
    const auto& box = layer.box();
    return juce::Rectangle<float>(box.boxSize().x, box.boxSize().y)
        .withPosition(box.getBounds().reduced(TooltipBox::kShadowMargin).getPosition().toFloat());
  }

  ThemeLookAndFeel lookAndFeel;
  juce::Component window;
  juce::TextButton undo{"Undo"};
  juce::Component blank;
  TooltipLayer layer{true};
};

TEST_F(TooltipLayerTest, ShowsTheControlsTooltipAboveItAndDescribesTheControlMeanwhile) {
  // The box must end 8 px above the control's top (500 - 8) and be centred on the control, at 300
  // + 32 / 2 = 316.
  undo.setBounds(300, 500, 32, 32);
  layer.showFor(undo);
  ASSERT_TRUE(layer.isShowing());
  EXPECT_EQ(layer.target(), &undo);
  EXPECT_EQ(layer.box().getComponentID(), "brevika-active-tooltip");
  EXPECT_EQ(layer.box().content(),
            (TooltipContent{"Undo", "Revert the last change made to your progression", "⌘Z"}));
  EXPECT_EQ(undo.getDescription(), kUndoTooltip);
  for (const juce::Component* floating : {static_cast<const juce::Component*>(&layer),
                                          static_cast<const juce::Component*>(&layer.box())}) {
    bool self = true, children = true;
    floating->getInterceptsMouseClicks(self, children);
    EXPECT_FALSE(self || children);  // the pointer goes through to the controls
  }

  const auto box = drawnBox();
  EXPECT_LE(box.getWidth(), TooltipBox::kMaxWidth);
  EXPECT_FLOAT_EQ(box.getBottom(), 500 - 8);
  EXPECT_NEAR(box.getCentreX(), 316, 0.5);

  layer.dismiss();
  EXPECT_FALSE(layer.isShowing());
  EXPECT_EQ(layer.target(), nullptr);
  EXPECT_EQ(undo.getDescription(), "History");
}

TEST_F(TooltipLayerTest, AimsAtWhereAControlDrawsNotAtItsEnlargedHitArea) {
  KitButton history("Undo");
  history.setTooltip(kUndoTooltip);
  // The hit area reaches above and below the drawn 24 × 21 rectangle, but the box is still placed
  // 8 px above the drawn top at 500.
  history.setHitArea(HitArea::AboveAndBelow);
  history.setBounds(boundsWithHitMargin({300, 500, 24, 21}, HitArea::AboveAndBelow));
  window.addAndMakeVisible(history);
  // The layer is raised again because the new button was added above it.
  layer.toFront(false);

  layer.showFor(history);
  EXPECT_FLOAT_EQ(drawnBox().getBottom(), 500 - 8);

  // At y = 2 there is no room above, so the box goes 8 px under the drawn bottom: 2 + 21 + 8 = 31.
  history.setBounds(boundsWithHitMargin({300, 2, 24, 21}, HitArea::AboveAndBelow));
  layer.showFor(history);
  EXPECT_FLOAT_EQ(drawnBox().getY(), 2 + 21 + 8);  // below the drawn well
}

TEST_F(TooltipLayerTest, PlacesAgainWhenTheWindowIsResized) {
  undo.setBounds(0, 0, 32, 32);
  layer.showFor(undo);
  EXPECT_FLOAT_EQ(drawnBox().getY(), 32 + 8);  // no room above: below the control
  // Horizontally, the box is kept 6 px from the window's left edge.
  EXPECT_FLOAT_EQ(drawnBox().getX(), 6);

  undo.setBounds(368, 300, 32, 32);
  // The button now reaches the right edge (368 + 32 = 400), so the box's right side is held 6 px
  // inside it, at 394.
  window.setSize(400, 600);  // the layer follows the window and places the box again
  EXPECT_EQ(layer.getBounds(), window.getLocalBounds());
  EXPECT_FLOAT_EQ(drawnBox().getRight(), 400 - 6);
  EXPECT_FLOAT_EQ(drawnBox().getBottom(), 300 - 8);
}

TEST_F(TooltipLayerTest, FindsTheNearestControlCarryingATooltip) {
  juce::Component icon;
  undo.addAndMakeVisible(icon);
  // The search walks up from the icon to the button that owns it; blank has no tooltip, and an
  // emptied tooltip counts as none.
  EXPECT_EQ(TooltipLayer::tooltipOwner(&icon, &window), &undo);
  EXPECT_EQ(TooltipLayer::tooltipOwner(&blank, &window), nullptr);
  undo.setTooltip({});
  EXPECT_EQ(TooltipLayer::tooltipOwner(&icon, &window), nullptr);
}

TEST_F(TooltipLayerTest, FollowsThePointerAndHidesOnAPress) {
  // Entering a control only sets the target, and showing waits for the delay; entering blank
  // clears the target.
  layer.mouseEnter(mouseEventAt(undo, {5, 5}, {}));
  EXPECT_EQ(layer.target(), &undo);
  EXPECT_FALSE(layer.isShowing());  // not before the delay
  layer.mouseEnter(mouseEventAt(blank, {5, 5}, {}));
  EXPECT_EQ(layer.target(), nullptr);

  layer.showFor(undo);
  // A press anywhere hides the box and restores the control's description.
  layer.mouseDown(mouseEventAt(blank, {5, 5}));
  EXPECT_FALSE(layer.isShowing());
  EXPECT_EQ(undo.getDescription(), "History");
}

TEST_F(TooltipLayerTest, ShowForAppearsAtOnceEvenWhereTheEntranceWouldAnimate) {
  // This layer is built with false, where the entrance would animate, yet showFor still shows the
  // box fully at once.
  TooltipLayer moving{false};
  window.addAndMakeVisible(moving);
  moving.showFor(undo);
  EXPECT_FALSE(moving.box().isEntering());
  EXPECT_FLOAT_EQ(moving.box().getAlpha(), 1);
}

TEST_F(TooltipLayerTest, AControlDeletedWhileShownIsLeftOnTheNextPointerMove) {
  auto doomed = std::make_unique<juce::TextButton>("Doomed");
  doomed->setTooltip("Doomed — Goes away");
  window.addAndMakeVisible(*doomed);
  doomed->setBounds(200, 200, 32, 32);
  layer.showFor(*doomed);
  // After the button is destroyed, the next pointer move puts the timing into its leaving phase.
  doomed.reset();
  layer.mouseEnter(mouseEventAt(blank, {5, 5}, {}));
  EXPECT_EQ(layer.timingState().phase(), TooltipTiming::Phase::Leaving);
}

TEST_F(TooltipLayerTest, KeyboardFocusTargetsTheControlAndFocusLeavingItHides) {
  // Focus sets the target just as hovering does; when focus moves to blank, the box hides and the
  // target clears.
  layer.globalFocusChanged(&undo);
  EXPECT_EQ(layer.target(), &undo);
  layer.showFor(undo);
  layer.globalFocusChanged(&blank);
  EXPECT_FALSE(layer.isShowing());
  EXPECT_EQ(layer.target(), nullptr);
}

TEST_F(TooltipLayerTest, DrawsTheBoxInTheControlActiveColourOfEitherTheme) {
  // For each theme, more than half of the inner box must be controlActive, more than 10 pixels
  // must match the foreground colour, and at least nine tenths of a 1 px top row, inset 4 px at
  // each side, must be ink.
  for (Theme theme : {Theme::Light, Theme::Dark}) {
    lookAndFeel.setTheme(theme);
    // Sending the change lets the children pick up the new theme's palette before the box is
    // drawn.
    window.sendLookAndFeelChange();
    layer.showFor(undo);
    const auto& palette = paletteFor(theme);
    auto& box = const_cast<TooltipBox&>(layer.box());
    const auto image = box.createComponentSnapshot(box.getLocalBounds(), true, 1.0f);
    const auto inner = juce::Rectangle<float>(box.boxSize().x, box.boxSize().y)
                           .withPosition(TooltipBox::kShadowMargin, TooltipBox::kShadowMargin)
                           .toNearestInt();
    const int area = inner.getWidth() * inner.getHeight();
    EXPECT_GT(countPixels(image, palette.controlActive, inner), area / 2) << themeName(theme);
    EXPECT_GT(countPixels(image, palette.controlActiveFg, inner, 40), 10) << themeName(theme);
    const auto topEdge = inner.withHeight(1).reduced(4, 0);
    EXPECT_GT(countPixels(image, palette.ink, topEdge), topEdge.getWidth() * 9 / 10)
        << themeName(theme);
    layer.dismiss();
  }
}

class TooltipBoxEntrance : public ui_test::GuiTest {};

TEST_F(TooltipBoxEntrance, FadesInWhileTravellingThreePixelsIntoPlace) {
  double now = 0;
  // The box reads the time from now, so the test steps the entrance by assigning to it.
  TooltipBox box([&now] { return now; });
  box.setContent({"Undo", "Revert", ""});
  // The box's bounds include the shadow margin, so its top sits kShadowMargin above the target y
  // of 100.
  const int finalY = 100 - TooltipBox::kShadowMargin;

  // The box starts 3 px lower than its final place and fully transparent.
  box.present({50, 100}, false, 20, true);  // above the control: rises into place
  EXPECT_EQ(box.getY(), finalY + 3);
  EXPECT_FLOAT_EQ(box.getAlpha(), 0);
  now = TooltipBox::kEntranceMs / 2;
  box.advanceEntrance();
  EXPECT_GT(box.getAlpha(), 0.5f);  // ease-out: more than half way at half time
  now = TooltipBox::kEntranceMs;
  box.advanceEntrance();
  EXPECT_EQ(box.getY(), finalY);
  EXPECT_FLOAT_EQ(box.getAlpha(), 1);
  EXPECT_FALSE(box.isEntering());

  // Time jumps to 1000 so that the next entrance starts fresh.
  now = 1000;
  box.present({50, 100}, true, 20, true);  // below the control: drops into place
  EXPECT_EQ(box.getY(), finalY - 3);

  box.present({50, 100}, true, 20, false);  // reduced motion: straight there
  EXPECT_EQ(box.getY(), finalY);
  EXPECT_FLOAT_EQ(box.getAlpha(), 1);
}

}  // namespace
}  // namespace zandiro
