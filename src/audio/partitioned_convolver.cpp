#include "audio/partitioned_convolver.h"

#include "audio/vector_clones.h"

#include <algorithm>
#include <bit>
#include <cassert>

namespace zandiro {

namespace {

constexpr int kLongestHeadBlock = 256;
// The tail's blocks are this many head blocks long.
constexpr int kTailBlocksPerHeadBlock = 16;

// acc += x * h for packed spectra (bin 0 holds the real DC and Nyquist values).
ZANDIRO_VECTOR_CLONES
void multiplyAccumulate(const float* __restrict xRe, const float* __restrict xIm,
                        const float* __restrict hRe, const float* __restrict hIm,
                        float* __restrict accRe, float* __restrict accIm, int bins) {
  const float dc = accRe[0] + xRe[0] * hRe[0];
  const float nyquist = accIm[0] + xIm[0] * hIm[0];
  for (int k = 0; k < bins; ++k) {
    accRe[k] += xRe[k] * hRe[k] - xIm[k] * hIm[k];
    accIm[k] += xRe[k] * hIm[k] + xIm[k] * hRe[k];
  }
  accRe[0] = dc;
  accIm[0] = nyquist;
}

}  // namespace

ConvolutionStage::ConvolutionStage(int blockSize, std::span<const float> left,
                                   std::span<const float> right, int from, int to)
    : block(blockSize),
      partitions(std::max(1, (to - blockSize + blockSize - 1) / blockSize)),
      fft(2 * blockSize),
      historyRe(static_cast<size_t>(partitions) * blockSize),
      historyIm(static_cast<size_t>(partitions) * blockSize),
      window(2 * blockSize),
      sumRe(blockSize),
      sumIm(blockSize),
      time(2 * blockSize) {
  assert(from >= blockSize && to > from);
  const std::span<const float> impulse[2] = {left, right};
  // The inverse transform comes back scaled by the bin count; undo it here once.
  const float scale = 1.0f / static_cast<float>(fft.bins());
  std::vector<float> slice(2 * blockSize);
  for (int channel = 0; channel < 2; ++channel) {
    output[channel].assign(blockSize, 0);
    filterRe[channel].resize(historyRe.size());
    filterIm[channel].resize(historyIm.size());
    for (int p = 0; p < partitions; ++p) {
      std::fill(slice.begin(), slice.end(), 0.0f);
      for (int k = 0; k < blockSize; ++k) {
        // Partition p, position k stands for impulse sample m = p * block + k + block.
        const int m = p * blockSize + k + blockSize;
        if (m >= from && m < to && m < static_cast<int>(impulse[channel].size()))
          slice[k] = impulse[channel][m] * scale;
      }
      fft.forward(slice.data(), &filterRe[channel][p * blockSize], &filterIm[channel][p * blockSize]);
    }
  }
}

void ConvolutionStage::process(const float* in, float* left, float* right, int count) {
  int done = 0;
  while (done < count) {
    const int take = std::min(count - done, block - filled);
    std::copy(in + done, in + done + take, window.begin() + block + filled);
    const float* heardLeft = output[0].data() + filled;
    const float* heardRight = output[1].data() + filled;
    for (int i = 0; i < take; ++i) {
      left[done + i] += heardLeft[i];
      right[done + i] += heardRight[i];
    }
    filled += take;
    done += take;
    if (filled == block) {
      convolveBlock();
      filled = 0;
    }
  }
}

void ConvolutionStage::convolveBlock() {
  fft.forward(window.data(), &historyRe[newest * block], &historyIm[newest * block]);
  for (int channel = 0; channel < 2; ++channel) {
    std::fill(sumRe.begin(), sumRe.end(), 0.0f);
    std::fill(sumIm.begin(), sumIm.end(), 0.0f);
    for (int p = 0; p < partitions; ++p) {
      const int slot = (newest - p + partitions) % partitions;
      multiplyAccumulate(&historyRe[slot * block], &historyIm[slot * block],
                         &filterRe[channel][p * block], &filterIm[channel][p * block],
                         sumRe.data(), sumIm.data(), block);
    }
    fft.inverse(sumRe.data(), sumIm.data(), time.data());
    // Overlap-save: only the second half of the window is free of wrap-around.
    std::copy(time.begin() + block, time.end(), output[channel].begin());
  }
  std::copy(window.begin() + block, window.end(), window.begin());
  newest = (newest + 1) % partitions;
}

PartitionedConvolver::PartitionedConvolver(std::span<const float> left,
                                           std::span<const float> right, int silentLead)
    : headBlock(static_cast<int>(
          std::bit_floor(static_cast<unsigned>(std::clamp(silentLead, 2, kLongestHeadBlock))))) {
  const int length = static_cast<int>(std::max(left.size(), right.size()));
  const int tailBlock = headBlock * kTailBlocksPerHeadBlock;
  if (length > headBlock)
    stages.push_back(std::make_unique<ConvolutionStage>(headBlock, left, right, headBlock,
                                                        std::min(length, tailBlock)));
  if (length > tailBlock)
    stages.push_back(
        std::make_unique<ConvolutionStage>(tailBlock, left, right, tailBlock, length));
}

void PartitionedConvolver::process(const float* in, float* left, float* right, int count) {
  std::fill(left, left + count, 0.0f);
  std::fill(right, right + count, 0.0f);
  for (auto& stage : stages) stage->process(in, left, right, count);
}

}  // namespace zandiro
