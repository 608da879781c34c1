#include "ui/help/parameter_reference.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <span>
#include <stdexcept>

#include "state/transform_row_texts.h"
#include "ui/header/header_texts.h"
#include "ui/header/transport_texts.h"
#include "ui/tooltip/tooltip_text.h"

namespace zandiro {
namespace {

// The tokens of a hint such as "Alt+Shift+↑", sorted, with an arrow written as
// the list writes its pair ("↑/↓"), so that they compare with a listed row's.
std::vector<std::string_view> asListed(std::string_view combination) {
  std::vector<std::string_view> tokens;
  while (!combination.empty()) {
    const size_t plus = combination.find('+');
    std::string_view token = combination.substr(0, plus);
    if (token == "↑" || token == "↓") token = "↑/↓";
    if (token == "←" || token == "→") token = "←/→";
    tokens.push_back(token);
    if (plus == std::string_view::npos) break;
    combination.remove_prefix(plus + 1);
  }
  std::ranges::sort(tokens);
  return tokens;
}

bool isListed(std::string_view combination) {
  const std::vector<std::string_view> wanted = asListed(combination);
  for (const ShortcutGroup& group : kShortcutGroups)
    for (const ShortcutEntry& entry : group.entries)
      for (const KeyTokens& keys : {entry.keys, entry.alternative}) {
        std::vector<std::string_view> listed(keys.tokens().begin(), keys.tokens().end());
        std::ranges::sort(listed);
        if (!listed.empty() && listed == wanted) return true;
      }
  return false;
}

// A control's hint must name keys the keyboard answers: the shortcut list holds
// them (and its own test proves the key table answers every listed row).
TEST(ParameterReference, EveryHintNamesKeysTheShortcutListHolds) {
  size_t hints = 0;
  for (const ReferenceGroupSpec& group : parameterReferenceGroups())
    for (const ReferenceEntrySpec& entry : group.entries) {
      if (entry.shortcut.empty()) continue;
      ++hints;
      EXPECT_TRUE(isListed(entry.shortcut)) << entry.text << " (" << entry.shortcut << ")";
    }
  EXPECT_GE(hints, 20u);
  // The check itself: a wrong key or a missing modifier is not listed.
  for (std::string_view unlisted : {"Mod+Q", "Shift+Space", "Alt+Shift+Z", "Mod+Shift+←"})
    EXPECT_FALSE(isListed(unlisted)) << unlisted;
}

const ReferenceItem& itemLabelled(const ReferenceGroup& group, std::string_view label) {
  const auto found = std::ranges::find(group.items, label, &ReferenceItem::label);
  if (found == group.items.end()) throw std::runtime_error("no " + std::string(label));
  return *found;
}

TEST(ParameterReference, HasTheTenGroupsInOrderWithTheirWhereLines) {
  const ParameterReference built = parameterReference();
  EXPECT_FALSE(built.failure) << *built.failure;
  const std::vector<ReferenceGroup>& groups = built.groups;
  std::vector<std::string> titles;
  for (const ReferenceGroup& group : groups) {
    titles.push_back(group.title);
    EXPECT_FALSE(group.where.empty()) << group.title;
    EXPECT_FALSE(group.items.empty()) << group.title;
  }
  EXPECT_EQ(titles, (std::vector<std::string>{"Header", "Transport", "Timeline & chord cards",
                                              "Editing", "Transform", "Voicing & Pitch",
                                              "Length & order", "Suggest Next", "Piano & voicing",
                                              "File, sharing & support"}));
  EXPECT_EQ(groups[0].where,
            "The top bar: key, mood, complexity, and the generation and history controls.");
  EXPECT_EQ(groups[9].where, "The bar across the bottom.");
}

// Every text the reference uses, children included, splits at a " — ".
TEST(ParameterReference, EveryTextUsedHasTheSeparator) {
  size_t texts = 0;
  for (const ReferenceGroupSpec& group : parameterReferenceGroups())
    for (const ReferenceEntrySpec& entry : group.entries) {
      EXPECT_NE(entry.text.find(" — "), std::string_view::npos) << entry.text;
      for (std::string_view child : entry.children)
        EXPECT_NE(child.find(" — "), std::string_view::npos) << child;
      texts += 1 + entry.children.size();
    }
  EXPECT_GT(texts, 100u);
  EXPECT_FALSE(parameterReference().failure);
}

TEST(ParameterReference, SplitsAtTheFirstSeparatorAndRefusesATextWithout) {
  struct Case {
    std::string_view text;
    std::string_view label;
    std::string_view description;
  };
  for (const Case& c : {
           Case{"Mute — Silence all sound output", "Mute", "Silence all sound output"},
           // Only the first separator splits; a later one stays in the description.
           Case{"A — b — c", "A", "b — c"},
           Case{"Empty — ", "Empty", ""},
       }) {
    const std::optional<ReferenceItem> item = splitTooltipText(c.text);
    ASSERT_TRUE(item) << c.text;
    EXPECT_EQ(item->label, c.label);
    EXPECT_EQ(item->description, c.description);
  }
  // A plain hyphen or a dash without blanks is no separator.
  for (std::string_view bad : {"Mute - Silence", "Mute—Silence", "", "Mute"})
    EXPECT_FALSE(splitTooltipText(bad)) << bad;
}

// A text without " — " anywhere in a table stops the build with a failure naming
// it, and hands out none of the groups built before it.
TEST(ParameterReference, ATableWithATextWithoutTheSeparatorFailsNamingIt) {
  static constexpr std::string_view kGoodChildren[] = {"Arp Up — Notes rise"};
  static constexpr std::string_view kBadChildren[] = {"Arp Up — Notes rise",
                                                      "Arp Down: notes fall"};
  static constexpr ReferenceEntrySpec kGood[] = {{"Mute — Silence all sound output"},
                                                 {"Arpeggiator — Break chords", {}, kGoodChildren}};
  static constexpr ReferenceEntrySpec kBadText[] = {{"Mute — Silence all sound output"},
                                                    {"Volume - Output level"}};
  static constexpr ReferenceEntrySpec kBadChild[] = {
      {"Arpeggiator — Break chords", {}, kBadChildren}};
  // The hint is added before the split: the failure shows the text as the tooltip would.
  static constexpr ReferenceEntrySpec kBadWithKeys[] = {
      {.text = "Duplicate", .keys = shortcutKeys("Duplicate")}};
  struct Case {
    const char* name;
    std::span<const ReferenceEntrySpec> second;
    std::optional<std::string> failure;
  };
  const std::string prefix = "A parameter reference text has no \" — \": ";
  const std::string duplicate =
      "Duplicate (" +
      inlineShortcut(shortcutKeys("Duplicate").tokens(),
                     isApplePlatform() ? KeyPlatform::Apple : KeyPlatform::Other) +
      ")";
  for (const Case& c : {
           Case{"all good", kGood, std::nullopt},
           Case{"an entry", kBadText, prefix + "Volume - Output level"},
           Case{"a child", kBadChild, prefix + "Arp Down: notes fall"},
           Case{"an entry with keys", kBadWithKeys, prefix + duplicate},
       }) {
    SCOPED_TRACE(c.name);
    const ReferenceGroupSpec table[] = {{"First", "Where the first is.", kGood},
                                        {"Second", "Where the second is.", c.second}};
    const ParameterReference built = parameterReference(table);
    EXPECT_EQ(built.failure, c.failure);
    EXPECT_EQ(built.groups.size(), c.failure ? 0u : 2u);
  }
}

// Texts only the reference uses, and Undo and Redo, name their keys as the
// shortcut list lists them.
TEST(ParameterReference, TextsWithKeysCarryTheKeysOfTheShortcutList) {
  if (isApplePlatform()) GTEST_SKIP() << "the figures below are written as off Apple systems";
  const std::vector<ReferenceGroup> groups = parameterReference().groups;
  struct Case {
    size_t group;
    std::string_view label;
    std::string_view description;
  };
  for (const Case& c : {
           Case{0, "Undo", "Revert the last change made to your progression (Ctrl+Z)"},
           Case{0, "Redo", "Reapply the previously reverted change (Ctrl+Shift+Z)"},
           Case{2, "Duplicate", "Insert an identical copy of the chord directly after it (Ctrl+D)"},
           Case{2, "Split", "Cut card in half, doubling it within the same duration (Ctrl+E)"},
           Case{2, "Join Selected", "Consolidate adjacent selected chords (Ctrl+J)"},
           Case{2, "Delete", "Remove the chord from the timeline (Backspace)"},
           Case{3, "Select All", "Select all chords in the timeline (Ctrl+A)"},
           Case{3, "Cut", "Remove the selected chord, saving it to the clipboard (Ctrl+X)"},
           Case{3, "Copy Name", "Copy the standard chord symbol text (Ctrl+C)"},
           Case{3, "Copy Roman", "Copy the analyzed Roman numeral text (Ctrl+Alt+C)"},
           Case{3, "Paste Clipboard", "Overwrite selection with copied content (Ctrl+V)"},
           Case{3, "Paste Splice",
                "Insert clipboard content after the selected chord, shifting later ones right "
                "(Ctrl+Shift+V)"},
           // Texts without a key stay without a hint.
           Case{3, "Multi-Selection", "Pick several chords at once, or click colored card headers"},
           Case{7, "Preview", "Hold to hear a suggestion without adding it"},
       })
    EXPECT_EQ(itemLabelled(groups.at(c.group), c.label).description, c.description) << c.label;
}

TEST(ParameterReference, EntriesComeFromTheControlsTextsWithOverridesAndChildren) {
  const std::vector<ReferenceGroup> groups = parameterReference().groups;

  // Complexity's six options are its children, in level order.
  const ReferenceItem& complexity = itemLabelled(groups[0], "Complexity");
  ASSERT_EQ(complexity.children.size(), kComplexityOptions.size());
  EXPECT_EQ(complexity.children[0].label, "Dyads");
  EXPECT_EQ(complexity.children[3].label, "Sevenths");
  EXPECT_EQ(complexity.children[5].label, "Alterations");
  // Accidentals: the text shown while sharps are preferred.
  EXPECT_EQ(itemLabelled(groups[0], "Accidentals").description, "Switch to flats (♭)");

  // The arpeggiator's own description is replaced; its four modes follow it.
  const ReferenceItem& arpeggiator = itemLabelled(groups[1], "Arpeggiator");
  EXPECT_EQ(arpeggiator.description,
            "Break chords into a played pattern rather than sounding them as blocks.");
  ASSERT_EQ(arpeggiator.children.size(), 4u);
  EXPECT_EQ(arpeggiator.children[0].label, "Arp Up");
  EXPECT_EQ(arpeggiator.children[3].label, "Arp Stack");
  EXPECT_EQ(itemLabelled(groups[1], "MIDI Input Mode").children.size(), 3u);
  EXPECT_EQ(itemLabelled(groups[1], "BPM Up").description, "Increase tempo by 1 BPM");

  // A transform's description is its button's tooltip after the label.
  EXPECT_EQ(itemLabelled(groups[4], "PARA").description,
            "Neo-Riemannian Parallel exchange: swaps the major/minor third (e.g. C ↔ Cm)");
  EXPECT_EQ(itemLabelled(groups[9], "Theme Mode").description,
            "Switch between the light and dark theme.");
  // The shortcut hint stays in the description, in this platform's written form.
  if (!isApplePlatform()) {
    EXPECT_EQ(itemLabelled(groups[2], "Delete").description,
              "Remove the chord from the timeline (Backspace)");
    EXPECT_EQ(itemLabelled(groups[2], "Duplicate").description,
              "Insert an identical copy of the chord directly after it (Ctrl+D)");
  }
}

TEST(ParameterReference, SearchFindsReferenceEntriesAndChildEntries) {
  HelpIndex index(parameterReferenceEntries(parameterReference().groups), KeyPlatform::Other);
  const auto titled = [&](std::string_view query, std::string_view title) {
    for (const HelpResult& result : index.search(query))
      if (result.entry->title == title) return result.entry;
    return static_cast<const HelpEntry*>(nullptr);
  };
  const HelpEntry* bpm = titled("bpm", "BPM Up");
  ASSERT_NE(bpm, nullptr);
  EXPECT_EQ(bpm->chapter, HelpChapter::ParameterReference);
  EXPECT_EQ(bpm->section, "Transport");
  EXPECT_EQ(bpm->body, "Increase tempo by 1 BPM");

  const HelpEntry* slide = titled("neo-riemannian slide", "SLIDE");
  ASSERT_NE(slide, nullptr);
  EXPECT_EQ(slide->section, "Transform");

  // A child entry's section names its group and its parent.
  const HelpEntry* dyads = titled("power chords", "Dyads");
  ASSERT_NE(dyads, nullptr);
  EXPECT_EQ(dyads->section, "Header › Complexity");
}

}  // namespace
}  // namespace zandiro
