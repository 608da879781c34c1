/*
 * Renders an export range offline into a stereo WAV file, and runs that render on a worker thread
 * for the interface. renderWavFile streams each block from renderProgression straight into a
 * WavFileWriter, after refusing any range whose data would pass the WAV size limit. exportWavFile
 * checks the inputs on the interface thread, sets busy and starts a worker. The worker renders
 * into a temporary file and posts an Outcome back through toInterfaceThread, where finish reports
 * it and clears busy. The shared `alive` flag, held weakly by the worker, lets a late outcome be
 * dropped once the exporter is gone.
 */
#include "audio/wav_export.h"

#include <exception>
#include <utility>

#include "audio/offline_render.h"
#include "io/export_file_name.h"
#include "io/wav_file_writer.h"
#include "io/wav_format.h"

namespace zandiro {

namespace {

constexpr int kStereo = 2;

}  // namespace

// The byte count follows from the frame count alone, so the answer is known before anything is
// rendered.
bool wavWouldBeTooLong(const ExportInputs& inputs, int sampleRate) {
  return wavDataBytes(renderFrameCount(inputs, sampleRate), kStereo) > kMaxWavDataBytes;
}

std::string renderWavFile(const ExportInputs& inputs, int sampleRate,
                          const std::filesystem::path& path) {
  if (wavWouldBeTooLong(inputs, sampleRate)) return std::string(kWavTooLongStatus);
  // The writer gets the same frame count that the size check used.
  WavFileWriter writer(path, sampleRate, kStereo, renderFrameCount(inputs, sampleRate));
  // Each block arrives as separate left and right buffers, which are gathered into one channel
  // array for the writer.
  renderProgression(inputs, sampleRate, [&](const float* left, const float* right, int count) {
    const float* channels[kStereo] = {left, right};
    writer.write(channels, count);
  });
  return writer.finish();
}

WavExporter::WavExporter(WavExportServices services) : services(std::move(services)) {}

WavExporter::~WavExporter() { waitForRender(); }

void WavExporter::waitForRender() {
  if (worker.joinable()) worker.join();
}

void WavExporter::exportWavFile(ExportInputs inputs, int sampleRate, std::tm localTime) {
  if (busy) return;
  if (inputs.progression.empty()) {
    services.setStatus(std::string(kWavEmptyStatus));
    return;
  }
  if (wavWouldBeTooLong(inputs, sampleRate)) {
    services.setStatus(std::string(kWavTooLongStatus));
    return;
  }
  busy = true;
  services.setStatus(std::string(kWavRenderingStatus));
  // busy was false, so any earlier worker has already posted its outcome and this join returns
  // promptly. A joinable std::thread must be joined before it is assigned, or std::terminate is
  // called.
  waitForRender();
  worker = std::thread([this, inputs = std::move(inputs), sampleRate, localTime,
                        alive = std::weak_ptr<bool>(alive)] {
    Outcome outcome;
    try {
      // A null file means there is no temporary folder, and a fixed message takes the place of the
      // render's problem.
      std::shared_ptr<TemporaryFile> file = TemporaryFile::create(".wav");
      const std::string problem = file ? renderWavFile(inputs, sampleRate, file->path())
                                       : std::string("no temporary folder to render into");
      if (problem.empty()) {
        outcome.file = std::move(file);
        outcome.name = exportFileName(inputs, "wav", localTime);
        if (inputs.loopBracketsEnabled) outcome.name = loopExportFileName(outcome.name);
      } else {
        outcome.failed = true;
        outcome.error = problem;
      }
    } catch (const std::exception& error) {
      outcome.failed = true;
      outcome.error = error.what();
    }
    // The destructor waits for the worker but not for this posted task, so the task checks `alive`
    // before it touches `this`.
    services.toInterfaceThread([this, alive, outcome = std::move(outcome)]() mutable {
      if (!alive.expired()) finish(std::move(outcome));
    });
  });
}

void WavExporter::finish(Outcome outcome) {
  if (outcome.failed) {
    // An exception whose what() is empty still gets the generic message.
    services.setStatus("Error: " +
                       (outcome.error.empty() ? std::string(kWavFailedMessage) : outcome.error));
  } else {
    services.offerDownload(std::move(outcome.file), outcome.name);
    services.setStatus(std::string(kWavExportedStatus));
  }
  // busy drops only here, so isBusy stays true from the request until the interface thread has
  // reported the result.
  busy = false;
}

}  // namespace zandiro
