#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "state/shortcut_list.h"

namespace zandiro {

// The help drawer's search: every paragraph, shortcut row and reference
// entry as one entry, matched on all terms of a query.

enum class HelpChapter { HowItWorks, KeyboardShortcuts, ParameterReference };
inline constexpr std::array<std::string_view, 3> kHelpChapterTitles{
    "How It Works", "Keyboard Shortcuts", "Parameter Reference"};
constexpr std::string_view chapterTitle(HelpChapter chapter) {
  return kHelpChapterTitles[static_cast<size_t>(chapter)];
}

struct HelpEntry {
  HelpChapter chapter = HelpChapter::HowItWorks;
  std::string section;
  std::string title;
  std::string body;
  KeyTokens keys;
  KeyTokens alternative;
};

// "{Shift+L}" in a paragraph written as the platform writes the keys.
std::string withWrittenKeys(std::string_view paragraph, KeyPlatform platform);

// One entry per "How It Works" paragraph, titled with its section's heading.
std::vector<HelpEntry> howItWorksEntries(KeyPlatform platform);
// One entry per shortcut row, in the list's order.
std::vector<HelpEntry> shortcutEntries();

// The lower-case form used for matching: ASCII letters are folded, every
// other byte (the UTF-8 of "♭", "⌘"...) stays as it is.
std::string foldedCase(std::string_view text);

// The query's terms: lower case, split at blanks.
std::vector<std::string> queryTerms(std::string_view query);

struct HelpResult {
  const HelpEntry* entry = nullptr;
  int score = 0;
};

class HelpIndex {
 public:
  HelpIndex(std::vector<HelpEntry> entries, KeyPlatform platform);

  // The matching entries, best first; none for a query without terms.
  std::vector<HelpResult> search(std::string_view query) const;
  size_t size() const { return entries.size(); }

 private:
  std::vector<HelpEntry> entries;
  std::vector<std::string> searchable;  // lower case, one per entry
  std::vector<std::string> foldedTitles;
};

// The line above the results: "No matches for “…”." or "3 results".
std::string helpResultsStatus(std::string_view query, size_t count);

// Where the query's distinct terms occur in `text`, ignoring case, longest
// term first; byte ranges [begin, end), in order, never overlapping.
std::vector<std::pair<size_t, size_t>> highlightRanges(std::string_view text,
                                                       std::string_view query);

}  // namespace zandiro
