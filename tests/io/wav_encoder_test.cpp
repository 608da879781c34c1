/*
 * Tests encodeWav by reading its output back. The output is a 44-byte RIFF/WAVE header for 16-bit
 * PCM, followed by interleaved little-endian samples. A SampleBuffer holds a sample rate and one
 * float vector per channel.
 */
#include "io/wav_encoder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace zandiro {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Builds the value from size bytes at offset, starting with the last byte, so the first byte ends
// up least significant; at() throws past the end.
std::uint32_t readLittleEndian(const Bytes& bytes, size_t offset, int size) {
  std::uint32_t value = 0;
  for (int k = size - 1; k >= 0; --k) value = (value << 8) | bytes.at(offset + k);
  return value;
}

std::string textAt(const Bytes& bytes, size_t offset) {
  return std::string(bytes.begin() + offset, bytes.begin() + offset + 4);
}

// The index counts interleaved values after the header, so in stereo index 1 is the second
// channel's first sample.
std::int16_t sampleAt(const Bytes& bytes, size_t index) {
  return static_cast<std::int16_t>(readLittleEndian(bytes, 44 + 2 * index, 2));
}

// Three stereo frames make 12 data bytes. The RIFF size is 36 + 12, the byte rate is 48000 × 2
// channels × 2 bytes, and the block align is 4.
TEST(WavEncoder, StereoHeaderFieldsAtTheirOffsets) {
  const SampleBuffer buffer{48000, {{0, 0, 0}, {0, 0, 0}}};
  const Bytes wav = encodeWav(buffer);
  ASSERT_EQ(wav.size(), 44u + 12u);
  EXPECT_EQ(textAt(wav, 0), "RIFF");
  EXPECT_EQ(readLittleEndian(wav, 4, 4), 36u + 12u);
  EXPECT_EQ(textAt(wav, 8), "WAVE");
  EXPECT_EQ(textAt(wav, 12), "fmt ");
  EXPECT_EQ(readLittleEndian(wav, 16, 4), 16u);
  EXPECT_EQ(readLittleEndian(wav, 20, 2), 1u);
  EXPECT_EQ(readLittleEndian(wav, 22, 2), 2u);
  EXPECT_EQ(readLittleEndian(wav, 24, 4), 48000u);
  EXPECT_EQ(readLittleEndian(wav, 28, 4), 48000u * 4);
  EXPECT_EQ(readLittleEndian(wav, 32, 2), 4u);
  EXPECT_EQ(readLittleEndian(wav, 34, 2), 16u);
  EXPECT_EQ(textAt(wav, 36), "data");
  EXPECT_EQ(readLittleEndian(wav, 40, 4), 12u);
}

// Values are clamped to [-1, 1], scaled by 32767 when positive and by 32768 when negative, then
// truncated toward zero. So 0.5 → 16383, -0.5 → -16384, 0.999 → 32734, -0.999 → -32735, 2.0 →
// 32767, ±1e-5 → 0, and NaN → 0.
TEST(WavEncoder, SamplesAreInterleavedClampedAndTruncated) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const SampleBuffer buffer{44100,
                            {{1.0f, -1.0f, 0.5f, -0.5f, 2.0f, -3.0f, 1e-5f, nan},
                             {0.0f, 0.25f, -0.25f, 0.999f, -0.999f, 0.0f, -1e-5f, 0.0f}}};
  const Bytes wav = encodeWav(buffer);
  const std::vector<std::int16_t> expected{32767, 0,      -32768, 8191, 16383, -8192, -16384, 32734,
                                           32767, -32735, -32768, 0,    0,     0,     0,      0};
  ASSERT_EQ(wav.size(), 44u + 2 * expected.size());
  for (size_t k = 0; k < expected.size(); ++k) EXPECT_EQ(sampleAt(wav, k), expected[k]) << k;
}

TEST(WavEncoder, MonoBufferIsWrittenWithOneChannel) {
  // With one channel the byte rate is 22050 × 2 and the block align is 2, and two samples fill 4
  // data bytes.
  const Bytes wav = encodeWav({22050, {{0.5f, -0.5f}}});
  EXPECT_EQ(readLittleEndian(wav, 22, 2), 1u);
  EXPECT_EQ(readLittleEndian(wav, 28, 4), 44100u);
  EXPECT_EQ(readLittleEndian(wav, 32, 2), 2u);
  EXPECT_EQ(readLittleEndian(wav, 40, 4), 4u);
  EXPECT_EQ(sampleAt(wav, 0), 16383);
  EXPECT_EQ(sampleAt(wav, 1), -16384);
}

// Only as many frames as the shortest channel holds are written: one stereo frame, so 4 data bytes
// and 48 bytes in all.
TEST(WavEncoder, UnevenChannelsAreCutToTheShortest) {
  const Bytes wav = encodeWav({44100, {{0.5f, 0.5f, 0.5f}, {-0.5f}}});
  EXPECT_EQ(readLittleEndian(wav, 40, 4), 4u);
  ASSERT_EQ(wav.size(), 48u);
  EXPECT_EQ(sampleAt(wav, 0), 16383);
  EXPECT_EQ(sampleAt(wav, 1), -16384);
}

}  // namespace
}  // namespace zandiro
