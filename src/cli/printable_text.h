#pragma once

#include <string>
#include <string_view>

namespace zandiro::cli {

// Text from outside (a MIDI device's port name, say) made safe for a terminal:
// control characters (C0, DEL and C1, which start escape sequences), the
// backslash and bytes that are no UTF-8 are written as "\xNN"; every other
// character, accented letters included, is kept.
std::string printableText(std::string_view text);

}  // namespace zandiro::cli
