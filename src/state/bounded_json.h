#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

#include <nlohmann/json.hpp>

namespace zandiro {

// Deeper than any value the program writes by far: a session nests four levels.
inline constexpr int kMaxJsonDepth = 64;

// Whether the text nests arrays and objects deeper than `maxDepth`, found by a
// flat scan so that no recursion ever sees a hostile value.
bool jsonNestsDeeperThan(std::string_view text, int maxDepth);

// JSON read from outside the program: refused (nothing returned) when the text
// is longer than `maxBytes`, nests deeper than `maxDepth` or does not parse.
// Everything recursive that later copies or writes the value is safe on what
// this returns.
std::optional<nlohmann::ordered_json> parseBoundedJson(std::string_view text, size_t maxBytes,
                                                       int maxDepth = kMaxJsonDepth);

}  // namespace zandiro
