#pragma once

#include <cstdint>
#include <ctime>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "io/export_inputs.h"
#include "io/temporary_file.h"

namespace zandiro {

inline constexpr std::string_view kWavEmptyStatus = "Cannot export WAV: Progression is empty";
inline constexpr std::string_view kWavRenderingStatus = "Rendering progression as WAV...";
inline constexpr std::string_view kWavExportedStatus = "Exported progression as WAV";
inline constexpr std::string_view kWavFailedMessage = "Could not export WAV";
// A WAV file counts its size in 32 bits; a longer render would wrap it.
inline constexpr std::string_view kWavTooLongStatus =
    "Cannot export WAV: Progression is too long for a WAV file (over 4 GiB)";

// Renders the range (see renderProgression) into a 16-bit stereo WAV file at
// `path`, a block at a time. Empty on success, else why the file is not whole.
std::string renderWavFile(const ExportInputs& inputs, int sampleRate,
                          const std::filesystem::path& path);

// Whether the WAV file of the range at `sampleRate` would pass the format's 4 GiB.
bool wavWouldBeTooLong(const ExportInputs& inputs, int sampleRate);

// What a WAV export reaches outside itself.
struct WavExportServices {
  // The status line (setLastAction).
  std::function<void(const std::string&)> setStatus;
  // Hands the finished file to the platform to be saved under the suggested
  // name; the temporary file lives while the platform holds on to it.
  std::function<void(std::shared_ptr<const TemporaryFile> rendered, const std::string& name)>
      offerDownload;
  // Runs work on the interface thread (InterfaceLoop::post, say).
  std::function<void(std::function<void()>)> toInterfaceThread;
};

// The "WAV" export: renders the progression offline on a worker thread, so the
// interface never waits, then offers the file and reports on the status line.
class WavExporter {
 public:
  explicit WavExporter(WavExportServices services);
  // Waits for a render still running.
  ~WavExporter();
  WavExporter(const WavExporter&) = delete;
  WavExporter& operator=(const WavExporter&) = delete;

  // Interface thread. Returns at once; does nothing while an export is busy.
  // `localTime` dates the file name. A range whose file would pass 4 GiB is
  // refused before anything is rendered.
  void exportWavFile(ExportInputs inputs, int sampleRate, std::tm localTime);

  // The "WAV" button shows "..." and is disabled while this is true.
  bool isBusy() const { return busy; }

  // Blocks until the render is done; its outcome still arrives through
  // toInterfaceThread. For the command line and tests.
  void waitForRender();

 private:
  struct Outcome {
    std::shared_ptr<const TemporaryFile> file;
    std::string name;
    std::string error;
    bool failed = false;
  };
  void finish(Outcome outcome);

  WavExportServices services;
  bool busy = false;
  std::thread worker;
  std::shared_ptr<bool> alive = std::make_shared<bool>(true);
};

}  // namespace zandiro
