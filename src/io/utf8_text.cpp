/*
 * Decodes and validates UTF-8. utf8CharacterAt decodes one character at a byte offset into its
 * length and code point, returning nothing for a malformed sequence. isValidUtf8 walks a whole
 * string with it, character by character.
 */
#include "io/utf8_text.h"

namespace zandiro {

std::optional<Utf8Character> utf8CharacterAt(std::string_view text, std::size_t at) {
  // The caller must pass at < text.size(), because text[at] is not bounds checked.
  const auto lead = static_cast<std::uint8_t>(text[at]);
  if (lead < 0x80) return Utf8Character{1, lead};
  Utf8Character character;
  // Lead bytes C0 and C1 could only start overlong two-byte forms, and F5 and above would pass
  // U+10FFFF, so all of these are refused here.
  if (lead >= 0xC2 && lead <= 0xDF) {
    character = {2, lead & 0x1Fu};
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    character = {3, lead & 0x0Fu};
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    character = {4, lead & 0x07u};
  } else {
    return std::nullopt;
  }
  if (at + character.length > text.size()) return std::nullopt;
  for (std::size_t k = 1; k < character.length; ++k) {
    const auto next = static_cast<std::uint8_t>(text[at + k]);
    if ((next & 0xC0) != 0x80) return std::nullopt;
    character.point = character.point << 6 | (next & 0x3Fu);
  }
  const std::uint32_t point = character.point;
  // E0 80 80 decodes to 0, which is below 0x800, so it is rejected as overlong.
  const bool overlong =
      (character.length == 3 && point < 0x800) || (character.length == 4 && point < 0x10000);
  const bool surrogate = point >= 0xD800 && point <= 0xDFFF;
  if (overlong || surrogate || point > 0x10FFFF) return std::nullopt;
  return character;
}

bool isValidUtf8(std::string_view text) {
  for (std::size_t at = 0; at < text.size();) {
    const std::optional<Utf8Character> character = utf8CharacterAt(text, at);
    if (!character) return false;
    at += character->length;
  }
  return true;
}

}  // namespace zandiro
