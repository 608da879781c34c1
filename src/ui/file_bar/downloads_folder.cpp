/*
 * Finds the folder that save and open dialogs start in. userDownloadsFolder locates the XDG
 * user-dirs.dirs file, reads a bounded prefix of it and passes the text to
 * downloadDirFromUserDirs. That function scans the text line by line and decodes the
 * XDG_DOWNLOAD_DIR value with valueOf. A folder named there is used only if it exists as a
 * directory; otherwise ~/Downloads is used, and failing that the home folder.
 */
#include "ui/file_bar/downloads_folder.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

namespace zandiro {

namespace {

constexpr std::string_view kDownloadKey = "XDG_DOWNLOAD_DIR=";
constexpr std::string_view kHomePrefix = "$HOME";
// user-dirs.dirs is a few lines; anything larger is not one.
constexpr std::streamsize kLongestUserDirsFile = 64 * 1024;

// Spaces and tabs are stripped at both ends, and carriage returns at the end only, so files with
// CRLF line ends still match.
std::string_view trimmed(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r'))
    text.remove_suffix(1);
  return text;
}

std::optional<std::filesystem::path> valueOf(std::string_view value,
                                             const std::filesystem::path& home) {
  // A value that is unquoted, or is a single character, gives nothing.
  if (value.size() < 2 || value.front() != '"' || value.back() != '"') return std::nullopt;
  value = value.substr(1, value.size() - 2);
  if (value.starts_with(kHomePrefix)) {
    std::string_view rest = value.substr(kHomePrefix.size());
    if (!rest.empty() && rest.front() != '/') return std::nullopt;  // "$HOMEWORK"
    while (!rest.empty() && rest.front() == '/') rest.remove_prefix(1);
    return rest.empty() ? home : home / std::string(rest);
  }
  // Relative values such as "Downloads" are rejected.
  if (value.starts_with('/')) return std::filesystem::path(std::string(value));
  return std::nullopt;
}

std::filesystem::path homeFolder() {
  const char* home = std::getenv("HOME");
  // An unset or relative HOME falls back to the working directory.
  return home != nullptr && *home == '/' ? std::filesystem::path(home)
                                         : std::filesystem::current_path();
}

}  // namespace

std::optional<std::filesystem::path> downloadDirFromUserDirs(std::string_view text,
                                                             const std::filesystem::path& home) {
  std::optional<std::filesystem::path> found;
  while (!text.empty()) {
    const size_t end = text.find('\n');
    const std::string_view line = trimmed(text.substr(0, end));
    // A last line without a newline is still read, because find gives npos and substr then takes
    // the rest.
    text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
    if (!line.starts_with(kDownloadKey)) continue;
    // A later valid line replaces an earlier value, while an invalid later line leaves it in
    // place.
    if (auto value = valueOf(trimmed(line.substr(kDownloadKey.size())), home)) found = value;
  }
  return found;
}

std::filesystem::path userDownloadsFolder() {
  const std::filesystem::path home = homeFolder();
  const char* configHome = std::getenv("XDG_CONFIG_HOME");
  const std::filesystem::path config = configHome != nullptr && *configHome == '/'
                                           ? std::filesystem::path(configHome)
                                           : home / ".config";
  std::error_code error;
  std::ifstream file(config / "user-dirs.dirs");
  if (file) {
    // Reads into a buffer of the cap's size and then shrinks it to gcount, so a longer file is cut
    // at 64 KiB rather than read whole.
    std::string text(static_cast<size_t>(kLongestUserDirsFile), '\0');
    file.read(text.data(), kLongestUserDirsFile);
    text.resize(static_cast<size_t>(file.gcount()));
    if (auto folder = downloadDirFromUserDirs(text, home);
        folder && std::filesystem::is_directory(*folder, error))
      return *folder;
  }
  if (std::filesystem::is_directory(home / "Downloads", error)) return home / "Downloads";
  return home;
}

}  // namespace zandiro
