/*
 * Creates a uniquely named empty file in the system temporary folder and hands it out under shared
 * ownership, deleting it when the last owner lets go.
 */
#include "io/temporary_file.h"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <system_error>
#include <vector>

namespace zandiro {

std::shared_ptr<TemporaryFile> TemporaryFile::create(const std::string& suffix) {
  std::error_code error;
  const std::filesystem::path folder = std::filesystem::temp_directory_path(error);
  if (error) return nullptr;
  std::string pattern = (folder / "zandiro-XXXXXX").string() + suffix;
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  // mkstemps rewrites the six X's in place and leaves the last suffix.size() characters untouched,
  // so it needs this writable, null-terminated copy.
  const int descriptor = ::mkstemps(name.data(), static_cast<int>(suffix.size()));
  if (descriptor < 0) return nullptr;
  // Readable by others like any file the musician saves; mkstemps makes it private.
  ::fchmod(descriptor, 0644);
  ::close(descriptor);
  return std::shared_ptr<TemporaryFile>(new TemporaryFile(std::filesystem::path(name.data())));
}

TemporaryFile::~TemporaryFile() {
  std::error_code ignored;
  // Errors are ignored so that the destructor never throws.
  std::filesystem::remove(location, ignored);
}

}  // namespace zandiro
