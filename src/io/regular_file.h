#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace zandiro {

// A whole file read from disk, or why not ("not a regular file", "too many
// bytes in the file: ...", the system's reason).
struct FileBytes {
  std::vector<uint8_t> bytes;
  std::string problem;
  bool ok() const { return problem.empty(); }
};

// Reads a regular file of at most `maxBytes`. Anything else — a FIFO, a
// device, a folder, a socket — is refused at once without being read, so no
// import can wait forever on a pipe no one writes to.
FileBytes readRegularFile(const std::string& path, size_t maxBytes);

// The same for everything a stream holds (the command line's "-"), stopping
// with a problem once it passes `maxBytes`.
FileBytes readWholeStream(std::FILE* stream, size_t maxBytes);

}  // namespace zandiro
