/*
 * Checks how keyboard shortcuts are written and checks the shortcut list against the key table.
 * Token lists become per-platform text and key caps, with modifiers always placed first in each
 * platform's own order. Tooltip hints are looked up by a row's exact label, and the platform is
 * chosen from an identification string. A final walk turns every listed combination into a key
 * press and requires a binding for it, so the list cannot name keys that do nothing.
 */
#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "state/key_map.h"
#include "state/shortcut_list.h"
#include "state/store.h"
#include "store_test_support.h"

namespace zandiro {
namespace {

using namespace store_test;

TEST(ShortcutListTest, CombinationsAreWrittenInEachPlatformsForm) {
  struct Case {
    KeyTokens tokens;
    const char* apple;
    const char* other;
  };
  // Apple text joins symbols without separators with ⌘ for "Mod", while other platforms write
  // "Ctrl" and join with '+'; special keys such as Enter and Backspace become ↵ and ⌫ only on
  // Apple.
  const std::vector<Case> cases{
      {{"Mod", "Z"}, "⌘Z", "Ctrl+Z"},
      {{"Mod", "Alt", "R"}, "⌥⌘R", "Ctrl+Alt+R"},
      {{"Mod", "Shift", "Z"}, "⇧⌘Z", "Ctrl+Shift+Z"},
      {{"Mod", "Alt", "Shift", "C"}, "⌥⇧⌘C", "Ctrl+Alt+Shift+C"},
      {{"Alt", "Shift", "↑/↓"}, "⌥⇧↑/↓", "Alt+Shift+↑/↓"},
      {{"Shift", "M"}, "⇧M", "Shift+M"},
      {{"Mod", "Enter"}, "⌘↵", "Ctrl+Enter"},
      {{"Backspace"}, "⌫", "Backspace"},
      {{"Space"}, "Space", "Space"},
      {{"?"}, "?", "?"},
      // Modifiers go first in the platform's order, whatever order they come in.
      {{"Shift", "Mod", "Z"}, "⇧⌘Z", "Ctrl+Shift+Z"},
      {{"Alt", "Ctrl", "Q"}, "Ctrl⌥Q", "Ctrl+Alt+Q"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.other);
    EXPECT_EQ(inlineShortcut(c.tokens.tokens(), KeyPlatform::Apple), c.apple);
    EXPECT_EQ(inlineShortcut(c.tokens.tokens(), KeyPlatform::Other), c.other);
  }
}

TEST(ShortcutListTest, EachTokenIsItsOwnKeyCapInShownOrder) {
  // The tokens are given out of order on purpose; each platform puts its modifiers in its own
  // order (⌥⇧⌘ on Apple, Ctrl, Alt, Shift elsewhere) before the key.
  const KeyTokens tokens{"Shift", "C", "Alt", "Mod"};
  EXPECT_EQ(writtenKeys(tokens.tokens(), KeyPlatform::Apple),
            (std::vector<std::string_view>{"⌥", "⇧", "⌘", "C"}));
  EXPECT_EQ(writtenKeys(tokens.tokens(), KeyPlatform::Other),
            (std::vector<std::string_view>{"Ctrl", "Alt", "Shift", "C"}));
}

TEST(ShortcutListTest, TooltipsEndWithTheCombinationInParentheses) {
  const KeyTokens undo{"Mod", "Z"};
  // The hint is the combination in parentheses after a space, added to the end of the text
  // unchanged.
  EXPECT_EQ(withShortcutHint("Undo — Revert the last change made to your progression",
                             undo.tokens(), KeyPlatform::Apple),
            "Undo — Revert the last change made to your progression (⌘Z)");
  EXPECT_EQ(withShortcutHint("Undo", undo.tokens(), KeyPlatform::Other), "Undo (Ctrl+Z)");
}

// Tooltips read their keys from the list by the row's label.
TEST(ShortcutListTest, KeysAreFoundByTheListedLabel) {
  // Copies the tokens into a vector so they can be compared with a list literal.
  const auto keysOf = [](std::string_view label) {
    const auto tokens = shortcutKeys(label).tokens();
    return std::vector<std::string_view>(tokens.begin(), tokens.end());
  };
  using Keys = std::vector<std::string_view>;
  EXPECT_EQ(keysOf("Undo"), (Keys{"Mod", "Z"}));
  EXPECT_EQ(keysOf("Redo"), (Keys{"Mod", "Shift", "Z"}));
  EXPECT_EQ(keysOf("Select all"), (Keys{"Mod", "A"}));  // from another group
  EXPECT_EQ(keysOf("Copy Roman numeral"), (Keys{"Mod", "Alt", "C"}));
  // The keys, not the alternative.
  EXPECT_EQ(keysOf("Delete selected"), (Keys{"Backspace"}));
  EXPECT_EQ(keysOf("Open Help & About"), (Keys{"?"}));
  // Labels are matched whole and exactly.
  for (std::string_view unknown : {"undo", "Copy Roman", "", "Move Left"})
    EXPECT_THROW(shortcutKeys(unknown), std::logic_error) << unknown;
}

TEST(ShortcutListTest, ApplePlatformsAreTheOnesNamingMacIPhoneIPadOrIPod) {
  struct Case {
    const char* identification;
    KeyPlatform platform;
  };
  // Any string mentioning Mac, iPhone, iPad or iPod counts as Apple, and everything else, empty
  // text included, counts as Other.
  const std::vector<Case> cases{
      {"Mozilla/5.0 (Macintosh; Intel Mac OS X 14_2)", KeyPlatform::Apple},
      {"Mac OSX 14.2", KeyPlatform::Apple},
      {"Mozilla/5.0 (iPhone; CPU iPhone OS 17_0 like Mac OS X)", KeyPlatform::Apple},
      {"iPad", KeyPlatform::Apple},
      {"iPod touch", KeyPlatform::Apple},
      {"Windows NT 10.0; Win64; x64", KeyPlatform::Other},
      {"Linux x86_64", KeyPlatform::Other},
      {"", KeyPlatform::Other},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.identification);
    EXPECT_EQ(keyPlatformFor(c.identification), c.platform);
  }
}

// The press a listed token sequence stands for; none for a token the key
// table cannot be pressed with.
std::optional<KeyEvent> pressFor(std::span<const std::string_view> tokens) {
  // Builds one press from the tokens in turn: "Mod" becomes the command modifier, paired arrows
  // and "1–7" are pressed with one key of the range, single capital letters are letters and other
  // single characters are typed characters.
  KeyEvent press;
  for (std::string_view token : tokens) {
    if (token == "Mod") {
      press.modifiers.command = true;
    } else if (token == "Alt") {
      press.modifiers.alt = true;
    } else if (token == "Shift") {
      press.modifiers.shift = true;
    } else if (token == "Space") {
      press.key = KeyName::Space;
    } else if (token == "Enter") {
      press.key = KeyName::Enter;
    } else if (token == "Backspace") {
      press.key = KeyName::Backspace;
    } else if (token == "Delete") {
      press.key = KeyName::Delete;
    } else if (token == "F1") {
      press.key = KeyName::F1;
    } else if (token == "←/→") {
      press.key = KeyName::Left;
    } else if (token == "↑/↓") {
      press.key = KeyName::Up;
    } else if (token == "1–7") {
      press.character = U'1';
    } else if (token.size() == 1 && token[0] >= 'A' && token[0] <= 'Z') {
      press.letter = token[0];
    } else if (token.size() == 1) {
      press.character = static_cast<char32_t>(token[0]);
    } else {
      // Any longer token that is not listed makes the whole combination unpressable, which fails
      // the test that uses it.
      return std::nullopt;
    }
  }
  return press;
}

// The help drawer must never advertise a key the keyboard does not answer.
TEST(ShortcutListTest, EveryListedShortcutReachesARowOfTheKeyTable) {
  // The key table may depend on the state, so the walk runs against a store with chords and a
  // selection.
  Store store{fakeServices()};  // four chords, the first selected
  int entries = 0;
  for (const ShortcutGroup& group : kShortcutGroups) {
    for (const ShortcutEntry& entry : group.entries) {
      ++entries;
      // Both the main keys and the alternative must reach a binding; an empty alternative is
      // skipped.
      for (const KeyTokens& keys : {entry.keys, entry.alternative}) {
        if (keys.empty()) continue;
        SCOPED_TRACE(std::string(group.title) + ": " + std::string(entry.label));
        const std::optional<KeyEvent> press = pressFor(keys.tokens());
        ASSERT_TRUE(press);
        EXPECT_NE(bindingFor(*press, store.state()), nullptr);
      }
    }
  }
  // The entry count pins the list's size, so adding or dropping a row needs this number changed
  // too.
  EXPECT_EQ(entries, 38);
}

}  // namespace
}  // namespace zandiro
