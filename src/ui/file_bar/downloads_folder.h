#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

namespace zandiro {

// The folder a save dialog proposes for exports: the user's Downloads folder.

// XDG_DOWNLOAD_DIR from the text of a user-dirs.dirs file: "$HOME/…" or an
// absolute path, in double quotes, later lines winning. None when the file
// names none, or names it in a form the XDG rules do not allow.
std::optional<std::filesystem::path> downloadDirFromUserDirs(std::string_view text,
                                                             const std::filesystem::path& home);

// The user's Downloads folder as the desktop names it
// ($XDG_CONFIG_HOME/user-dirs.dirs, else ~/.config/user-dirs.dirs); else
// ~/Downloads when it exists; else the home folder.
std::filesystem::path userDownloadsFolder();

}  // namespace zandiro
