#pragma once

#include <ctime>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "audio/wav_export.h"
#include "io/temporary_file.h"
#include "loop/interface_loop.h"
#include "state/share_link.h"
#include "state/store.h"
#include "state/system_clipboard.h"
#include "ui/file_bar/file_dialogs.h"
#include "ui/file_bar/midi_drag_out.h"

namespace zandiro {

std::tm currentLocalTime();

// What the file and sharing bar reaches outside the store.
struct FileBarServices {
  Store& store;
  InterfaceLoop& loop;  // the reset and check-mark timers, the WAV render's answer
  std::shared_ptr<SystemClipboard> clipboard;  // none: copying and reading fail
  std::shared_ptr<FileDialogs> dialogs;
  std::function<double()> sampleRate = [] { return 44100.0; };
  std::function<std::tm()> localTime = currentLocalTime;
  std::function<std::filesystem::path()> downloadsFolder = nullptr;  // none: the user's Downloads
  // The address before "#" in the links Share makes.
  std::string pageAddress = std::string(kDefaultPageAddress);
  // How a drag on the MIDI button leaves the window; unset: it does not.
  MidiDragOut dragOut = {};
};

// What the bar's buttons do, and the bar's own transient state: the armed
// Reset, the share check mark and the WAV render. Every outcome goes to the
// status line through the store; nothing but an import, a pasted link and
// a reset changes the progression.
class FileBarController {
 public:
  explicit FileBarController(FileBarServices services);
  // Cancels the pending timers; answers still to come find the bar gone.
  ~FileBarController();
  FileBarController(const FileBarController&) = delete;
  FileBarController& operator=(const FileBarController&) = delete;

  // Import: the chooser, then the file.
  void chooseImport();
  void importFile(const std::filesystem::path& path);

  // Export: the file is offered in a save dialog under its suggested name.
  void exportMidi();
  void exportWav();
  // Whether a drag on the MIDI button carries the progression out.
  bool canDragMidiOut() const { return services.dragOut.isSet(); }
  // A drag of the MIDI button out of the window: the file Export MIDI saves,
  // written under its export name in the drag-out folder, goes out in the
  // drag from `source`. Nothing without a drag-out.
  void dragMidiOut(juce::Component& source);
  // That file, written afresh; none without a drag-out or when the write
  // failed, which the status line reports as a failed save.
  std::optional<std::filesystem::path> midiFileForDragging();
  // Whether `path` is a file this bar's drags wrote: one dropped back on the
  // window is a drag called off, not an import.
  bool isDraggedOutFile(const std::filesystem::path& path) const;

  void share();
  void paste();
  // First press arms for 3 s; a press while armed resets.
  void pressReset();

  bool isResetArmed() const { return resetArmed; }
  bool isShareConfirmed() const { return shareConfirmed; }
  bool isRenderingWav() const { return wav.isBusy(); }
  WavExporter& wavExporter() { return wav; }

  // After any change of the three states above.
  std::function<void()> onChange;

 private:
  void changed();
  // What an export saves: the bytes of a MIDI file, or a WAV render waiting
  // in its temporary file.
  using ExportData = std::variant<std::vector<uint8_t>, std::shared_ptr<const TemporaryFile>>;
  void saveExport(ExportData data, const std::string& name);
  void confirmShare();
  std::string shareLink() const;

  FileBarServices services;
  std::shared_ptr<bool> alive = std::make_shared<bool>(true);
  bool resetArmed = false;
  InterfaceLoop::TimerId resetTimer = 0;
  bool shareConfirmed = false;
  InterfaceLoop::TimerId shareTimer = 0;
  WavExporter wav;
};

}  // namespace zandiro
