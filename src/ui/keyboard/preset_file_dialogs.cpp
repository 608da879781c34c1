/*
 * Shows the system's open and save dialogs without blocking and hands the chosen file, or none on
 * cancel, to the caller's callback. Each launch replaces the held chooser. A flag shared with
 * every pending callback lets answers that arrive after this object is destroyed be dropped.
 */
#include "ui/keyboard/preset_file_dialogs.h"

namespace zandiro {

namespace {

constexpr const char* kJsonPattern = "*.json";

}  // namespace

juce::File suggestedExportFolder() {
  const auto home = juce::File::getSpecialLocation(juce::File::userHomeDirectory);
  const auto downloads = home.getChildFile("Downloads");
  return downloads.isDirectory() ? downloads : home;
}

void NativePresetFileDialogs::chooseFileToImport(Chosen done) {
  launch(std::make_unique<juce::FileChooser>("Import voicing presets", juce::File(), kJsonPattern),
         juce::FileBrowserComponent::openMode | juce::FileBrowserComponent::canSelectFiles,
         std::move(done));
}

void NativePresetFileDialogs::chooseFileToExport(const juce::File& suggested, Chosen done) {
  launch(std::make_unique<juce::FileChooser>("Export voicing presets", suggested, kJsonPattern),
         juce::FileBrowserComponent::saveMode | juce::FileBrowserComponent::canSelectFiles |
             juce::FileBrowserComponent::warnAboutOverwriting,
         std::move(done));
}

void NativePresetFileDialogs::launch(std::unique_ptr<juce::FileChooser> next, int flags,
                                     Chosen done) {
  chooser = std::move(next);
  // A weak copy of the flag. Once the shared pointer held in alive is gone, it expires, and the
  // callback returns without touching anything.
  const std::weak_ptr<bool> stillHere = alive;
  chooser->launchAsync(flags, [stillHere, done = std::move(done)](const juce::FileChooser& fc) {
    if (stillHere.expired()) return;
    const juce::File result = fc.getResult();
    // A default juce::File stands for no choice and becomes nullopt. An empty done is skipped.
    if (done) done(result == juce::File() ? std::nullopt : std::optional<juce::File>(result));
  });
}

}  // namespace zandiro
