#include "cli/printable_text.h"

#include <gtest/gtest.h>

namespace zandiro::cli {
namespace {

// Port names come from devices: one could try to drive the terminal.
TEST(PrintableText, ControlCharactersAndBrokenBytesAreEscapedAndLettersKept) {
  struct Case {
    std::string name;
    std::string printed;
  };
  const std::vector<Case> cases{
      {"Keystation 49 MIDI 1", "Keystation 49 MIDI 1"},
      {"Clavier à queue ♯ 🎹", "Clavier à queue ♯ 🎹"},
      {"\x1b]0;owned\x07", "\\x1b]0;owned\\x07"},
      {"evil\x1b[2J\r\nname", "evil\\x1b[2J\\x0d\\x0aname"},
      {"C1 \xc2\x9b"
       "31m",
       "C1 \\xc2\\x9b31m"},  // the one-character escape introducer
      {"del\x7f", "del\\x7f"},
      {"back\\slash", "back\\x5cslash"},
      {"cut \xe2\x99", "cut \\xe2\\x99"},
      {"over \xc0\xaf", "over \\xc0\\xaf"},
  };
  for (const Case& test : cases) EXPECT_EQ(printableText(test.name), test.printed) << test.printed;
}

}  // namespace
}  // namespace zandiro::cli
