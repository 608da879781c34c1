#pragma once

#include <cstdint>
#include <ctime>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "io/export_inputs.h"

namespace zandiro {

inline constexpr std::string_view kWavEmptyStatus = "Cannot export WAV: Progression is empty";
inline constexpr std::string_view kWavRenderingStatus = "Rendering progression as WAV...";
inline constexpr std::string_view kWavExportedStatus = "Exported progression as WAV";
inline constexpr std::string_view kWavFailedMessage = "Could not export WAV";

// What a WAV export reaches outside itself.
struct WavExportServices {
  // The status line (setLastAction).
  std::function<void(const std::string&)> setStatus;
  // Hands the finished file to the platform to be saved under the suggested name.
  std::function<void(std::vector<std::uint8_t> bytes, const std::string& name)> offerDownload;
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
  // `localTime` dates the file name.
  void exportWavFile(ExportInputs inputs, int sampleRate, std::tm localTime);

  // The "WAV" button shows "..." and is disabled while this is true.
  bool isBusy() const { return busy; }

  // Blocks until the render is done; its outcome still arrives through
  // toInterfaceThread. For the command line and tests.
  void waitForRender();

 private:
  struct Outcome {
    std::vector<std::uint8_t> bytes;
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
