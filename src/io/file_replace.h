#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>

namespace zandiro {

// Writes `bytes` to a temporary file beside `path`, flushes it to disk and
// only then renames it into place: a failure at any point (a full disk, a
// folder that refuses) leaves the file that was there untouched and removes
// the temporary file. Returns the system's reason on failure, empty on success.
std::string writeFileReplacing(const std::filesystem::path& path, std::span<const uint8_t> bytes);

// The same for a file named by the program in `folder`: an existing file of
// that name is never replaced; the name gets "-2", "-3", ... before its
// extension instead. `written` receives the path used.
std::string writeFileBeside(const std::filesystem::path& folder, const std::string& name,
                            std::span<const uint8_t> bytes, std::filesystem::path& written);

// "name-2.mid" for ("name.mid", 2): the n-th free choice of an export name.
std::string numberedFileName(const std::string& name, int number);

}  // namespace zandiro
