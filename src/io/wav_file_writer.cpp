/*
 * Streams a WAV file to disk. The constructor writes the header for the announced length, each
 * write converts one block into the reused buffer and appends it, and finish flushes, syncs and
 * closes. The first failure is kept in problem; after it, writes are skipped and finish returns
 * it.
 */
#include "io/wav_file_writer.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "io/wav_format.h"

namespace zandiro {

WavFileWriter::WavFileWriter(const std::filesystem::path& path, int sampleRate, int channels,
                             std::int64_t frames)
    : channelCount(channels), framesLeft(frames) {
  file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) {
    // A failed open leaves file null, so every write is skipped and finish reports this reason.
    fail(std::strerror(errno));
    return;
  }
  // The length in the header is capped at kMaxWavDataBytes, so its 32-bit size fields cannot wrap.
  const std::uint64_t dataBytes = std::min(wavDataBytes(frames, channels), kMaxWavDataBytes);
  block = wavHeader(sampleRate, channels, static_cast<std::uint32_t>(dataBytes));
  if (std::fwrite(block.data(), 1, block.size(), file) != block.size()) fail(std::strerror(errno));
}

WavFileWriter::~WavFileWriter() {
  if (file != nullptr) std::fclose(file);
}

void WavFileWriter::fail(const std::string& reason) {
  // Only the first reason is kept, so a later close error cannot hide the original one; an empty
  // reason becomes a generic text.
  if (problem.empty()) problem = reason.empty() ? "write failed" : reason;
}

void WavFileWriter::write(const float* const* channels, int count) {
  if (file == nullptr || !problem.empty()) return;
  // Frames past the announced length are dropped, so the file never holds more samples than its
  // header says. A count of zero or less writes nothing.
  const std::int64_t frames = std::min<std::int64_t>(count, framesLeft);
  if (frames <= 0) return;
  block.clear();
  appendPcm16(block, channels, channelCount, frames);
  if (std::fwrite(block.data(), 1, block.size(), file) != block.size()) fail(std::strerror(errno));
  framesLeft -= frames;
}

std::string WavFileWriter::finish() {
  if (file == nullptr) return problem.empty() ? "not open" : problem;
  if (framesLeft > 0) fail("the render ended early");
  // fsync after fflush puts the bytes on the disk, not only in the system's cache, before the file
  // is closed.
  if (std::fflush(file) != 0 || ::fsync(fileno(file)) != 0) fail(std::strerror(errno));
  if (std::fclose(file) != 0) fail(std::strerror(errno));
  // Clearing file keeps the destructor from closing it twice. A second finish then returns the
  // kept problem, or "not open" if there was none.
  file = nullptr;
  return problem;
}

}  // namespace zandiro
