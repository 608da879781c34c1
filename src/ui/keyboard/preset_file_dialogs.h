#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>
#include <optional>

namespace zandiro {

// Where the voicing preset file is read from and written to: the person
// chooses, later. Tests give their own choice.
class PresetFileDialogs {
 public:
  // The chosen file, or none when the person cancelled.
  using Chosen = std::function<void(std::optional<juce::File>)>;

  virtual ~PresetFileDialogs() = default;
  // A file to read, limited to ".json".
  virtual void chooseFileToImport(Chosen done) = 0;
  // Where to save, starting at `suggested`.
  virtual void chooseFileToExport(const juce::File& suggested, Chosen done) = 0;
};

// The system's own open and save dialogs, shown without blocking.
class NativePresetFileDialogs : public PresetFileDialogs {
 public:
  void chooseFileToImport(Chosen done) override;
  void chooseFileToExport(const juce::File& suggested, Chosen done) override;

 private:
  void launch(std::unique_ptr<juce::FileChooser> chooser, int flags, Chosen done);

  std::unique_ptr<juce::FileChooser> chooser;
  // Answers from a dialog that outlives these dialogs are dropped.
  std::shared_ptr<bool> alive = std::make_shared<bool>(true);
};

// Where an exported file is offered: the user's Downloads folder where one
// exists, else the home folder.
juce::File suggestedExportFolder();

}  // namespace zandiro
