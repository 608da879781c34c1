#include "io/wav_encoder.h"

#include <algorithm>
#include <cmath>
#include <string_view>

namespace zandiro {

namespace {

using Bytes = std::vector<std::uint8_t>;

constexpr int kBytesPerSample = 2;
constexpr std::uint32_t kFormatChunkSize = 16;
constexpr std::uint16_t kPcmFormat = 1;
constexpr std::uint16_t kBitsPerSample = 16;
// Everything after the size field that precedes the samples.
constexpr std::uint32_t kHeaderBytesAfterRiffSize = 36;

void appendLittleEndian(Bytes& out, std::uint32_t value, int byteCount) {
  for (int k = 0; k < byteCount; ++k) out.push_back(static_cast<std::uint8_t>(value >> (8 * k)));
}

void appendText(Bytes& out, std::string_view text) {
  out.insert(out.end(), text.begin(), text.end());
}

// Clamped, scaled asymmetrically so that -1 and 1 both reach full scale, and
// truncated towards zero. A sample that is not a number is silence.
std::int16_t pcm16(float sample) {
  if (std::isnan(sample)) return 0;
  const double s = std::clamp<double>(sample, -1, 1);
  return static_cast<std::int16_t>(s < 0 ? s * 32768 : s * 32767);
}

size_t frameCount(const SampleBuffer& buffer) {
  if (buffer.channels.empty()) return 0;
  size_t frames = buffer.channels.front().size();
  for (const auto& channel : buffer.channels) frames = std::min(frames, channel.size());
  return frames;
}

}  // namespace

std::vector<std::uint8_t> encodeWav(const SampleBuffer& buffer) {
  const auto channels = static_cast<std::uint32_t>(buffer.channels.size());
  const size_t frames = frameCount(buffer);
  const auto sampleRate = static_cast<std::uint32_t>(buffer.sampleRate);
  const auto dataSize = static_cast<std::uint32_t>(frames * channels * kBytesPerSample);

  Bytes wav;
  wav.reserve(44 + dataSize);
  appendText(wav, "RIFF");
  appendLittleEndian(wav, kHeaderBytesAfterRiffSize + dataSize, 4);
  appendText(wav, "WAVE");
  appendText(wav, "fmt ");
  appendLittleEndian(wav, kFormatChunkSize, 4);
  appendLittleEndian(wav, kPcmFormat, 2);
  appendLittleEndian(wav, channels, 2);
  appendLittleEndian(wav, sampleRate, 4);
  appendLittleEndian(wav, sampleRate * channels * kBytesPerSample, 4);  // bytes per second
  appendLittleEndian(wav, channels * kBytesPerSample, 2);               // bytes per frame
  appendLittleEndian(wav, kBitsPerSample, 2);
  appendText(wav, "data");
  appendLittleEndian(wav, dataSize, 4);
  for (size_t frame = 0; frame < frames; ++frame)
    for (const auto& channel : buffer.channels)
      appendLittleEndian(wav, static_cast<std::uint16_t>(pcm16(channel[frame])), 2);
  return wav;
}

}  // namespace zandiro
