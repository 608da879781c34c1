#include "ui/tooltip/tooltip_text.h"

#include <array>
#include <vector>

#include "state/shortcut_list.h"

namespace zandiro {

namespace {

constexpr std::string_view kSeparator = " — ";
constexpr std::string_view kWhitespace = " \t\r\n\f\v";

std::string_view trimmed(std::string_view text) {
  const auto first = text.find_first_not_of(kWhitespace);
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(kWhitespace);
  return text.substr(first, last - first + 1);
}

bool isAsciiAlphanumeric(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

bool containsWholeWord(std::string_view text, std::string_view word) {
  for (auto at = text.find(word); at != std::string_view::npos; at = text.find(word, at + 1)) {
    const bool startsWord = at == 0 || !isAsciiAlphanumeric(text[at - 1]);
    const auto end = at + word.size();
    const bool endsWord = end == text.size() || !isAsciiAlphanumeric(text[end]);
    if (startsWord && endsWord) return true;
  }
  return false;
}

// Whether the content of a trailing "(...)" names keys rather than, say, a range "40–240 BPM".
bool namesKeys(std::string_view content) {
  // With the Apple forms of Enter and Backspace, so that hints written for Apple
  // systems ("(↵)") read back as key caps like their spelled-out forms do elsewhere.
  constexpr std::array<std::string_view, 6> kKeySymbols{"⌘", "⇧", "⌥", "⌃", "↵", "⌫"};
  constexpr std::array<std::string_view, 3> kModifierWords{"Ctrl", "Alt", "Shift"};
  constexpr std::array<std::string_view, 6> kKeyNames{"Space", "Enter", "Esc",
                                                      "Tab",   "Del",   "Backspace"};
  for (auto symbol : kKeySymbols)
    if (content.find(symbol) != std::string_view::npos) return true;
  for (auto word : kModifierWords)
    if (containsWholeWord(content, word)) return true;
  for (auto name : kKeyNames)
    if (content.find(name) != std::string_view::npos) return true;
  const auto single = trimmed(content);
  return single.size() == 1 &&
         (isAsciiAlphanumeric(single[0]) || single[0] == '[' || single[0] == ']');
}

// Where the parenthesised group that closes the text opens; npos when there is none.
std::size_t openingOfTrailingGroup(std::string_view text) {
  if (text.empty() || text.back() != ')') return std::string_view::npos;
  int depth = 0;
  for (std::size_t i = text.size(); i-- > 0;) {
    if (text[i] == ')') ++depth;
    if (text[i] == '(' && --depth == 0) return i;
  }
  return std::string_view::npos;
}

std::vector<std::string_view> tokensOf(std::string_view combination) {
  std::vector<std::string_view> tokens;
  while (!combination.empty()) {
    const auto plus = combination.find('+', 1);  // a leading "+" is the plus key itself
    tokens.push_back(combination.substr(0, plus));
    if (plus == std::string_view::npos) break;
    combination.remove_prefix(plus + 1);
  }
  return tokens;
}

}  // namespace

std::optional<TooltipContent> parseTooltipText(std::string_view text) {
  TooltipContent content;
  auto rest = trimmed(text);
  if (const auto open = openingOfTrailingGroup(rest); open != std::string_view::npos) {
    const auto group = rest.substr(open + 1, rest.size() - open - 2);
    if (namesKeys(group)) {
      content.shortcut = trimmed(group);
      rest = rest.substr(0, open);
    }
  }
  // Split before trimming, so that "Heading — (⌘K)" still has its separator.
  if (const auto separator = rest.find(kSeparator); separator != std::string_view::npos) {
    content.heading = trimmed(rest.substr(0, separator));
    content.body = trimmed(rest.substr(separator + kSeparator.size()));
  } else {
    content.heading = trimmed(rest);
  }
  if (content.heading.empty() && content.body.empty()) return std::nullopt;
  return content;
}

std::string tooltipWithShortcut(std::string_view text, std::string_view combination, bool apple) {
  const auto tokens = tokensOf(combination);
  return withShortcutHint(text, tokens, apple ? KeyPlatform::Apple : KeyPlatform::Other);
}

}  // namespace zandiro
