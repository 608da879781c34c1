#pragma once

#include <cstdint>
#include <vector>

namespace zandiro {

// The 16-bit PCM WAV layout shared by the in-memory encoder and the file
// writer: a 44-byte header, then the samples, channels interleaved.
inline constexpr int kWavHeaderBytes = 44;
inline constexpr int kWavBytesPerSample = 2;
// The RIFF size field counts 36 header bytes plus the samples in 32 bits:
// more sample bytes than this would wrap it.
inline constexpr std::uint64_t kMaxWavDataBytes = 0xFFFFFFFFull - 36;

// The sample bytes of `frames` frames of `channels` channels.
inline std::uint64_t wavDataBytes(std::int64_t frames, int channels) {
  return static_cast<std::uint64_t>(frames < 0 ? 0 : frames) *
         static_cast<std::uint64_t>(channels) * kWavBytesPerSample;
}

// The header of a file of `dataBytes` sample bytes (at most kMaxWavDataBytes).
std::vector<std::uint8_t> wavHeader(int sampleRate, int channels, std::uint32_t dataBytes);

// A sample (-1..1) as a 16-bit PCM value: clamped, scaled asymmetrically so
// that -1 and 1 both reach full scale, and truncated towards zero. A sample
// that is not a number is silence.
std::int16_t pcm16(float sample);

// Appends `frames` frames of the channels, interleaved, as little-endian PCM.
void appendPcm16(std::vector<std::uint8_t>& out, const float* const* channels, int channelCount,
                 std::int64_t frames);

}  // namespace zandiro
