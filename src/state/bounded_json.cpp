/*
 * Non-recursive checks on JSON text that track nesting only by counting brackets outside string
 * literals, plus a parse that runs only after the length and depth checks pass. Each check hands
 * scanStructure a visitor returning false to stop the walk early. The scans do not validate the
 * text: malformed input yields counts of whatever brackets and commas it holds.
 */
#include "state/bounded_json.h"

#include <array>

namespace zandiro {

namespace {

// Walks the text outside strings and calls `visit(depth, c)` for every
// bracket and comma, with the depth before an opening bracket is counted.
template <typename Visit>
void scanStructure(std::string_view text, Visit visit) {
  int depth = 0;
  bool inString = false;
  // A backslash inside a string escapes the next character, so an escaped quote does not end the
  // string.
  bool escaped = false;
  for (const char c : text) {
    if (inString) {
      if (escaped)
        escaped = false;
      else if (c == '\\')
        escaped = true;
      else if (c == '"')
        inString = false;
      continue;
    }
    switch (c) {
      case '"':
        inString = true;
        break;
      case '[':
      case '{':
        if (!visit(depth, c)) return;
        ++depth;
        break;
      case ']':
      case '}':
        // Decrementing before the visit reports a closing bracket at the same depth as its opening
        // one: for "[1,[2]]" the brackets arrive at depths 0, 1, 1, 0.
        --depth;
        if (!visit(depth, c)) return;
        break;
      case ',':
        if (!visit(depth, c)) return;
        break;
      default:
        break;
    }
  }
}

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

}  // namespace

bool jsonNestsDeeperThan(std::string_view text, int maxDepth) {
  bool deeper = false;
  scanStructure(text, [&](int depth, char c) {
    // depth + 1 is the level the bracket opens: with maxDepth 1, the inner bracket of "[[]]"
    // arrives at depth 1 and opens level 2, so the text nests too deeply.
    if ((c == '[' || c == '{') && depth + 1 > maxDepth) deeper = true;
    return !deeper;
  });
  return deeper;
}

size_t outermostItemCount(std::string_view text) {
  size_t commas = 0;
  bool opened = false;
  bool empty = true;
  scanStructure(text, [&](int depth, char c) {
    if (depth == 0 && (c == '[' || c == '{')) opened = true;
    // Only commas directly inside the outermost container separate its items: "[1,[2,3],4]" has
    // two such commas, giving 3.
    if (depth == 1 && c == ',') ++commas;
    // The walk stops at the outermost container's closing bracket, so anything after it is not
    // counted.
    return !(depth == 0 && (c == ']' || c == '}'));
  });
  if (!opened) return 0;
  // An empty container has no comma and no item: look for anything between its brackets.
  const size_t open = text.find_first_of("[{");
  // The first non-blank character after the opening bracket decides emptiness: "[ ]" counts 0,
  // "[1]" has no comma yet counts 1.
  for (size_t k = open + 1; k < text.size(); ++k) {
    if (isBlank(text[k])) continue;
    empty = text[k] == ']' || text[k] == '}';
    break;
  }
  return empty ? 0 : commas + 1;
}

bool innerObjectWiderThan(std::string_view text, size_t maxMembers) {
  // One comma count per open container; the depth is bounded by the caller.
  std::array<size_t, kMaxJsonDepth + 2> commas{};
  std::array<bool, kMaxJsonDepth + 2> isObject{};
  bool wider = false;
  scanStructure(text, [&](int depth, char c) {
    // Depths outside the arrays are skipped rather than indexed.
    if (depth < 0 || depth > kMaxJsonDepth) return true;
    const auto level = static_cast<size_t>(depth);
    if (c == '[' || c == '{') {
      commas[level + 1] = 0;
      isObject[level + 1] = c == '{';
    } else if (c == ',' && depth >= 2 && isObject[level] && ++commas[level] >= maxMembers) {
      wider = true;
      return false;
    }
    return true;
  });
  return wider;
}

std::optional<nlohmann::ordered_json> parseBoundedJson(std::string_view text, size_t maxBytes,
                                                       int maxDepth) {
  // Both checks run before the parser sees the text, so it never gets text that is too long or too
  // deep.
  if (text.size() > maxBytes || jsonNestsDeeperThan(text, maxDepth)) return std::nullopt;
  nlohmann::ordered_json value =
      nlohmann::ordered_json::parse(text, nullptr, /*allow_exceptions=*/false);
  // With exceptions off, a failed parse returns a discarded value instead of throwing.
  if (value.is_discarded()) return std::nullopt;
  return value;
}

}  // namespace zandiro
