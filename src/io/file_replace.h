#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <variant>

namespace zandiro {

// What a written file holds: bytes in memory, or a finished file of ours on
// disk (a render in the temporary folder) whose content is copied in.
using FileContent = std::variant<std::span<const uint8_t>, std::filesystem::path>;

// Writes `bytes` to a temporary file beside `path`, flushes it to disk and
// only then renames it into place: a failure at any point (a full disk, a
// folder that refuses) leaves the file that was there untouched and removes
// the temporary file. Returns the system's reason on failure, empty on success.
std::string writeFileReplacing(const std::filesystem::path& path, const FileContent& content);

// The same for a file named by the program in `folder`: an existing file of
// that name is never replaced; the name gets "-2", "-3", ... before its
// extension instead. `written` receives the path used.
std::string writeFileBeside(const std::filesystem::path& folder, const std::string& name,
                            const FileContent& content, std::filesystem::path& written);

// "name-2.mid" for ("name.mid", 2): the n-th free choice of an export name.
std::string numberedFileName(const std::string& name, int number);

}  // namespace zandiro
