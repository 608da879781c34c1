#pragma once

#include <cstddef>
#include <string>

namespace zandiro::cli {

// The text an argument stands for: "-" reads standard input, "@FILE" reads
// the regular file FILE, anything else is the text itself. One argument holds
// at most 128 KB on Linux; these two forms carry what the command line writes
// of any size. Throws UsageError naming `what` when the text cannot be read
// or passes `maxBytes`.
std::string argumentText(const std::string& argument, const std::string& what, size_t maxBytes);

}  // namespace zandiro::cli
