/*
 * Serves the legal documents compiled into the program as plain text. legalDocumentText reduces an
 * address to a name under "legal/" and looks it up in the embedded table. A text document comes
 * back as stored, and an HTML document goes through htmlToPlainText. That converter scans the HTML
 * once: it skips comments and the content of head, script, style and title, turns block tags into
 * line and paragraph breaks, and decodes numeric and a fixed set of named entities.
 * PlainTextWriter collapses the whitespace.
 */
#include "host/legal_documents.h"

#include <embedded_legal_documents.h>

#include <array>
#include <cctype>
#include <cstdint>
#include <cstdlib>

namespace zandiro {

namespace {

struct EmbeddedDocument {
  std::string_view name;
  const char* data;
  int size;
  bool isHtml;
};

// The table's names are file names as they follow "legal/" in an address.
std::array<EmbeddedDocument, 3> embeddedDocuments() {
  return {{
      {"privacy-policy.html", legal::privacypolicy_html, legal::privacypolicy_htmlSize, true},
      {"terms-of-use.html", legal::termsofuse_html, legal::termsofuse_htmlSize, true},
      {"third-party-notices.txt", legal::thirdpartynotices_txt, legal::thirdpartynotices_txtSize,
       false},
  }};
}

// Casts to unsigned char first, since std::tolower on a negative char is undefined.
std::string lowerCase(std::string_view text) {
  std::string lower(text);
  for (auto& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return lower;
}

// Zero, values above 0x10FFFF and surrogates become U+FFFD. For example, 0xE9 is below 0x800 and
// gives the two bytes 0xC3 (0xC0 | 0xE9 >> 6) and 0xA9 (0x80 | 0x29).
void appendUtf8(std::string& out, std::uint32_t codePoint) {
  if (codePoint == 0 || codePoint > 0x10ffff || (codePoint >= 0xd800 && codePoint <= 0xdfff))
    codePoint = 0xfffd;
  if (codePoint < 0x80) {
    out += static_cast<char>(codePoint);
  } else if (codePoint < 0x800) {
    out += static_cast<char>(0xc0 | (codePoint >> 6));
    out += static_cast<char>(0x80 | (codePoint & 0x3f));
  } else if (codePoint < 0x10000) {
    out += static_cast<char>(0xe0 | (codePoint >> 12));
    out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3f));
    out += static_cast<char>(0x80 | (codePoint & 0x3f));
  } else {
    out += static_cast<char>(0xf0 | (codePoint >> 18));
    out += static_cast<char>(0x80 | ((codePoint >> 12) & 0x3f));
    out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3f));
    out += static_cast<char>(0x80 | (codePoint & 0x3f));
  }
}

// The character an entity's name (between "&" and ";") stands for; none for
// a name this converter does not know.
std::optional<std::uint32_t> entityCodePoint(std::string_view name) {
  // "#x41" is read as hex and "#65" as decimal. The *end check rejects trailing non-digits such as
  // "#12a", and at most 8 digits keeps the value within 32 bits. Out-of-range results are left for
  // appendUtf8 to replace.
  if (name.size() > 1 && name[0] == '#') {
    const bool hex = name[1] == 'x' || name[1] == 'X';
    const std::string digits(name.substr(hex ? 2 : 1));
    if (digits.empty() || digits.size() > 8) return std::nullopt;
    char* end = nullptr;
    const auto value = std::strtoul(digits.c_str(), &end, hex ? 16 : 10);
    if (*end != '\0') return std::nullopt;
    return static_cast<std::uint32_t>(value);
  }
  static constexpr std::array<std::pair<std::string_view, std::uint32_t>, 17> kNamed{{
      {"amp", '&'},
      {"lt", '<'},
      {"gt", '>'},
      {"quot", '"'},
      {"apos", '\''},
      {"nbsp", 0xa0},
      {"mdash", 0x2014},
      {"ndash", 0x2013},
      {"hellip", 0x2026},
      {"lsquo", 0x2018},
      {"rsquo", 0x2019},
      {"ldquo", 0x201c},
      {"rdquo", 0x201d},
      {"copy", 0xa9},
      {"bull", 0x2022},
      {"middot", 0xb7},
      {"times", 0xd7},
  }};
  // Names match case-sensitively, so "AMP" is not decoded.
  for (const auto& [entity, codePoint] : kNamed)
    if (entity == name) return codePoint;
  return std::nullopt;
}

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f'; }

bool isOneOf(std::string_view name, std::initializer_list<std::string_view> names) {
  for (auto candidate : names)
    if (candidate == name) return true;
  return false;
}

// Writes the text out line by line, closing up blanks as a browser would.
class PlainTextWriter {
 public:
  // A blank only sets a flag; visible writes one space before the next text, and only when the
  // line already has text. Runs of blanks therefore shrink to one space, and blanks at a line's
  // start vanish.
  void blank() { blankPending = true; }

  void visible(std::string_view text) {
    if (blankPending && lineHasText) out += ' ';
    blankPending = false;
    lineHasText = true;
    out += text;
  }

  void lineBreak() {
    out += '\n';
    lineHasText = false;
    blankPending = false;
  }

  // Adds a newline only if the line is not already ended, so consecutive block tags do not stack
  // up newlines.
  void endLine() {
    if (!out.empty() && out.back() != '\n') out += '\n';
    lineHasText = false;
    blankPending = false;
  }

  // Paragraphs, lists and headings stand apart by one empty line.
  void endParagraph() {
    endLine();
    // At most one empty line separates blocks, and nothing is added to empty output, so the text
    // never starts with blank lines.
    if (!out.empty() && !out.ends_with("\n\n")) out += '\n';
  }

  void bullet() {
    endLine();
    out += "• ";
  }

  // Trailing newlines shrink to exactly one, and output with no text comes back empty.
  std::string finish() {
    const auto last = out.find_last_not_of('\n');
    if (last == std::string::npos) return {};
    out.erase(last + 1);
    out += '\n';
    return std::move(out);
  }

 private:
  std::string out;
  bool lineHasText = false;
  bool blankPending = false;
};

// Where the tag starting at `open` ends (just past its ">"), quoted attribute
// values included.
size_t tagEnd(std::string_view html, size_t open) {
  // Quote tracking keeps a ">" inside an attribute value from ending the tag; an unterminated tag
  // runs to the end of the input.
  char quote = 0;
  for (size_t i = open + 1; i < html.size(); ++i) {
    const char c = html[i];
    if (quote != 0) {
      if (c == quote) quote = 0;
    } else if (c == '"' || c == '\'') {
      quote = c;
    } else if (c == '>') {
      return i + 1;
    }
  }
  return html.size();
}

}  // namespace

std::string htmlToPlainText(std::string_view html) {
  PlainTextWriter writer;
  size_t i = 0;
  while (i < html.size()) {
    const char c = html[i];
    if (c == '<') {
      // An unterminated comment swallows the rest of the input.
      if (html.substr(i, 4) == "<!--") {
        const auto close = html.find("-->", i + 4);
        i = close == std::string_view::npos ? html.size() : close + 3;
        continue;
      }
      const size_t end = tagEnd(html, i);
      std::string_view tag = html.substr(i + 1, end - i - 1);
      // The slice up to `end` includes the closing ">" unless the tag ran to the end of the input.
      if (tag.ends_with('>')) tag.remove_suffix(1);
      i = end;
      const bool closing = tag.starts_with('/');
      if (closing) tag.remove_prefix(1);
      size_t nameLength = 0;
      // The name is the leading run of letters and digits: "<H1 class=x>" gives "h1". "<!DOCTYPE
      // html>" gives an empty name and matches nothing.
      while (nameLength < tag.size() && std::isalnum(static_cast<unsigned char>(tag[nameLength])))
        ++nameLength;
      const auto name = lowerCase(tag.substr(0, nameLength));
      if (!closing && isOneOf(name, {"head", "script", "style", "title"})) {
        // Their content is not part of the page's text.
        const auto close = lowerCase(html.substr(i)).find("</" + name);
        i = close == std::string::npos ? html.size() : tagEnd(html, i + close);
      } else if (name == "br") {
        writer.lineBreak();
      } else if (name == "li") {
        if (closing)
          writer.endLine();
        else
          writer.bullet();
      } else if (isOneOf(name, {"p",       "h1",     "h2",     "h3",   "h4",         "h5",
                                "h6",      "ul",     "ol",     "div",  "blockquote", "section",
                                "article", "header", "footer", "main", "nav",        "table",
                                "hr",      "body",   "html",   "pre"})) {
        // Opening and closing block tags alike separate paragraphs.
        writer.endParagraph();
      } else if (isOneOf(name, {"tr", "dt", "dd"})) {
        writer.endLine();
      }
      continue;
    }
    if (c == '&') {
      const auto semicolon = html.find(';', i + 1);
      // The ";" must come within 10 characters of the "&". An entity that is too long or unknown
      // falls through, and the "&" is written as a literal character.
      if (semicolon != std::string_view::npos && semicolon - i <= 10) {
        if (auto codePoint = entityCodePoint(html.substr(i + 1, semicolon - i - 1))) {
          std::string decoded;
          appendUtf8(decoded, *codePoint);
          // A decoded character counts as visible text, so "&nbsp;" yields U+00A0 and is kept
          // rather than collapsed.
          writer.visible(decoded);
          i = semicolon + 1;
          continue;
        }
      }
    }
    // Each non-blank byte is copied on its own, so UTF-8 sequences pass through unchanged.
    if (isBlank(c))
      writer.blank();
    else
      writer.visible(html.substr(i, 1));
    ++i;
  }
  return writer.finish();
}

std::optional<std::string> legalDocumentText(std::string_view address) {
  // "./legal/x", "/legal/x" and "legal/x" are all accepted; only one leading prefix is stripped.
  if (address.starts_with("./"))
    address.remove_prefix(2);
  else if (address.starts_with('/'))
    address.remove_prefix(1);
  constexpr std::string_view kFolder = "legal/";
  if (!address.starts_with(kFolder)) return std::nullopt;
  address.remove_prefix(kFolder.size());
  for (const auto& document : embeddedDocuments()) {
    // The match is exact and case-sensitive against the table's names.
    if (document.name != address) continue;
    const std::string_view contents(document.data, static_cast<size_t>(document.size));
    return document.isHtml ? htmlToPlainText(contents) : std::string(contents);
  }
  return std::nullopt;
}

}  // namespace zandiro
