#include "cli/printable_text.h"

#include <cstdint>

namespace zandiro::cli {

namespace {

void appendEscaped(std::string& out, uint8_t byte) {
  constexpr std::string_view kHex = "0123456789abcdef";
  out += "\\x";
  out += kHex[byte >> 4];
  out += kHex[byte & 0xF];
}

// Bytes of the well-formed UTF-8 character at `at`, 0 when there is none.
size_t utf8Length(std::string_view text, size_t at) {
  const auto lead = static_cast<uint8_t>(text[at]);
  size_t length = 0;
  uint32_t point = 0;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
    point = lead & 0x1F;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    point = lead & 0x0F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    point = lead & 0x07;
  } else {
    return 0;
  }
  if (at + length > text.size()) return 0;
  for (size_t k = 1; k < length; ++k) {
    const auto next = static_cast<uint8_t>(text[at + k]);
    if ((next & 0xC0) != 0x80) return 0;
    point = point << 6 | (next & 0x3F);
  }
  const bool overlong = (length == 3 && point < 0x800) || (length == 4 && point < 0x10000);
  const bool surrogate = point >= 0xD800 && point <= 0xDFFF;
  const bool c1Control = point >= 0x80 && point <= 0x9F;
  if (overlong || surrogate || c1Control || point > 0x10FFFF) return 0;
  return length;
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
    if (const size_t length = utf8Length(text, at)) {
      out.append(text.substr(at, length));
      at += length;
    } else {
      appendEscaped(out, byte);
      ++at;
    }
  }
  return out;
}

}  // namespace zandiro::cli
