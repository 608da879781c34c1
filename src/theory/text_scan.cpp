#include "theory/text_scan.h"

#include <algorithm>
#include <array>

namespace zandiro {

namespace {

// The spaces pasted text brings beyond ASCII: no-break, typographic and
// ideographic spaces, line and paragraph separators and the byte order mark.
constexpr std::array<std::string_view, 19> kWideSpaces{
    "\u00A0", "\u1680", "\u2000", "\u2001", "\u2002", "\u2003", "\u2004",
    "\u2005", "\u2006", "\u2007", "\u2008", "\u2009", "\u200A", "\u2028",
    "\u2029", "\u202F", "\u205F", "\u3000", "\uFEFF"};

struct CaseFold {
  std::string_view upper;
  std::string_view lower;
};
constexpr std::array<CaseFold, 2> kWideCaseFolds{{{"Δ", "δ"}, {"Ø", "ø"}}};

}  // namespace

std::size_t whiteSpaceLength(std::string_view text, std::size_t at) {
  if (at >= text.size()) return 0;
  switch (text[at]) {
    case ' ':
    case '\t':
    case '\n':
    case '\v':
    case '\f':
    case '\r':
      return 1;
    default:
      break;
  }
  // Every wider space starts with a non-ASCII byte; most text stops here.
  if (static_cast<unsigned char>(text[at]) < 0x80) return 0;
  const std::string_view rest = text.substr(at);
  for (std::string_view space : kWideSpaces)
    if (rest.starts_with(space)) return space.size();
  return 0;
}

std::string_view trimWhiteSpace(std::string_view text) {
  std::size_t begin = 0;
  while (std::size_t n = whiteSpaceLength(text, begin)) begin += n;
  // Scanning forwards keeps multi-byte spaces whole at the end as well.
  std::size_t end = begin;
  for (std::size_t at = begin; at < text.size();) {
    const std::size_t space = whiteSpaceLength(text, at);
    at += space ? space : 1;
    if (!space) end = at;
  }
  return text.substr(begin, end - begin);
}

std::string removeWhiteSpace(std::string_view text) {
  std::string kept;
  kept.reserve(text.size());
  for (std::size_t at = 0; at < text.size();) {
    if (std::size_t space = whiteSpaceLength(text, at)) {
      at += space;
    } else {
      kept += text[at++];
    }
  }
  return kept;
}

std::string lowerCase(std::string_view text) {
  std::string lower;
  lower.reserve(text.size());
  for (std::size_t at = 0; at < text.size();) {
    const char c = text[at];
    if (static_cast<unsigned char>(c) < 0x80) {
      lower += (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
      ++at;
      continue;
    }
    const auto fold = std::ranges::find_if(
        kWideCaseFolds, [&](const CaseFold& f) { return text.substr(at).starts_with(f.upper); });
    const bool folds = fold != kWideCaseFolds.end();
    lower += folds ? fold->lower : text.substr(at, 1);
    at += folds ? fold->upper.size() : 1;
  }
  return lower;
}

}  // namespace zandiro
