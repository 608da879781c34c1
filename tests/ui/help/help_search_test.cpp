/*
 * Tests the help search index on both key platforms through a parameterised fixture, and then the
 * free functions that write the results status and the highlight ranges. The index is built from
 * the platform's How It Works entries, every shortcut entry and one hand-made reference entry
 * titled Undo, so that a query can match entries in several chapters.
 */
#include "ui/help/help_search.h"

#include <gtest/gtest.h>

#include "ui/help/how_it_works.h"

namespace zandiro {
namespace {

class HelpSearchTest : public ::testing::TestWithParam<KeyPlatform> {
 protected:
  HelpSearchTest() : index(entries(), GetParam()) {}

  static std::vector<HelpEntry> entries() {
    auto all = howItWorksEntries(GetParam());
    for (HelpEntry& entry : shortcutEntries()) all.push_back(std::move(entry));
    // A reference entry with the same title as the Undo shortcut, so the ranking test can check
    // that the shortcut still comes first.
    all.push_back({.chapter = HelpChapter::ParameterReference,
                   .section = "Header",
                   .title = "Undo",
                   .body = "Revert the last change made to your progression"});
    return all;
  }

  // The titles of the results, in the order the index ranks them.
  std::vector<std::string> titlesFor(std::string_view query) const {
    std::vector<std::string> titles;
    for (const HelpResult& result : index.search(query)) titles.push_back(result.entry->title);
    return titles;
  }

  HelpIndex index;
};

TEST_P(HelpSearchTest, CmdAndZFindTheUndoShortcutFirst) {
  const auto results = index.search("cmd z");
  ASSERT_FALSE(results.empty());
  EXPECT_EQ(results[0].entry->title, "Undo");
  EXPECT_EQ(results[0].entry->chapter, HelpChapter::KeyboardShortcuts);
  // Undo's fewer keys put it before Redo, which matches as well.
  const auto titles = titlesFor("CMD   Z");
  const auto redo = std::ranges::find(titles, "Redo");
  ASSERT_NE(redo, titles.end());
  EXPECT_GT(redo - titles.begin(), 0);
}

TEST_P(HelpSearchTest, OptionFindsEveryShortcutThatUsesAlt) {
  const auto results = index.search("option");
  size_t altShortcuts = 0;
  // Each shortcut is counted once, whether Alt is in its main keys or in its alternative.
  for (const HelpEntry& entry : shortcutEntries())
    for (const KeyTokens& keys : {entry.keys, entry.alternative})
      if (std::ranges::find(keys.tokens(), "Alt") != keys.tokens().end()) {
        ++altShortcuts;
        break;
      }
  // More than three such shortcuts, so a search that found only some of them would fail.
  ASSERT_GT(altShortcuts, 3u);
  size_t found = 0;
  for (const HelpResult& result : results) {
    const auto tokens = result.entry->keys.tokens();
    if (std::ranges::find(tokens, "Alt") != tokens.end()) ++found;
  }
  EXPECT_EQ(found, altShortcuts);
}

TEST_P(HelpSearchTest, EveryTermMustMatchAndTheTitleScoresHighest) {
  // An empty or blank query finds nothing, and so does a query with one term that matches nothing,
  // even when another term ("undo") matches.
  EXPECT_TRUE(index.search("").empty());
  EXPECT_TRUE(index.search("   ").empty());
  EXPECT_TRUE(index.search("undo zebra-stripes").empty());
  const auto results = index.search("loop");
  ASSERT_FALSE(results.empty());
  // 4 for a title that begins with the term, 3 for one that holds it, 1 elsewhere.
  for (size_t i = 1; i < results.size(); ++i) EXPECT_GE(results[i - 1].score, results[i].score);
  EXPECT_EQ(results[0].score, 4);
  EXPECT_EQ(results[0].entry->title, "Loop the selection");
}

TEST_P(HelpSearchTest, HostileQueriesFindNothingAndDoNotStall) {
  // A long single term, regex characters and thousands of terms are taken as plain text and find
  // nothing.
  EXPECT_TRUE(index.search(std::string(10'000, 'q')).empty());
  EXPECT_TRUE(index.search(".* [a-z]+ (x|y) \\d{3} ^$").empty());
  std::string manyTerms;
  for (int i = 0; i < 2'500; ++i) manyTerms += "zz" + std::to_string(i) + " ";
  EXPECT_TRUE(index.search(manyTerms).empty());
}

TEST_P(HelpSearchTest, PlatformKeysAreWrittenIntoTheParagraphs) {
  // Keys in braces are written for the platform: on Apple, Shift+L becomes ⇧L.
  const std::string written = withWrittenKeys("Lock ({L}) or ({Shift+L}).", GetParam());
  EXPECT_EQ(written,
            GetParam() == KeyPlatform::Apple ? "Lock (L) or (⇧L)." : "Lock (L) or (Shift+L).");
  // An unclosed brace is left as it is.
  EXPECT_EQ(withWrittenKeys("no keys {here", GetParam()), "no keys {here");
  size_t paragraphs = 0;
  for (const HowItWorksSection& section : kHowItWorks) paragraphs += section.paragraphs.size();
  // The entries come one per paragraph of every section.
  EXPECT_EQ(howItWorksEntries(GetParam()).size(), paragraphs);
}

INSTANTIATE_TEST_SUITE_P(BothPlatforms, HelpSearchTest,
                         ::testing::Values(KeyPlatform::Apple, KeyPlatform::Other),
                         [](const auto& info) {
                           return std::string(info.param == KeyPlatform::Apple ? "Apple" : "Other");
                         });

TEST(HelpResultsStatus, CountsOrNamesTheTrimmedQueryInCurlyQuotes) {
  EXPECT_EQ(helpResultsStatus("  flute ", 0), "No matches for “flute”.");
  EXPECT_EQ(helpResultsStatus("undo", 1), "1 result");
  EXPECT_EQ(helpResultsStatus("undo", 7), "7 results");
}

TEST(HelpHighlight, MarksEveryMatchOfTheDistinctTermsLongestFirst) {
  using Ranges = std::vector<std::pair<size_t, size_t>>;
  // Both matches are marked regardless of case, as half-open ranges: [0,4) and [9,13).
  EXPECT_EQ(highlightRanges("Loop the Loop", "loop"), (Ranges{{0, 4}, {9, 13}}));
  // "loop" claims its letters before "oo" can split them.
  EXPECT_EQ(highlightRanges("Loop", "oo loop oo"), (Ranges{{0, 4}}));
  // "set" is longer and takes letters 2–5 first, then "re" takes 0–2; the ranges come out in text
  // order.
  EXPECT_EQ(highlightRanges("Reset loop", "set re"), (Ranges{{0, 2}, {2, 5}}));
  EXPECT_TRUE(highlightRanges("anything", "   ").empty());
}

}  // namespace
}  // namespace zandiro
