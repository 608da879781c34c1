/*
 * Escapes text for terminal display. ASCII controls, DEL and the backslash become "\xNN", and
 * printable ASCII is copied as is. A non-ASCII byte either starts a decodable UTF-8 character
 * outside U+0080–U+009F, which is copied whole, or is escaped on its own, and scanning goes on at
 * the next byte.
 */
#include "cli/printable_text.h"

#include <cstdint>
#include <optional>

#include "io/utf8_text.h"

namespace zandiro::cli {

namespace {

void appendEscaped(std::string& out, uint8_t byte) {
  constexpr std::string_view kHex = "0123456789abcdef";
  out += "\\x";
  // High nibble first, then low, so byte 0x1B gives "\x1b".
  out += kHex[byte >> 4];
  out += kHex[byte & 0xF];
}

}  // namespace

std::string printableText(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t at = 0; at < text.size();) {
    const auto byte = static_cast<uint8_t>(text[at]);
    if (byte < 0x80) {
      if (byte < 0x20 || byte == 0x7F || byte == '\\')
        appendEscaped(out, byte);
      else
        out += static_cast<char>(byte);
      ++at;
      continue;
    }
    // C1 controls are as unprintable as the C0 ones.
    const std::optional<Utf8Character> character = utf8CharacterAt(text, at);
    if (character && !(character->point >= 0x80 && character->point <= 0x9F)) {
      out.append(text.substr(at, character->length));
      at += character->length;
    } else {
      appendEscaped(out, byte);
      ++at;
    }
  }
  return out;
}

}  // namespace zandiro::cli
