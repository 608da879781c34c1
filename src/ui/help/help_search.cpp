/*
 * Builds the help drawer's search entries and answers queries on them. HelpIndex folds each entry
 * once into a lower-case searchable string: title, body, section, the written shortcut and the
 * words that name its keys. It also stores a folded title, both in vectors parallel to the
 * entries. search splits the query into blank-separated terms and keeps the entries whose
 * searchable string contains every term. It scores each term by where it falls in the title and
 * sorts best first. highlightRanges applies the same terms to shown text to mark matches.
 */
#include "ui/help/help_search.h"

#include <algorithm>
#include <tuple>

#include "ui/help/how_it_works.h"

namespace zandiro {

namespace {

// Query terms never contain blanks, so a term can never match across two joined fields.
constexpr std::string_view kFieldSeparator = "   ";

struct KeySynonyms {
  std::string_view token;
  std::string_view words;
};
// A token with no row here is searched as itself: "L" becomes "l" after folding.
inline constexpr std::array<KeySynonyms, 4> kKeySynonyms{{
    {"Mod", "cmd command ctrl control"},
    {"Shift", "shift"},
    {"Alt", "alt option"},
    {"Ctrl", "ctrl control"},
}};

std::string_view synonymsOf(std::string_view token) {
  for (const KeySynonyms& synonyms : kKeySynonyms)
    if (synonyms.token == token) return synonyms.words;
  return token;
}

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f'; }

std::string searchableText(const HelpEntry& entry, KeyPlatform platform) {
  std::string text = entry.title;
  for (std::string_view part : {std::string_view(entry.body), std::string_view(entry.section)}) {
    text += kFieldSeparator;
    text += part;
  }
  for (const KeyTokens& keys : {entry.keys, entry.alternative}) {
    if (keys.empty()) continue;
    text += kFieldSeparator;
    // Both the platform's written form and the key words are indexed, so "cmd", "control" or the
    // symbol all find a Mod shortcut.
    text += inlineShortcut(keys.tokens(), platform);
    for (std::string_view token : keys.tokens()) {
      text += kFieldSeparator;
      text += synonymsOf(token);
    }
  }
  return foldedCase(text);
}

}  // namespace

// Example: "Lock ({Shift+L})" becomes "Lock (" + inlineShortcut({"Shift", "L"}) + ")". A '{' with
// no '}' after it is copied unchanged together with the rest of the text.
std::string withWrittenKeys(std::string_view paragraph, KeyPlatform platform) {
  std::string text;
  while (!paragraph.empty()) {
    const size_t open = paragraph.find('{');
    // The '}' is looked for only after the '{', so a '}' earlier in the text is kept as plain
    // text.
    const size_t close = open == std::string_view::npos ? open : paragraph.find('}', open);
    if (close == std::string_view::npos) {
      text += paragraph;
      break;
    }
    text += paragraph.substr(0, open);
    std::vector<std::string_view> tokens;
    std::string_view combination = paragraph.substr(open + 1, close - open - 1);
    // Splits at each '+': "Mod+Shift+Z" gives Mod, Shift and Z, and "{}" gives one empty token.
    for (size_t plus; (plus = combination.find('+')) != std::string_view::npos;) {
      tokens.push_back(combination.substr(0, plus));
      combination.remove_prefix(plus + 1);
    }
    tokens.push_back(combination);
    text += inlineShortcut(tokens, platform);
    paragraph.remove_prefix(close + 1);
  }
  return text;
}

std::vector<HelpEntry> howItWorksEntries(KeyPlatform platform) {
  std::vector<HelpEntry> entries;
  for (const HowItWorksSection& section : kHowItWorks)
    for (std::string_view paragraph : section.paragraphs)
      entries.push_back({.chapter = HelpChapter::HowItWorks,
                         .section = std::string(section.heading),
                         .title = std::string(section.heading),
                         .body = withWrittenKeys(paragraph, platform)});
  return entries;
}

std::vector<HelpEntry> shortcutEntries() {
  std::vector<HelpEntry> entries;
  for (const ShortcutGroup& group : kShortcutGroups)
    for (const ShortcutEntry& shortcut : group.entries)
      entries.push_back({.chapter = HelpChapter::KeyboardShortcuts,
                         .section = std::string(group.title),
                         .title = std::string(shortcut.label),
                         .body = std::string(shortcut.note),
                         .keys = shortcut.keys,
                         .alternative = shortcut.alternative});
  return entries;
}

std::string foldedCase(std::string_view text) {
  std::string folded(text);
  for (char& c : folded)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return folded;
}

// Example: "  Loop  SEL " gives {"loop", "sel"}. An empty or all-blank query gives no terms.
std::vector<std::string> queryTerms(std::string_view query) {
  std::vector<std::string> terms;
  const std::string folded = foldedCase(query);
  size_t k = 0;
  while (k < folded.size()) {
    while (k < folded.size() && isBlank(folded[k])) ++k;
    const size_t start = k;
    while (k < folded.size() && !isBlank(folded[k])) ++k;
    if (k > start) terms.push_back(folded.substr(start, k - start));
  }
  return terms;
}

// searchable[i] and foldedTitles[i] belong to entries[i]. Results point into this index's entries.
HelpIndex::HelpIndex(std::vector<HelpEntry> list, KeyPlatform platform) : entries(std::move(list)) {
  searchable.reserve(entries.size());
  foldedTitles.reserve(entries.size());
  for (const HelpEntry& entry : entries) {
    searchable.push_back(searchableText(entry, platform));
    foldedTitles.push_back(foldedCase(entry.title));
  }
}

std::vector<HelpResult> HelpIndex::search(std::string_view query) const {
  const std::vector<std::string> terms = queryTerms(query);
  std::vector<HelpResult> results;
  if (terms.empty()) return results;
  for (size_t i = 0; i < entries.size(); ++i) {
    int score = 0;
    bool all = true;
    for (const std::string& term : terms) {
      // Plain substring matching, so "sel" matches "selection" as well as "selected".
      if (searchable[i].find(term) == std::string::npos) {
        all = false;
        break;
      }
      const std::string& title = foldedTitles[i];
      // Points per term: 4 when the title starts with it, 3 when it appears elsewhere in the
      // title, 1 when it is found only in another field. Example: "loop sel" on "Loop Selection"
      // scores 4 + 3 = 7.
      score += title.starts_with(term) ? 4 : title.find(term) != std::string::npos ? 3 : 1;
    }
    if (all) results.push_back({&entries[i], score});
  }
  // The sort goes by higher score, then fewer key tokens, then chapter order, then folded title.
  // The stable sort keeps index order for full ties.
  std::ranges::stable_sort(results, [](const HelpResult& a, const HelpResult& b) {
    const auto rank = [](const HelpResult& r) {
      // The score is negated so a higher score sorts first in the ascending tuple order.
      return std::make_tuple(-r.score, r.entry->keys.tokens().size(),
                             static_cast<int>(r.entry->chapter));
    };
    if (rank(a) != rank(b)) return rank(a) < rank(b);
    // The toolkit offers no locale order: titles compare without regard to case.
    return foldedCase(a.entry->title) < foldedCase(b.entry->title);
  });
  return results;
}

std::string helpResultsStatus(std::string_view query, size_t count) {
  if (count == 0) {
    // Leading and trailing blanks are trimmed for the message only; inner blanks stay.
    size_t begin = 0, end = query.size();
    while (begin < end && isBlank(query[begin])) ++begin;
    while (end > begin && isBlank(query[end - 1])) --end;
    return "No matches for “" + std::string(query.substr(begin, end - begin)) + "”.";
  }
  return std::to_string(count) + (count == 1 ? " result" : " results");
}

std::vector<std::pair<size_t, size_t>> highlightRanges(std::string_view text,
                                                       std::string_view query) {
  // Duplicates are removed, then terms go longest first. A longer term claims its text before a
  // shorter term inside it can: "lo loop" on "Loop" gives the single range [0, 4).
  std::vector<std::string> terms = queryTerms(query);
  std::ranges::sort(terms);
  terms.erase(std::unique(terms.begin(), terms.end()), terms.end());
  std::ranges::stable_sort(
      terms, [](const std::string& a, const std::string& b) { return a.size() > b.size(); });
  const std::string folded = foldedCase(text);
  std::vector<std::pair<size_t, size_t>> ranges;
  const auto overlaps = [&ranges](size_t begin, size_t end) {
    return std::ranges::any_of(ranges,
                               [&](const auto& r) { return begin < r.second && r.first < end; });
  };
  for (const std::string& term : terms)
    for (size_t at = folded.find(term); at != std::string::npos;
         at = folded.find(term, at + term.size()))
      if (!overlaps(at, at + term.size())) ranges.emplace_back(at, at + term.size());
  // Ranges were added term by term; sorting puts them in text order.
  std::ranges::sort(ranges);
  return ranges;
}

}  // namespace zandiro
