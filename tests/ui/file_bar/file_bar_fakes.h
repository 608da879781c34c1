#pragma once

#include <unistd.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "ui/file_bar/file_dialogs.h"

namespace zandiro::ui_test {

// Dialogs that answer at once: the import chooser with `importChoice`, the
// save dialog with the proposed name in `saveFolder` (or the proposal
// itself), or none when told to cancel.
class FakeFileDialogs : public FileDialogs {
 public:
  std::optional<std::filesystem::path> importChoice;
  std::optional<std::filesystem::path> saveFolder;
  bool cancelSave = false;
  int importChoosers = 0;
  std::vector<std::filesystem::path> proposals;

  std::vector<std::filesystem::path> importFolders;

  void chooseMidiFile(const std::filesystem::path& folder, Chosen done) override {
    ++importChoosers;
    importFolders.push_back(folder);
    done(importChoice);
  }
  void chooseSaveTarget(const std::filesystem::path& proposed, Chosen done) override {
    proposals.push_back(proposed);
    if (cancelSave) return done(std::nullopt);
    done(saveFolder ? *saveFolder / proposed.filename() : proposed);
  }
};

// A folder of its own under the system's temporary folder, removed afterwards.
class ScratchFolder {
 public:
  ScratchFolder() {
    path = std::filesystem::temp_directory_path() /
           ("zandiro-file-bar-" + std::to_string(::getpid()) + "-" + std::to_string(++count));
    std::filesystem::remove_all(path);
    std::filesystem::create_directories(path);
  }
  ~ScratchFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
  }
  std::filesystem::path path;

 private:
  static inline int count = 0;
};

}  // namespace zandiro::ui_test
