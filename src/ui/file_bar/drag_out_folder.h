#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>

namespace zandiro {

// A private folder for the files one window drags out to other programs:
// made on the first write under the system's temporary folder with a name
// nobody else can take, entered by its owner only, and removed with
// everything in it when it goes. A program a file is dropped on reads it (a
// DAW copies a dropped MIDI file into its project) while the window lives.
class DragOutFolder {
 public:
  DragOutFolder() = default;
  ~DragOutFolder();
  DragOutFolder(const DragOutFolder&) = delete;
  DragOutFolder& operator=(const DragOutFolder&) = delete;

  // Writes `bytes` as `name` in the folder, replacing the file an earlier
  // drag left under that name. Returns the system's reason on failure, empty
  // on success; `written` receives the path.
  std::string write(const std::string& name, std::span<const uint8_t> bytes,
                    std::filesystem::path& written);

  // The folder, empty before the first write.
  const std::filesystem::path& path() const { return location; }

 private:
  std::string makeFolder();

  std::filesystem::path location;
};

}  // namespace zandiro
