#pragma once

#include <cstddef>
#include <string_view>

namespace zandiro {

// The members of the outermost object or elements of the outermost array,
// counted by a flat scan of the text: no value is built. Text that is no
// container counts 0. Read before a document is parsed, it keeps a wide
// value from ever reaching a parser whose insertions are not constant time.
size_t outermostItemCount(std::string_view text);

// Whether some object below the outermost value holds more than `maxMembers`
// members (arrays are cheap at any width). The text must nest no deeper than
// kMaxJsonDepth (jsonNestsDeeperThan) and is not otherwise checked.
bool innerObjectWiderThan(std::string_view text, size_t maxMembers);

}  // namespace zandiro
