#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace zandiro {

// Writes a 16-bit PCM WAV file block by block, so a render of any length
// needs no more memory than one block. The length is given up front: the
// header is written first and complete, and blocks are converted into one
// reused buffer and written whole.
class WavFileWriter {
 public:
  // Creates (or truncates) `path` for `frames` frames; the caller checks the
  // length against kMaxWavDataBytes first.
  WavFileWriter(const std::filesystem::path& path, int sampleRate, int channels,
                std::int64_t frames);
  ~WavFileWriter();
  WavFileWriter(const WavFileWriter&) = delete;
  WavFileWriter& operator=(const WavFileWriter&) = delete;

  // The next `count` frames, one pointer per channel. Frames past the length
  // given are not written.
  void write(const float* const* channels, int count);

  // Flushes to disk and closes. Empty when the whole file was written, else
  // the system's reason (or that fewer frames came than announced).
  std::string finish();

 private:
  void fail(const std::string& reason);

  std::FILE* file = nullptr;
  int channelCount;
  std::int64_t framesLeft;
  std::vector<std::uint8_t> block;
  std::string problem;
};

}  // namespace zandiro
