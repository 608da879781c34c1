/*
 * Opens the platform's file choosers and answers each with an optional path. Both choosers build a
 * juce::FileChooser titled and filtered from file_bar_texts.h and hand it to launch, which keeps
 * it in `open` while its asynchronous dialog runs and turns an empty result into std::nullopt.
 */
#include "ui/file_bar/file_dialogs.h"

#include "ui/file_bar/file_bar_texts.h"
#include "ui/header/ui_string.h"

namespace zandiro {

void NativeFileDialogs::chooseMidiFile(const std::filesystem::path& folder, Chosen done) {
  auto chooser = std::make_unique<juce::FileChooser>(
      uiString(kImportChooserTitle), juce::File(juce::String::fromUTF8(folder.string().c_str())),
      uiString(kMidiFilePatterns));
  launch(std::move(chooser),
         juce::FileBrowserComponent::openMode | juce::FileBrowserComponent::canSelectFiles,
         std::move(done));
}

void NativeFileDialogs::chooseSaveTarget(const std::filesystem::path& proposed, Chosen done) {
  // The filter follows the proposed name: "take.wav" gives "*.wav", and a name without an
  // extension gives "*".
  const juce::File file(juce::String::fromUTF8(proposed.string().c_str()));
  auto chooser = std::make_unique<juce::FileChooser>(uiString(kSaveChooserTitle), file,
                                                     "*" + file.getFileExtension());
  launch(std::move(chooser),
         juce::FileBrowserComponent::saveMode | juce::FileBrowserComponent::canSelectFiles |
             juce::FileBrowserComponent::warnAboutOverwriting,
         std::move(done));
}

void NativeFileDialogs::launch(std::unique_ptr<juce::FileChooser> chooser, int flags, Chosen done) {
  // One dialog at a time: a new one replaces one still open.
  open = std::move(chooser);
  open->launchAsync(flags, [done = std::move(done)](const juce::FileChooser& chooser) {
    const juce::File result = chooser.getResult();
    // A cancelled dialog leaves the default juce::File as its result.
    if (result == juce::File())
      done(std::nullopt);
    else
      done(std::filesystem::path(result.getFullPathName().toStdString()));
  });
}

}  // namespace zandiro
