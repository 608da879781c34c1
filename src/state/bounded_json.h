#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

#include <nlohmann/json.hpp>

namespace zandiro {

// Every JSON read from outside the program (store, session, link presets,
// preset files, chord records) goes through these flat scans and the bounded
// parse below: no recursion or slow insertion ever sees a hostile value.

// Deeper than any value the program writes by far: a session nests four levels.
inline constexpr int kMaxJsonDepth = 64;

// Whether the text nests arrays and objects deeper than `maxDepth`, found by a
// flat scan so that no recursion ever sees a hostile value.
bool jsonNestsDeeperThan(std::string_view text, int maxDepth);

// The members of the outermost object or elements of the outermost array,
// counted by a flat scan of the text: no value is built. Text that is no
// container counts 0. Read before a document is parsed, it keeps a wide
// value from ever reaching a parser whose insertions are not constant time.
size_t outermostItemCount(std::string_view text);

// Whether some object below the outermost value holds more than `maxMembers`
// members (arrays are cheap at any width). The text must nest no deeper than
// kMaxJsonDepth (jsonNestsDeeperThan) and is not otherwise checked.
bool innerObjectWiderThan(std::string_view text, size_t maxMembers);

// JSON read from outside the program: refused (nothing returned) when the text
// is longer than `maxBytes`, nests deeper than `maxDepth` or does not parse.
// Everything recursive that later copies or writes the value is safe on what
// this returns.
std::optional<nlohmann::ordered_json> parseBoundedJson(std::string_view text, size_t maxBytes,
                                                       int maxDepth = kMaxJsonDepth);

}  // namespace zandiro
