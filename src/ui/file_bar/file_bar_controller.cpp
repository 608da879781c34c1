/*
 * Carries out the file bar's actions against the store and the host services, and keeps the bar's
 * short-lived states. Dialogs, clipboard, WAV render and timers all answer later, so each callback
 * captures a weak_ptr to alive and checks it first. The destructor resets alive and cancels both
 * timers, so answers that arrive late do nothing. Results end as status text through
 * setLastAction, and each change to the armed, confirmed or rendering state goes through changed
 * to onChange.
 */
#include "ui/file_bar/file_bar_controller.h"

#include <chrono>

#include "io/file_replace.h"
#include "io/media/midi_file_reader.h"
#include "io/regular_file.h"
#include "state/file_exchange.h"
#include "ui/file_bar/downloads_folder.h"
#include "ui/file_bar/file_bar_texts.h"

namespace zandiro {

std::tm currentLocalTime() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  // localtime_r fills this caller-owned struct instead of the shared static one that
  // std::localtime returns.
  localtime_r(&now, &local);
  return local;
}

FileBarController::FileBarController(FileBarServices services)
    : services(std::move(services)),
      wav(WavExportServices{
          .setStatus =
              [this](const std::string& text) { this->services.store.setLastAction(text); },
          // The save dialog opens after the render's status is shown.
          .offerDownload =
              [this, alive = std::weak_ptr<bool>(alive)](
                  std::shared_ptr<const TemporaryFile> rendered, const std::string& name) {
                this->services.loop.post([this, alive, rendered = std::move(rendered), name] {
                  // alive is checked when the posted task runs, not when it is posted, since the
                  // bar may be gone by then.
                  if (!alive.expired()) saveExport(rendered, name);
                });
              },
          // The render's answer also ends the busy state the button shows.
          .toInterfaceThread =
              [this, alive = std::weak_ptr<bool>(alive)](std::function<void()> work) {
                this->services.loop.post([this, alive, work = std::move(work)] {
                  // work runs even after the controller is gone; only the change notice is
                  // skipped.
                  work();
                  if (!alive.expired()) changed();
                });
              },
      }) {
  // A caller that leaves downloadsFolder empty gets the desktop's Downloads lookup, so later calls
  // to downloadsFolder() need no check.
  if (!this->services.downloadsFolder) this->services.downloadsFolder = userDownloadsFolder;
}

FileBarController::~FileBarController() {
  // alive expires before the timers are cancelled, so any callback already queued finds it
  // expired.
  alive.reset();
  services.loop.cancel(resetTimer);
  services.loop.cancel(shareTimer);
}

void FileBarController::changed() {
  if (onChange) onChange();
}

void FileBarController::chooseImport() {
  if (!services.dialogs) return;
  services.dialogs->chooseMidiFile(
      services.downloadsFolder(),
      [this, alive = std::weak_ptr<bool>(alive)](std::optional<std::filesystem::path> file) {
        // A cancelled chooser gives no file and does nothing.
        if (!alive.expired() && file) importFile(*file);
      });
}

void FileBarController::importFile(const std::filesystem::path& path) {
  Store& store = services.store;
  const FileBytes read = readRegularFile(path.string(), kMaxMidiFileBytes);
  // A read failure becomes an ImportResult carrying an error, so applyImport reports read and
  // parse failures the same way.
  const ImportResult result =
      read.ok() ? importMidiFile(read.bytes, store.state().anchor, store.state().mood,
                                 store.state().userVoicings)
                : ImportResult{.progression = {}, .error = std::string(kUnreadableMidiFileMessage)};
  applyImport(store, result, path.filename().string());
}

void FileBarController::exportMidi() {
  ExportedFile file = exportMidiFile(services.store.state(), services.localTime());
  saveExport(std::move(file.bytes), file.name);
}

void FileBarController::exportWav() {
  if (wav.isBusy()) return;
  // Without a device the engine's rate is a guess; any rate renders correctly.
  const double rate = services.sampleRate();
  wav.exportWavFile(exportInputsOf(services.store.state()),
                    static_cast<int>(rate > 0 ? rate : 44100), services.localTime());
  // Notifies at once, so the bar shows the busy label while the render runs.
  changed();
}

std::optional<std::filesystem::path> FileBarController::midiFileForDragging() {
  if (!canDragMidiOut()) return std::nullopt;
  const ExportedFile file = exportMidiFile(services.store.state(), services.localTime());
  std::filesystem::path written;
  // The folder is created on the first write. Each drag rewrites the file of the same export name
  // left by the previous drag.
  const std::string failure = services.dragOut.folder->write(file.name, file.bytes, written);
  if (!failure.empty()) {
    services.store.setLastAction(std::string(kSaveFailedStatus) + file.name + ": " + failure);
    return std::nullopt;
  }
  return written;
}

bool FileBarController::isDraggedOutFile(const std::filesystem::path& path) const {
  // Before the first drag the folder path is empty, and an empty path must not match a bare file
  // name whose parent is also empty.
  if (!canDragMidiOut() || services.dragOut.folder->path().empty()) return false;
  return path.parent_path() == services.dragOut.folder->path();
}

void FileBarController::dragMidiOut(juce::Component& source) {
  if (const auto file = midiFileForDragging()) services.dragOut.start(*file, source);
}

void FileBarController::saveExport(ExportData data, const std::string& name) {
  if (!services.dialogs) return;
  services.dialogs->chooseSaveTarget(
      services.downloadsFolder() / name,
      [this, alive = std::weak_ptr<bool>(alive), data = std::move(data),
       name](std::optional<std::filesystem::path> target) {
        // A cancelled dialog writes nothing and says nothing.
        if (alive.expired() || !target) return;
        const std::string written = target->filename().string();
        // A MIDI export is written from bytes in memory and a WAV render from its temporary file's
        // path. The captured shared_ptr keeps that TemporaryFile object alive until the dialog
        // answers.
        const FileContent content =
            std::holds_alternative<std::vector<uint8_t>>(data)
                ? FileContent(std::span<const uint8_t>(std::get<std::vector<uint8_t>>(data)))
                : FileContent(std::get<std::shared_ptr<const TemporaryFile>>(data)->path());
        const std::string failure = writeFileReplacing(*target, content);
        if (!failure.empty())
          services.store.setLastAction(std::string(kSaveFailedStatus) +
                                       (written.empty() ? name : written) + ": " + failure);
        else
          services.store.setLastAction(std::string(kSavedStatus) + written);
      });
}

std::string FileBarController::shareLink() const {
  const WorkbenchState& state = services.store.state();
  return buildShareLink(state.progression, state.mood, state.anchor, state.bpm, state.locked,
                        state.arpMode, state.voicing, state.userVoicings.presets(),
                        services.pageAddress);
}

void FileBarController::share() {
  const std::string link = shareLink();
  // An overlong link is refused before the clipboard is touched.
  if (link.size() > kLongestShareLink) {
    services.store.setLastAction(std::string(kLinkTooLargeStatus));
    return;
  }
  if (!services.clipboard) {
    services.store.setLastAction(std::string(kCopyBlockedStatus));
    return;
  }
  services.clipboard->writeText(link, [this, alive = std::weak_ptr<bool>(alive)](bool written) {
    if (alive.expired()) return;
    // The clipboard answers later, and the check mark appears only after a write it reports as
    // done.
    if (written)
      confirmShare();
    else
      services.store.setLastAction(std::string(kCopyBlockedStatus));
  });
}

void FileBarController::confirmShare() {
  // Cancelling the earlier timer makes repeated shares restart the full period, so an old timer
  // cannot clear the mark early.
  services.loop.cancel(shareTimer);
  shareConfirmed = true;
  shareTimer = services.loop.callAfter(kShareConfirmedSeconds, [this] {
    // The id is zeroed because the timer has fired, so a later cancel does not name a timer that
    // no longer exists.
    shareTimer = 0;
    shareConfirmed = false;
    changed();
  });
  changed();
}

void FileBarController::paste() {
  if (!services.clipboard) {
    services.store.setLastAction(std::string(kClipboardUnreadableStatus));
    return;
  }
  services.clipboard->readText(
      [this, alive = std::weak_ptr<bool>(alive)](std::optional<std::string> text) {
        if (alive.expired()) return;
        if (!text) {
          services.store.setLastAction(std::string(kClipboardUnreadableStatus));
          return;
        }
        // Text that is not a share link leaves the store unchanged and only reports.
        if (auto link = decodePastedLink(*text))
          loadSharedSession(services.store, *link);
        else
          services.store.setLastAction(std::string(kNotALinkStatus));
      });
}

void FileBarController::pressReset() {
  // Every press cancels the pending disarm timer, so the timer cannot fire after a confirming
  // press.
  services.loop.cancel(resetTimer);
  resetTimer = 0;
  // A press while armed disarms, shows the change, then resets the store. Any other press arms and
  // schedules the disarm after kResetArmedSeconds.
  if (resetArmed) {
    resetArmed = false;
    changed();
    services.store.resetState();
    return;
  }
  resetArmed = true;
  resetTimer = services.loop.callAfter(kResetArmedSeconds, [this] {
    resetTimer = 0;
    resetArmed = false;
    changed();
  });
  changed();
}

}  // namespace zandiro
