/*
 * Tests htmlToPlainText and legalDocumentText. The first collapses whitespace, turns blocks into
 * paragraphs and list items into bullets, and decodes a fixed set of entities. The second serves
 * the three built-in legal documents by address, converting the HTML ones. The later tests check
 * that the shipped documents read cleanly once converted.
 */
#include "host/legal_documents.h"

#include <gtest/gtest.h>

#include <regex>
#include <sstream>
#include <string>

namespace zandiro {
namespace {

struct Conversion {
  const char* html;
  const char* text;
};

// Blocks are separated by one blank line and the output ends with a single newline. Head, style
// and comments vanish, and a '>' inside a quoted attribute value does not close the tag. Empty
// input gives empty output.
TEST(HtmlToPlainText, KeepsTheShapeOfTheTextAndDropsTheMarkup) {
  const Conversion cases[] = {
      {"<p>One  two\n   three</p><p>Four</p>", "One two three\n\nFour\n"},
      {"<h2>Title</h2><p>Text</p><h2>Next</h2>", "Title\n\nText\n\nNext\n"},
      {"<ul>\n<li>A</li>\n<li> B <em>c</em>\n</li></ul><p>After</p>", "• A\n• B c\n\nAfter\n"},
      {"a<br>b<br/>c<br><br>d", "a\nb\nc\n\nd\n"},
      {"<p><strong>Your</strong> work, <code>x</code>.</p>", "Your work, x.\n"},
      {"<html><head><title>Gone</title><style>p{}</style></head><body><p>B</p></body></html>",
       "B\n"},
      {"<!-- <p>hidden</p> --><p>shown</p>", "shown\n"},
      {"<a href=\"x>y\" title='1>0'>link</a> text", "link text\n"},
      {"  \n <P>Upper</P>\n\n", "Upper\n"},
      {"", ""},
  };
  for (const auto& [html, text] : cases) EXPECT_EQ(htmlToPlainText(html), text) << html;
}

// Named entities decode, and so do numeric ones in decimal or in hex with either x. Unknown names,
// malformed numbers and a bare '&' stay as written. Code point zero or a surrogate becomes U+FFFD.
TEST(HtmlToPlainText, DecodesTheCommonEntitiesAndLeavesOthersAlone) {
  const Conversion cases[] = {
      {"&amp;&lt;&gt;&quot;&apos;&#39;", "&<>\"''\n"},
      {"&mdash;&ndash;&hellip;&lsquo;&rsquo;&ldquo;&rdquo;&copy;",
       "\u2014\u2013\u2026\u2018\u2019\u201c\u201d\u00a9\n"},
      {"&#9786;&#x263A;&#X1F3B9;", "\u263a\u263a\U0001f3b9\n"},
      {"a&nbsp;b", "a\u00a0b\n"},
      {"R&D &bogus; &#xZZ; & done", "R&D &bogus; &#xZZ; & done\n"},
      {"&#0;&#xD800;", "\ufffd\ufffd\n"},
  };
  for (const auto& [html, text] : cases) EXPECT_EQ(htmlToPlainText(html), text) << html;
}

// A leading "./" or "/" is accepted, but the "legal/" prefix is required and matching is
// case-sensitive. Parent references, full web addresses and other spellings are refused.
TEST(LegalDocumentText, AnswersTheHelpDrawersAddressesOnly) {
  for (const char* document :
       {"privacy-policy.html", "terms-of-use.html", "third-party-notices.txt"}) {
    const std::string plain = std::string("legal/") + document;
    const auto text = legalDocumentText(plain);
    ASSERT_TRUE(text.has_value()) << plain;
    EXPECT_FALSE(text->empty());
    EXPECT_EQ(legalDocumentText("./" + plain), text);
    EXPECT_EQ(legalDocumentText("/" + plain), text);
  }
  for (const char* refused :
       {"privacy-policy.html", "legal/", "legal/missing.html", "legal/../LICENSE",
        "../legal/terms-of-use.html", "legal/PRIVACY-POLICY.HTML", "https://zandiro.app/legal/"})
    EXPECT_FALSE(legalDocumentText(refused).has_value()) << refused;
}

TEST(LegalDocumentText, TheHtmlDocumentsReadAsCleanText) {
  for (const char* address : {"legal/privacy-policy.html", "legal/terms-of-use.html"}) {
    const auto text = legalDocumentText(address).value();
    EXPECT_EQ(text.find('<'), std::string::npos) << address;
    // A match here would mean an entity that was not decoded in the shipped text.
    EXPECT_FALSE(std::regex_search(text, std::regex("&[#a-zA-Z0-9]+;"))) << address;
    EXPECT_NE(text.find("\n• "), std::string::npos) << address;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
      // No doubled spaces and no space at either end of a line shows that whitespace collapsing
      // holds on the real documents.
      EXPECT_EQ(line.find("  "), std::string::npos) << address << ": " << line;
      if (line.empty()) continue;
      EXPECT_NE(line.front(), ' ') << address << ": " << line;
      EXPECT_NE(line.back(), ' ') << address << ": " << line;
    }
  }
  const auto privacy = legalDocumentText("legal/privacy-policy.html").value();
  EXPECT_TRUE(privacy.starts_with("Privacy Policy\n\n"));
  EXPECT_NE(privacy.find("\n\nShare links\n\n"), std::string::npos);
  EXPECT_NE(privacy.find("The Help & About drawer"), std::string::npos);
}

TEST(LegalDocumentText, TheNoticesNameWhatTheProgramShips) {
  const auto notices = legalDocumentText("legal/third-party-notices.txt").value();
  for (const char* name : {"JUCE", "nlohmann/json", "JetBrains Mono", "SIL Open Font License",
                           "ALSA", "FreeType", "zlib", "libpng", "libjpeg-turbo", "Brotli"})
    EXPECT_NE(notices.find(name), std::string::npos) << name;
}

}  // namespace
}  // namespace zandiro
