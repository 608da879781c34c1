/*
 * Builds the 16-bit PCM WAV bytes used by both the in-memory encoder and the file writer: a
 * 44-byte header of little-endian fields, then samples converted one by one and interleaved frame
 * by frame.
 */
#include "io/wav_format.h"

#include <algorithm>
#include <cmath>
#include <string_view>

namespace zandiro {

namespace {

using Bytes = std::vector<std::uint8_t>;

constexpr std::uint32_t kFormatChunkSize = 16;
constexpr std::uint16_t kPcmFormat = 1;
constexpr std::uint16_t kBitsPerSample = 16;
// Everything after the size field that precedes the samples.
constexpr std::uint32_t kHeaderBytesAfterRiffSize = 36;

// Writes the lowest byte first. A rate of 44100 (0xAC44) in 4 bytes gives 44 AC 00 00; with
// byteCount 2 only the low 16 bits are written.
void appendLittleEndian(Bytes& out, std::uint32_t value, int byteCount) {
  for (int k = 0; k < byteCount; ++k) out.push_back(static_cast<std::uint8_t>(value >> (8 * k)));
}

void appendText(Bytes& out, std::string_view text) {
  out.insert(out.end(), text.begin(), text.end());
}

}  // namespace

std::vector<std::uint8_t> wavHeader(int sampleRate, int channels, std::uint32_t dataBytes) {
  const auto rate = static_cast<std::uint32_t>(sampleRate);
  const auto channelCount = static_cast<std::uint32_t>(channels);
  Bytes header;
  header.reserve(kWavHeaderBytes);
  appendText(header, "RIFF");
  // The RIFF size counts the 36 header bytes after this field plus the samples: 400 sample bytes
  // give 436.
  appendLittleEndian(header, kHeaderBytesAfterRiffSize + dataBytes, 4);
  appendText(header, "WAVE");
  appendText(header, "fmt ");
  appendLittleEndian(header, kFormatChunkSize, 4);
  appendLittleEndian(header, kPcmFormat, 2);
  appendLittleEndian(header, channelCount, 2);
  appendLittleEndian(header, rate, 4);
  // At 44100 Hz in stereo this is 44100 * 2 * 2 = 176400 bytes per second, and each frame takes 4
  // bytes.
  appendLittleEndian(header, rate * channelCount * kWavBytesPerSample, 4);  // bytes per second
  appendLittleEndian(header, channelCount * kWavBytesPerSample, 2);         // bytes per frame
  appendLittleEndian(header, kBitsPerSample, 2);
  appendText(header, "data");
  appendLittleEndian(header, dataBytes, 4);
  return header;
}

std::int16_t pcm16(float sample) {
  if (std::isnan(sample)) return 0;
  const double s = std::clamp<double>(sample, -1, 1);
  // -1 maps to -32768 and 1 to 32767. 0.5 gives 16383.5, which is truncated to 16383; -0.5 gives
  // -16384; 2.0 is first clamped to 1.
  return static_cast<std::int16_t>(s < 0 ? s * 32768 : s * 32767);
}

void appendPcm16(std::vector<std::uint8_t>& out, const float* const* channels, int channelCount,
                 std::int64_t frames) {
  const size_t at = out.size();
  // The buffer grows once, and the samples are then written through a raw pointer. Each channel
  // pointer must hold at least `frames` samples.
  out.resize(at + wavDataBytes(frames, channelCount));
  std::uint8_t* write = out.data() + at;
  for (std::int64_t frame = 0; frame < frames; ++frame)
    for (int c = 0; c < channelCount; ++c) {
      // The cast to unsigned keeps the two's complement bits, so -1 is written as FF FF, low byte
      // first.
      const auto value = static_cast<std::uint16_t>(pcm16(channels[c][frame]));
      *write++ = static_cast<std::uint8_t>(value);
      *write++ = static_cast<std::uint8_t>(value >> 8);
    }
}

}  // namespace zandiro
