#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace zandiro {

// One character of UTF-8 text: how many bytes it takes and its code point.
struct Utf8Character {
  std::size_t length = 0;
  std::uint32_t point = 0;
};

// The well-formed character at `at` (which must be inside the text), or none
// for a stray, cut-short, overlong or surrogate sequence.
std::optional<Utf8Character> utf8CharacterAt(std::string_view text, std::size_t at);

// Every character of the text is well-formed.
bool isValidUtf8(std::string_view text);

}  // namespace zandiro
