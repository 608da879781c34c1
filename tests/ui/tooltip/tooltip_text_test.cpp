/*
 * Checks the two tooltip text helpers: parseTooltipText, which splits a string into heading, body
 * and bracketed shortcut, and tooltipWithShortcut, which appends a key combination written the way
 * the platform shows it. The parse cases run as one parameterised test, each input paired with the
 * content it must give, or with no value when it must be refused. The last test feeds the writer's
 * output back into the parser, so the two must agree on the separator and on the bracket form on
 * both platforms.
 */
#include "ui/tooltip/tooltip_text.h"

#include <gtest/gtest.h>

namespace zandiro {
namespace {

// One row of the table: an empty expected value means parsing must fail, as for blank text or a
// bare shortcut with no heading.
struct ParseCase {
  const char* text;
  std::optional<TooltipContent> expected;
};

class TooltipTextParsing : public ::testing::TestWithParam<ParseCase> {};

TEST_P(TooltipTextParsing, ReadsHeadingBodyAndShortcut) {
  // Streaming the input after the check names the failing row, since a parameterised case is
  // otherwise reported only by its index.
  EXPECT_EQ(parseTooltipText(GetParam().text), GetParam().expected) << GetParam().text;
}

// Trailing brackets become the shortcut only when they read as a key or combination; other
// brackets stay in the body, or in the heading when there is no separator.
INSTANTIATE_TEST_SUITE_P(
    Cases, TooltipTextParsing,
    ::testing::Values(
        ParseCase{"Undo — Revert the last change made to your progression (⌘Z)",
                  TooltipContent{"Undo", "Revert the last change made to your progression", "⌘Z"}},
        ParseCase{"Redo — Reapply the previously reverted change (⇧⌘Z)",
                  TooltipContent{"Redo", "Reapply the previously reverted change", "⇧⌘Z"}},
        ParseCase{"Redo — Reapply the previously reverted change (Ctrl+Shift+Z)",
                  TooltipContent{"Redo", "Reapply the previously reverted change", "Ctrl+Shift+Z"}},
        ParseCase{"Lock — Keep this chord when regenerating (L)",
                  TooltipContent{"Lock", "Keep this chord when regenerating", "L"}},
        ParseCase{"Shorten — One beat less ( [ )", TooltipContent{"Shorten", "One beat less", "["}},
        ParseCase{"Play — Start playback (Space)",
                  TooltipContent{"Play", "Start playback", "Space"}},
        ParseCase{"Tempo — Drag to adjust, click to type (40–240 BPM)",
                  TooltipContent{"Tempo", "Drag to adjust, click to type (40–240 BPM)", ""}},
        // Words only count whole: "Altitude" and "Shifted" are no modifiers.
        ParseCase{"Pitch — Altitude of the note (Shifted)",
                  TooltipContent{"Pitch", "Altitude of the note (Shifted)", ""}},
        ParseCase{"Chord (maj7)", TooltipContent{"Chord (maj7)", "", ""}},
        ParseCase{"  Theme Mode — Switch to dark theme  ",
                  TooltipContent{"Theme Mode", "Switch to dark theme", ""}},
        ParseCase{"Copy progression", TooltipContent{"Copy progression", "", ""}},
        // Only the first separator splits; an en dash or a bare em dash does not.
        ParseCase{"A — B — C", TooltipContent{"A", "B — C", ""}},
        ParseCase{"Range 40–240", TooltipContent{"Range 40–240", "", ""}},
        ParseCase{"Help — (?)", TooltipContent{"Help", "(?)", ""}},
        ParseCase{"Split — (⌘E)", TooltipContent{"Split", "", "⌘E"}}, ParseCase{"", std::nullopt},
        ParseCase{"   ", std::nullopt}, ParseCase{"(⌘Z)", std::nullopt}));

TEST(TooltipWithShortcut, WritesTheCombinationTheWayThePlatformDoes) {
  constexpr std::string_view undo = "Undo — Revert the last change made to your progression";
  // Mod is the platform's main modifier: the command glyph on Apple, Ctrl elsewhere.
  EXPECT_EQ(tooltipWithShortcut(undo, "Mod+Z", true), std::string(undo) + " (⌘Z)");
  EXPECT_EQ(tooltipWithShortcut(undo, "Mod+Z", false), std::string(undo) + " (Ctrl+Z)");
  EXPECT_EQ(tooltipWithShortcut("Redo", "Mod+Shift+Z", true), "Redo (⇧⌘Z)");
  EXPECT_EQ(tooltipWithShortcut("Redo", "Mod+Shift+Z", false), "Redo (Ctrl+Shift+Z)");
  // Modifiers go into the platform's order, whatever order they were named in.
  EXPECT_EQ(tooltipWithShortcut("Reset", "Alt+Mod+R", true), "Reset (⌥⌘R)");
  EXPECT_EQ(tooltipWithShortcut("Reset", "Alt+Mod+R", false), "Reset (Ctrl+Alt+R)");
  // Named keys become glyphs on Apple, while a single letter stays as it is on either platform.
  EXPECT_EQ(tooltipWithShortcut("Regenerate", "Mod+Enter", true), "Regenerate (⌘↵)");
  EXPECT_EQ(tooltipWithShortcut("Lock", "L", false), "Lock (L)");
}

TEST(TooltipWithShortcut, ReadsBackAsTheKeyCapOnEitherPlatform) {
  struct Case {
    const char* combination;
    const char* apple;
    const char* other;
  };
  // Each case gives a combination and the key cap the parser must read back, first on Apple and
  // then elsewhere; off Apple, Enter and Backspace keep their names.
  for (const Case& c : {Case{"Mod+Shift+Z", "⇧⌘Z", "Ctrl+Shift+Z"}, Case{"Enter", "↵", "Enter"},
                        Case{"Backspace", "⌫", "Backspace"}, Case{"L", "L", "L"}}) {
    for (bool apple : {true, false}) {
      const auto parsed =
          parseTooltipText(tooltipWithShortcut("Act — Does it", c.combination, apple));
      // ASSERT ends the test before the dereference below if the written text fails to parse.
      ASSERT_TRUE(parsed);
      // The body must come back unchanged, so the appended bracket must not bleed into it.
      EXPECT_EQ(parsed->body, "Does it") << c.combination << (apple ? " on Apple" : "");
      EXPECT_EQ(parsed->shortcut, apple ? c.apple : c.other);
    }
  }
}

}  // namespace
}  // namespace zandiro
