#include "audio/wav_export.h"

#include <exception>
#include <utility>

#include "audio/offline_render.h"
#include "io/export_file_name.h"
#include "io/wav_encoder.h"

namespace zandiro {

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
  busy = true;
  services.setStatus(std::string(kWavRenderingStatus));
  waitForRender();
  worker = std::thread([this, inputs = std::move(inputs), sampleRate, localTime,
                        alive = std::weak_ptr<bool>(alive)] {
    Outcome outcome;
    try {
      const SampleBuffer buffer = renderProgressionAudio(inputs, sampleRate);
      if (buffer.channels.empty() || buffer.channels.front().empty()) {
        outcome.failed = true;
      } else {
        outcome.bytes = encodeWav(buffer);
        outcome.name = exportFileName(inputs, "wav", localTime);
        if (inputs.loopBracketsEnabled) outcome.name = loopExportFileName(outcome.name);
      }
    } catch (const std::exception& error) {
      outcome.failed = true;
      outcome.error = error.what();
    }
    services.toInterfaceThread([this, alive, outcome = std::move(outcome)]() mutable {
      if (!alive.expired()) finish(std::move(outcome));
    });
  });
}

void WavExporter::finish(Outcome outcome) {
  if (outcome.failed) {
    services.setStatus("Error: " +
                       (outcome.error.empty() ? std::string(kWavFailedMessage) : outcome.error));
  } else {
    services.offerDownload(std::move(outcome.bytes), outcome.name);
    services.setStatus(std::string(kWavExportedStatus));
  }
  busy = false;
}

}  // namespace zandiro
