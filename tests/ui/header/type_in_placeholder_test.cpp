#include <gtest/gtest.h>

#include "ui/header/header_bar.h"
#include "ui/header/header_test_rig.h"
#include "ui/header/header_texts.h"
#include "ui/header/ui_string.h"
#include "ui/headless_window.h"
#include "ui/kit/theme_look_and_feel.h"

namespace zandiro {
namespace {

// The header in a window that holds the keyboard focus, so the Type In field
// is focused as it is in the running program while the user types.
class TypeInPlaceholderTest : public header_test::WorkbenchRig {
 protected:
  void SetUp() override {
    window.setLookAndFeel(&lookAndFeel);
    window.addAndMakeVisible(header);
    header.setBounds(0, 0, window.getWidth(), header.preferredHeight());
  }
  void TearDown() override {
    window.removeChildComponent(&header);
    window.setLookAndFeel(nullptr);
  }

  juce::TextEditor& field() { return header.typeInRow().field(); }

  // Pixels of the field drawn in the placeholder's colour.
  int placeholderInk() {
    const auto image = ui_test::snapshot(header);
    const auto area = header.getLocalArea(&field(), field().getLocalBounds());
    return ui_test::countPixels(image, lookAndFeel.palette().fgSoft, area, 24);
  }

  ThemeLookAndFeel lookAndFeel{Theme::Light};
  ui_test::HeadlessWindow window{1112, 200};
  HeaderBar header{services};
};

TEST_F(TypeInPlaceholderTest, AnEmptiedFieldShowsItsExampleWhileFocused) {
  window.click(header.typeInButton());
  ASSERT_TRUE(header.typeInRow().isOpen());
  ASSERT_TRUE(field().hasKeyboardFocus(false));
  ASSERT_FALSE(field().isEmpty());
  const int withChords = placeholderInk();

  // The prefilled chords are selected: one Backspace clears them.
  window.press(juce::KeyPress::backspaceKey);
  ASSERT_TRUE(field().isEmpty());
  ASSERT_TRUE(field().hasKeyboardFocus(false));
  const int emptied = placeholderInk();
  EXPECT_GT(emptied, withChords + 100) << "the example text does not show in the emptied field";

  // Typing replaces the example at once.
  window.press('C', {}, 'C');
  EXPECT_EQ(field().getText(), "C");
  EXPECT_LT(placeholderInk(), emptied / 4);
}

TEST_F(TypeInPlaceholderTest, TheExampleIsTheOneTheFieldPromises) {
  window.click(header.typeInButton());
  window.press(juce::KeyPress::backspaceKey);
  ASSERT_TRUE(field().isEmpty());
  const auto drawn = ui_test::snapshot(header);

  // The example alone, drawn where the field's text stands: the emptied
  // field must show its strokes in the placeholder's colour.
  juce::Image expected(juce::Image::ARGB, field().getWidth(), field().getHeight(), true);
  {
    juce::Graphics g(expected);
    g.setColour(lookAndFeel.palette().fgSoft);
    g.setFont(field().getFont());
    g.drawText(uiString(kTypeInPlaceholder),
               juce::Rectangle<int>(field().getLeftIndent(), field().getTopIndent(),
                                    field().getWidth() - field().getLeftIndent(),
                                    field().getHeight() - field().getTopIndent()),
               field().getJustificationType(), true);
  }
  const auto origin = header.getLocalPoint(&field(), juce::Point<int>());
  int inkExpected = 0, inkFound = 0;
  for (int y = 0; y < expected.getHeight(); ++y)
    for (int x = 0; x < expected.getWidth(); ++x)
      if (expected.getPixelAt(x, y).getAlpha() > 200) {
        ++inkExpected;
        if (ui_test::near(drawn.getPixelAt(origin.x + x, origin.y + y),
                          lookAndFeel.palette().fgSoft, 40))
          ++inkFound;
      }
  ASSERT_GT(inkExpected, 100);
  EXPECT_GT(inkFound, inkExpected * 9 / 10);
}

}  // namespace
}  // namespace zandiro
