#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>

namespace zandiro {

// The dialogs the file bar opens. Each answers later, on the interface
// thread, with the chosen file or none when the user cancelled. Tests pass
// their own.
class FileDialogs {
 public:
  using Chosen = std::function<void(std::optional<std::filesystem::path>)>;

  virtual ~FileDialogs() = default;
  // A file to import, limited to .mid and .midi files, starting in `folder`.
  virtual void chooseMidiFile(const std::filesystem::path& folder, Chosen done) = 0;
  // Where to save an export; `proposed` is the suggested folder and name.
  virtual void chooseSaveTarget(const std::filesystem::path& proposed, Chosen done) = 0;
};

// The platform's own dialogs through the windowing library. A fresh chooser
// for every choice, so the same file can be chosen twice in a row.
class NativeFileDialogs : public FileDialogs {
 public:
  void chooseMidiFile(const std::filesystem::path& folder, Chosen done) override;
  void chooseSaveTarget(const std::filesystem::path& proposed, Chosen done) override;

 private:
  void launch(std::unique_ptr<juce::FileChooser> chooser, int flags, Chosen done);

  std::unique_ptr<juce::FileChooser> open;
};

}  // namespace zandiro
