#pragma once

#include <filesystem>
#include <memory>
#include <string>

namespace zandiro {

// A file of our own in the system's temporary folder, removed when the last
// owner lets go of it. A render goes here first, so that what the musician
// asked for appears whole or not at all.
class TemporaryFile {
 public:
  // A new empty file whose name ends in `suffix`; null when the folder refuses.
  static std::shared_ptr<TemporaryFile> create(const std::string& suffix);
  ~TemporaryFile();
  TemporaryFile(const TemporaryFile&) = delete;
  TemporaryFile& operator=(const TemporaryFile&) = delete;

  const std::filesystem::path& path() const { return location; }

 private:
  explicit TemporaryFile(std::filesystem::path location) : location(std::move(location)) {}
  std::filesystem::path location;
};

}  // namespace zandiro
