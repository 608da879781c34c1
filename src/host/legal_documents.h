#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace zandiro {

// The text of a legal document compiled into the binary, by the address the
// help drawer links to: "legal/privacy-policy.html", "legal/terms-of-use.html"
// or "legal/third-party-notices.txt", with or without a leading "./" or "/".
// HTML documents come back as readable plain text. None for any other address.
std::optional<std::string> legalDocumentText(std::string_view address);

// Plain text from a small, well-formed HTML document: the head and the tags
// go, block elements and <br> end lines, headings stand on lines of their
// own, list items start with "• ", the common entities are decoded, and runs
// of blanks inside a paragraph close up as a browser would show them.
std::string htmlToPlainText(std::string_view html);

}  // namespace zandiro
