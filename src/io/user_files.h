#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace zandiro {

// Files the user picks: read with a size limit, written so that a failed
// write never leaves a half file in place of a good one.

struct FileReadResult {
  std::vector<uint8_t> bytes;
  std::string failure;  // in words for the status line; empty when read
  bool ok() const { return failure.empty(); }
};

// Reads a regular file of at most `maxBytes` bytes. Folders, devices, FIFOs
// (opened without blocking) and larger files are refused unread.
FileReadResult readUserFile(const std::filesystem::path& path, size_t maxBytes);

// Writes `bytes` to a temporary file in the target's folder, flushes it to
// the disk and renames it over `path`, so that the old file stays whole
// until the new one is. The reason, in words, when any step is refused; the
// temporary file is removed then.
std::optional<std::string> replaceFileAtomically(const std::filesystem::path& path,
                                                 std::span<const uint8_t> bytes);

}  // namespace zandiro
