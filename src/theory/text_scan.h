#pragma once

#include <algorithm>
#include <cstddef>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

namespace zandiro {

// Byte-safe helpers for typed and pasted UTF-8 text. Nothing here decodes:
// the few multi-byte characters the parsers know are matched as byte sequences,
// so invalid UTF-8 is simply text that matches nothing.

// Bytes taken by the white-space character starting at `at` (ASCII white space,
// no-break and other Unicode spaces); 0 when there is none or `at` is past the end.
std::size_t whiteSpaceLength(std::string_view text, std::size_t at);

std::string_view trimWhiteSpace(std::string_view text);
std::string removeWhiteSpace(std::string_view text);

// ASCII letters, plus "Δ" and "Ø", the only capitals the chord vocabulary uses
// outside ASCII; every other byte is kept.
std::string lowerCase(std::string_view text);

inline bool contains(std::string_view text, std::string_view part) {
  return text.find(part) != std::string_view::npos;
}

inline bool containsAny(std::string_view text, std::span<const std::string_view> parts) {
  return std::ranges::any_of(parts, [&](std::string_view part) { return contains(text, part); });
}
inline bool containsAny(std::string_view text, std::initializer_list<std::string_view> parts) {
  return containsAny(text, std::span(parts.begin(), parts.size()));
}

}  // namespace zandiro
