/*
 * Encodes a whole buffer in memory. It counts the frames that every channel has, writes the header
 * for that many frames, then appends the interleaved samples through the shared format code.
 */
#include "io/wav_encoder.h"

#include <algorithm>

#include "io/wav_format.h"

namespace zandiro {

namespace {

size_t frameCount(const SampleBuffer& buffer) {
  // With no channels there are no frames. Otherwise the shortest channel decides: channels of 100
  // and 80 samples give 80 frames, so a stereo file gets 320 sample bytes.
  if (buffer.channels.empty()) return 0;
  size_t frames = buffer.channels.front().size();
  for (const auto& channel : buffer.channels) frames = std::min(frames, channel.size());
  return frames;
}

}  // namespace

std::vector<std::uint8_t> encodeWav(const SampleBuffer& buffer) {
  const int channelCount = static_cast<int>(buffer.channels.size());
  const auto frames = static_cast<std::int64_t>(frameCount(buffer));
  std::vector<std::uint8_t> wav =
      wavHeader(buffer.sampleRate, channelCount,
                static_cast<std::uint32_t>(wavDataBytes(frames, channelCount)));
  // appendPcm16 takes one raw pointer per channel, so the pointers are gathered from the vectors;
  // each holds at least `frames` samples.
  std::vector<const float*> channels;
  for (const auto& channel : buffer.channels) channels.push_back(channel.data());
  appendPcm16(wav, channels.data(), channelCount, frames);
  return wav;
}

}  // namespace zandiro
