#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace zandiro {

inline constexpr std::string_view kWavMimeType = "audio/wav";

// Rendered audio: one list of samples (-1..1) per channel, all of one length.
struct SampleBuffer {
  int sampleRate = 44100;
  std::vector<std::vector<float>> channels;
};

// A 16-bit PCM WAV file of the buffer, channels interleaved. Channels of unequal
// length are cut to the shortest.
std::vector<std::uint8_t> encodeWav(const SampleBuffer& buffer);

}  // namespace zandiro
