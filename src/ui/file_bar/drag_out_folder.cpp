/*
 * Makes, fills and removes the temporary folder behind DragOutFolder. write creates the folder
 * through makeFolder on its first call and then writes each file into it by name. The destructor
 * deletes the folder with its contents.
 */
#include "ui/file_bar/drag_out_folder.h"

#include <stdlib.h>

#include <cerrno>
#include <cstring>
#include <system_error>
#include <vector>

#include "io/file_replace.h"

namespace zandiro {

DragOutFolder::~DragOutFolder() {
  if (location.empty()) return;
  std::error_code ignored;
  // With an error_code, remove_all reports failures there instead of throwing out of the
  // destructor; the result is not checked.
  std::filesystem::remove_all(location, ignored);
}

std::string DragOutFolder::makeFolder() {
  std::error_code error;
  const std::filesystem::path temporary = std::filesystem::temp_directory_path(error);
  if (error) return error.message();
  const std::string pattern = (temporary / "zandiro-drag-XXXXXX").string();
  // mkdtemp rewrites the trailing X characters in place, so it needs a writable buffer that ends
  // in NUL.
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  // mkdtemp makes a new folder of mode 0700 under a fresh name.
  if (::mkdtemp(name.data()) == nullptr) return std::strerror(errno);
  location = std::filesystem::path(name.data());
  return {};
}

std::string DragOutFolder::write(const std::string& name, std::span<const uint8_t> bytes,
                                 std::filesystem::path& written) {
  if (location.empty())
    if (std::string failure = makeFolder(); !failure.empty()) return failure;
  // filename() drops any folder part of the name, so "a/b.mid" still lands directly in the folder.
  written = location / std::filesystem::path(name).filename();
  return writeFileReplacing(written, bytes);
}

}  // namespace zandiro
