/*
 * Exercises the kit's controls without a window. Button colours are checked as a pure function of
 * palette, look, on and hover, and the painted pixels of KitButton, SplitToggle and an enlarged
 * hit area are read from snapshots against kDarkThemePalette entries. The file also covers the
 * callbacks and layout of SegmentedControl, Stepper and SectionRow, the edge-fade rule, and the
 * stacking order that floating layers impose. Each painting test attaches the fixture's dark look
 * to its component and detaches it with setLookAndFeel(nullptr) before returning.
 */
#include <gtest/gtest.h>

#include "ui/kit/edge_fades.h"
#include "ui/kit/floating_layers.h"
#include "ui/kit/icon_button.h"
#include "ui/kit/kit_button.h"
#include "ui/kit/section_row.h"
#include "ui/kit/segmented_control.h"
#include "ui/kit/split_toggle.h"
#include "ui/kit/stepper.h"
#include "ui/kit/theme_look_and_feel.h"
#include "ui/ui_test_support.h"

namespace zandiro {
namespace {

using ui_test::click;
using ui_test::countPixels;
using ui_test::snapshot;

class KitControlsTest : public ui_test::GuiTest {
 protected:
  // One dark look, shared by the pixel tests. The components are locals of each test body, so each
  // test clears the look from them before they go.
  ThemeLookAndFeel dark{Theme::Dark};
};

// Being on overrides the variant for all four variants and both hover states: controlActive fill
// and foreground, full opacity and no underline. The rest of the test pins the off-but-hovered
// look of Danger, Ghost and Primary.
TEST(ButtonColours, OnWinsOverEveryVariantAndShowsNoHover) {
  const auto& palette = kDarkThemePalette;
  for (auto variant : {ButtonVariant::Standard, ButtonVariant::Primary, ButtonVariant::Ghost,
                       ButtonVariant::Danger}) {
    for (bool hovered : {false, true}) {
      const auto colours = buttonColours(palette, lookFor(variant), true, hovered);
      EXPECT_EQ(colours.fill, palette.controlActive.colour());
      EXPECT_EQ(colours.text, palette.controlActiveFg.colour());
      EXPECT_EQ(colours.opacity, 1.0f);
      EXPECT_FALSE(colours.underline);
    }
  }
  const auto dangerHover = buttonColours(palette, lookFor(ButtonVariant::Danger), false, true);
  EXPECT_EQ(dangerHover.fill, palette.dangerHover.colour());
  EXPECT_EQ(dangerHover.text, juce::Colours::white);
  EXPECT_EQ(dangerHover.border, palette.danger.colour());
  const auto ghostHover = buttonColours(palette, lookFor(ButtonVariant::Ghost), false, true);
  EXPECT_EQ(ghostHover.text, palette.accent.colour());
  EXPECT_TRUE(ghostHover.underline);
  EXPECT_EQ(ghostHover.fill.getAlpha(), 0);
  EXPECT_FLOAT_EQ(buttonColours(palette, lookFor(ButtonVariant::Primary), false, true).opacity,
                  0.92f);
}

// The pixel at (4, 4) lies inside the border: it reads card when off and controlActive when on.
TEST_F(KitControlsTest, AnOnButtonIsFilledControlActiveAndADisabledOneIsFaded) {
  juce::Component parent;
  parent.setLookAndFeel(&dark);
  parent.setBounds(0, 0, 120, 32);
  KitButton button("Loop");
  parent.addAndMakeVisible(button);
  button.setBounds(0, 0, 120, 32);
  EXPECT_EQ(snapshot(button).getPixelAt(4, 4), kDarkThemePalette.card.colour());

  button.setOn(true);
  EXPECT_EQ(snapshot(button).getPixelAt(4, 4), kDarkThemePalette.controlActive.colour());

  // Once disabled, the parent is snapshotted, so the button is seen as composited into it. Alpha
  // is about 0.4 × 255 ≈ 102, and the colour stays near controlActive.
  button.setEnabled(false);
  const auto faded = snapshot(parent).getPixelAt(4, 4);
  EXPECT_NEAR(faded.getAlpha(), 0.4 * 255, 2);
  EXPECT_TRUE(ui_test::near(faded, kDarkThemePalette.controlActive, 3));
  parent.setLookAndFeel(nullptr);
}

// boundsWithHitMargin grows (50, 50, 40, 32) by 10 px above and below to (50, 40, 40, 52), so the
// drawn face sits at y 10 inside the component. A point at y 2 still hits, while the snapshot
// there is transparent, and the card colour starts only within the drawn area.
TEST_F(KitControlsTest, AnEnlargedHitAreaCatchesThePointerBeyondTheDrawnEdge) {
  KitButton button("Undo");
  button.setLookAndFeel(&dark);
  button.setHitArea(HitArea::AboveAndBelow);
  button.setBounds(boundsWithHitMargin({50, 50, 40, 32}, HitArea::AboveAndBelow));
  EXPECT_EQ(button.getBounds(), juce::Rectangle<int>(50, 40, 40, 52));
  EXPECT_EQ(button.drawnBounds(), juce::Rectangle<int>(0, 10, 40, 32));
  EXPECT_TRUE(button.hitTest(20, 2));
  const auto image = snapshot(button);
  EXPECT_EQ(image.getPixelAt(20, 4).getAlpha(), 0);
  EXPECT_EQ(image.getPixelAt(4, 14), kDarkThemePalette.card.colour());
  button.setLookAndFeel(nullptr);
}

// The pressed label's ink must lie strictly inside the resting label's ink on both sides, so the
// content shrinks along with the face.
TEST_F(KitControlsTest, APressedButtonShrinksLabelAndAll) {
  KitButton button("Regenerate the progression");
  button.setLookAndFeel(&dark);
  button.setSize(300, 32);
  // The columns holding the label's ink, away from the border.
  const auto labelColumns = [&](bool down) {
    // Paints directly through paintButton, with the over and down flags both set to the given
    // state. Only the box x 10..289, y 6..25 is scanned, for pixels within 40 of the foreground
    // colour.
    juce::Image image(juce::Image::ARGB, 300, 32, true);
    juce::Graphics g(image);
    button.paintButton(g, down, down);
    // Sentinels: left starts past the last column and right before the first. Any ink narrows
    // them, and finding none leaves left > right, which the ASSERT_LT below rejects.
    int left = 300, right = -1;
    for (int x = 10; x < 290; ++x)
      for (int y = 6; y < 26; ++y)
        if (ui_test::near(image.getPixelAt(x, y), kDarkThemePalette.fg, 40)) {
          left = std::min(left, x);
          right = std::max(right, x);
        }
    return std::pair{left, right};
  };
  const auto [restLeft, restRight] = labelColumns(false);
  const auto [downLeft, downRight] = labelColumns(true);
  ASSERT_LT(restLeft, restRight);
  EXPECT_GT(downLeft, restLeft);
  EXPECT_LT(downRight, restRight);
  button.setLookAndFeel(nullptr);
}

// The title follows setLabel only until setTitle is called; after that the explicit title survives
// later label changes. IconButton takes its title from its text, a 32 px width and an 18 px icon.
TEST_F(KitControlsTest, ButtonsNameThemselvesForAccessibility) {
  KitButton button("Regenerate");
  EXPECT_EQ(button.getTitle(), "Regenerate");
  button.setLabel("Stop");
  EXPECT_EQ(button.getTitle(), "Stop");
  button.setTitle("Stop playback");
  button.setLabel("Play");
  EXPECT_EQ(button.getTitle(), "Stop playback");

  IconButton icon(LineIcon::Dice, "Regenerate progression");
  EXPECT_EQ(icon.getTitle(), "Regenerate progression");
  EXPECT_EQ(icon.getBounds().getWidth(), 32);
  EXPECT_EQ(icon.iconSize(), 18.0f);
}

// A click on segment 2 selects it, turns the others off, and reports the index exactly once
// through onChange.
TEST_F(KitControlsTest, ASegmentedControlSelectsByClickAndCarriesItsTooltips) {
  SegmentedControl control;
  control.setOptions({{"Major", ""}, {"Minor", ""}, {"Modal", ""}});
  control.setCaption("Mood");
  control.setControlTooltip(juce::String::fromUTF8("Mood — pick the scale"));
  control.setSelectedIndex(0);
  control.setBounds(0, 0, control.idealWidth(), control.idealHeight());
  EXPECT_EQ(control.idealHeight(), 16 + 4 + 32);

  std::vector<int> changes;
  control.onChange = [&](int index) { changes.push_back(index); };
  click(control.segment(2));
  EXPECT_EQ(control.selectedIndex(), 2);
  EXPECT_TRUE(control.segment(2).isOn());
  EXPECT_FALSE(control.segment(0).isOn());
  EXPECT_EQ(changes, std::vector<int>{2});
  // Without tooltips of their own, the options and the track show the control's.
  EXPECT_EQ(control.segment(1).getTooltip(), juce::String::fromUTF8("Mood — pick the scale"));
  EXPECT_EQ(control.getTooltip(), juce::String::fromUTF8("Mood — pick the scale"));

  // Once options carry their own tooltips, the control-wide tooltip is dropped. An option with
  // empty text then shows nothing, and so does the track.
  control.setOptions({{"Major", "Bright"}, {"Minor", ""}});
  EXPECT_EQ(control.segment(0).getTooltip(), "Bright");
  EXPECT_EQ(control.segment(1).getTooltip(), "");
  EXPECT_EQ(control.getTooltip(), "");
  // The segments stand 4 px apart inside the track's border and padding.
  control.setBounds(0, 0, control.idealWidth(), control.idealHeight());
  // With the two segments laid out at idealWidth, they fill the inside exactly: 5 px from each
  // end.
  EXPECT_EQ(control.segment(0).getX(), 5);
  EXPECT_EQ(control.segment(1).getX(), control.segment(0).getRight() + 4);
  EXPECT_EQ(control.segment(1).getRight(), control.getWidth() - 5);
}

// Each half fires only its own callback, once per click, and the arrow half is 24 px wide.
TEST_F(KitControlsTest, ASplitToggleReportsEachHalfAndShowsItsStates) {
  SplitToggle toggle("Arp");
  toggle.setLookAndFeel(&dark);
  toggle.setBounds(0, 0, toggle.idealWidth(), 32);
  int toggles = 0, panels = 0;
  toggle.onToggle = [&] { ++toggles; };
  toggle.onOpenPanel = [&] { ++panels; };
  click(toggle.mainButton());
  click(toggle.arrowButton());
  EXPECT_EQ(toggles, 1);
  EXPECT_EQ(panels, 1);
  EXPECT_EQ(toggle.arrowButton().getWidth(), 24);

  // Two pixels in from the arrow half's corner: bg2 at rest, controlActive once the panel is open
  // and the toggle is on. The main half at (4, 4) also fills controlActive.
  const auto arrowCorner = toggle.arrowButton().getBounds().getTopLeft() + juce::Point<int>(2, 2);
  EXPECT_EQ(snapshot(toggle).getPixelAt(arrowCorner.x, arrowCorner.y),
            kDarkThemePalette.bg2.colour());
  toggle.setPanelOpen(true);
  toggle.setOn(true);
  const auto image = snapshot(toggle);
  EXPECT_EQ(image.getPixelAt(arrowCorner.x, arrowCorner.y),
            kDarkThemePalette.controlActive.colour());
  EXPECT_EQ(image.getPixelAt(4, 4), kDarkThemePalette.controlActive.colour());
  toggle.setLookAndFeel(nullptr);
}

// The stepper sizes itself to 96 px, with 24 px buttons. Disabling the decrement fades it to about
// 0.3 alpha, and a click on it reaches no callback while the increment still fires.
TEST_F(KitControlsTest, AStepperButtonIsFadedAndInertWhenDisabled) {
  Stepper stepper;
  stepper.setValueText("120");
  EXPECT_EQ(stepper.getWidth(), 96);
  int down = 0, up = 0;
  stepper.onDecrement = [&] { ++down; };
  stepper.onIncrement = [&] { ++up; };
  stepper.setDecrementEnabled(false);
  EXPECT_NEAR(stepper.decrementButton().getAlpha(), 0.3f, 0.01f);
  EXPECT_EQ(stepper.decrementButton().getWidth(), 24);
  // A disabled component gets no pointer events from JUCE; the button ignores them too.
  click(stepper.decrementButton());
  click(stepper.incrementButton());
  EXPECT_EQ(down, 0);
  EXPECT_EQ(up, 1);
}

// The arguments are position, content and view. The left fade shows once the position exceeds 1
// px. The right fade shows while content − (position + view) exceeds 1 px: at 398.5 there is 800 −
// 798.5 = 1.5 hidden and it shows, at 399 only 1 remains and it hides. At position 1 with 401 of
// content in a 400 view, neither fade shows.
TEST(EdgeFades, ShowWhileMoreThanOnePixelIsHiddenAtThatEnd) {
  EXPECT_EQ(edgeFades(0, 300, 400), (EdgeFadeState{false, false}));
  EXPECT_EQ(edgeFades(0, 800, 400), (EdgeFadeState{false, true}));
  EXPECT_EQ(edgeFades(1, 401, 400), (EdgeFadeState{false, false}));
  EXPECT_EQ(edgeFades(1.5, 800, 400), (EdgeFadeState{true, true}));
  EXPECT_EQ(edgeFades(398.5, 800, 400), (EdgeFadeState{true, true}));
  EXPECT_EQ(edgeFades(399, 800, 400), (EdgeFadeState{true, false}));
}

// Six 100 px buttons, 6 px apart (the second sits at 106), overflow a 300 px view, so at first
// only the right fade shows. The fade layer refuses hits, so the controls under it still get
// clicks.
TEST_F(KitControlsTest, AScrollingSectionRowFadesItsHiddenEnds) {
  SectionRow row("Transforms", SectionRow::Flow::Scroll);
  std::vector<std::unique_ptr<KitButton>> buttons;
  for (int i = 0; i < 6; ++i) {
    buttons.push_back(std::make_unique<KitButton>("B" + juce::String(i)));
    row.addControl(*buttons.back(), 100);
  }
  row.setBounds(0, 0, 300, row.heightFor(300));
  EXPECT_EQ(row.getHeight(), 16 + 4 + 32);
  EXPECT_EQ(buttons[1]->getX(), 106);
  auto& fades = row.viewport().fades();
  EXPECT_EQ(fades.state(), (EdgeFadeState{false, true}));
  EXPECT_FALSE(fades.hitTest(10, 10));

  // At 200 both ends are hidden. Asking for the full content width is limited by the viewport to
  // the last position, where only the left fade remains.
  row.viewport().setViewPosition(200, 0);
  EXPECT_EQ(fades.state(), (EdgeFadeState{true, true}));
  row.viewport().setViewPosition(row.viewport().getViewedComponent()->getWidth(), 0);
  EXPECT_EQ(fades.state(), (EdgeFadeState{true, false}));

  // Fewer controls: the content shrinks under the same view and the fades follow.
  row.clearControls();
  // A single 100 px control fits in the 300 px view, so neither fade shows, without any new
  // setBounds.
  row.addControl(*buttons[0], 100);
  EXPECT_EQ(fades.state(), (EdgeFadeState{false, false}));
}

// Three 140 px controls in 300 px: two fit on a line (140 + 6 + 140 = 286), so the third wraps to
// y 32 + 6 = 38, and the height is two 32 px lines plus the 6 px gap.
TEST_F(KitControlsTest, AWrappingSectionRowBreaksIntoLines) {
  SectionRow row("", SectionRow::Flow::Wrap);
  KitButton a("A"), b("B"), c("C");
  for (auto* button : {&a, &b, &c}) row.addControl(*button, 140);
  EXPECT_EQ(row.heightFor(300), 32 + 6 + 32);
  row.setBounds(0, 0, 300, row.heightFor(300));
  EXPECT_EQ(b.getBounds(), juce::Rectangle<int>(146, 0, 140, 32));
  EXPECT_EQ(c.getBounds(), juce::Rectangle<int>(0, 38, 140, 32));
}

// addToFloatingLayer places each component in the content's parent, above the content. The layers
// stack as Menus, Drawer, Tooltips, Boot, and within a layer components stack in the order they
// were added. A plain child added afterwards still lands below every layer.
TEST_F(KitControlsTest, FloatingLayersStackInTheirOrderAboveTheContent) {
  juce::Component window, content, menu, drawer, tooltip, boot, laterMenu;
  window.addAndMakeVisible(content);
  auto& inside = content;
  addToFloatingLayer(inside, boot, FloatingLayer::Boot);
  addToFloatingLayer(inside, tooltip, FloatingLayer::Tooltips);
  addToFloatingLayer(inside, menu, FloatingLayer::Menus);
  addToFloatingLayer(inside, drawer, FloatingLayer::Drawer);
  addToFloatingLayer(inside, laterMenu, FloatingLayer::Menus);
  juce::Component ordinary;
  window.addAndMakeVisible(ordinary);  // added later, still below every layer

  std::vector<juce::Component*> order;
  for (auto* child : window.getChildren()) order.push_back(child);
  EXPECT_EQ(order, (std::vector<juce::Component*>{&content, &ordinary, &menu, &laterMenu, &drawer,
                                                  &tooltip, &boot}));
  // Both flags start true, so false can only come from the tooltip layer refusing clicks.
  bool clicks = true, childClicks = true;
  tooltip.getInterceptsMouseClicks(clicks, childClicks);
  EXPECT_FALSE(clicks);
  EXPECT_EQ(floatingLayerOf(drawer), FloatingLayer::Drawer);
  EXPECT_EQ(floatingLayerOf(content), std::nullopt);
}

}  // namespace
}  // namespace zandiro
