/*
 * Resolves an argument to its text: "-" reads standard input, a leading '@' reads the named
 * regular file, and anything else is returned as it stands. Either read is capped at maxBytes, and
 * a failed read becomes a UsageError that names the source.
 */
#include "cli/argument_text.h"

#include <cstdio>

#include "cli/cli_args.h"
#include "io/regular_file.h"

namespace zandiro::cli {

std::string argumentText(const std::string& argument, const std::string& what, size_t maxBytes) {
  FileBytes file;
  if (argument == "-")
    file = readWholeStream(stdin, maxBytes);
  else if (argument.starts_with('@'))
    file = readRegularFile(argument.substr(1), maxBytes);
  else
    return argument;
  if (!file.ok()) {
    // The message names standard input for "-", and otherwise the path after the '@'.
    const std::string source = argument == "-" ? "standard input" : argument.substr(1);
    throw UsageError("could not read " + what + " from " + source + ": " + file.problem);
  }
  return {file.bytes.begin(), file.bytes.end()};
}

}  // namespace zandiro::cli
