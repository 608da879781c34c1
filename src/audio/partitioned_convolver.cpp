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

// The spectra of one partition: an input window and the impulse slices of
// both channels, and the two sums they add to. Packed: bin 0 holds the real
// DC and Nyquist values.
struct PartitionProduct {
  const float* xRe;
  const float* xIm;
  const float* leftRe;
  const float* leftIm;
  const float* rightRe;
  const float* rightIm;
  float* sumLeftRe;
  float* sumLeftIm;
  float* sumRightRe;
  float* sumRightIm;
};

// sum = x * h (or sum += x * h) for both channels in one pass over x.
template <bool kAccumulate>
ZANDIRO_VECTOR_CLONES void multiplySpectra(const PartitionProduct& p, int bins) {
  const float* __restrict xRe = p.xRe;
  const float* __restrict xIm = p.xIm;
  const float* __restrict lRe = p.leftRe;
  const float* __restrict lIm = p.leftIm;
  const float* __restrict rRe = p.rightRe;
  const float* __restrict rIm = p.rightIm;
  float* __restrict sumLRe = p.sumLeftRe;
  float* __restrict sumLIm = p.sumLeftIm;
  float* __restrict sumRRe = p.sumRightRe;
  float* __restrict sumRIm = p.sumRightIm;
  // Bin 0 multiplies its two real values apart; the loop gets it wrong and
  // it is put right after.
  const float dcLeft = (kAccumulate ? sumLRe[0] : 0) + xRe[0] * lRe[0];
  const float nyquistLeft = (kAccumulate ? sumLIm[0] : 0) + xIm[0] * lIm[0];
  const float dcRight = (kAccumulate ? sumRRe[0] : 0) + xRe[0] * rRe[0];
  const float nyquistRight = (kAccumulate ? sumRIm[0] : 0) + xIm[0] * rIm[0];
#pragma GCC ivdep
  for (int k = 0; k < bins; ++k) {
    const float leftRe = xRe[k] * lRe[k] - xIm[k] * lIm[k];
    const float leftIm = xRe[k] * lIm[k] + xIm[k] * lRe[k];
    const float rightRe = xRe[k] * rRe[k] - xIm[k] * rIm[k];
    const float rightIm = xRe[k] * rIm[k] + xIm[k] * rRe[k];
    sumLRe[k] = kAccumulate ? sumLRe[k] + leftRe : leftRe;
    sumLIm[k] = kAccumulate ? sumLIm[k] + leftIm : leftIm;
    sumRRe[k] = kAccumulate ? sumRRe[k] + rightRe : rightRe;
    sumRIm[k] = kAccumulate ? sumRIm[k] + rightIm : rightIm;
  }
  sumLRe[0] = dcLeft;
  sumLIm[0] = nyquistLeft;
  sumRRe[0] = dcRight;
  sumRIm[0] = nyquistRight;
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
      time(2 * blockSize) {
  assert(from >= blockSize && to > from);
  const std::span<const float> impulse[2] = {left, right};
  // The inverse transform comes back scaled by the bin count; undo it here once.
  const float scale = 1.0f / static_cast<float>(fft.bins());
  std::vector<float> slice(2 * blockSize);
  for (int channel = 0; channel < 2; ++channel) {
    output[channel].assign(blockSize, 0);
    sumRe[channel].resize(blockSize);
    sumIm[channel].resize(blockSize);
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
      fft.forward(slice.data(), &filterRe[channel][p * blockSize],
                  &filterIm[channel][p * blockSize]);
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
    } else {
      // The older partitions are worked off while the block fills, so that a
      // long block does not land its whole cost on one device callback.
      addOlderPartitions((partitions - 1) * filled / block);
    }
  }
}

// Partition p multiplies the input window of p blocks ago, whose spectrum is
// `p` slots before the one the next window goes to.
void ConvolutionStage::addPartition(int p) {
  const int slot = (newest - p + partitions) % partitions;
  const PartitionProduct product{&historyRe[slot * block], &historyIm[slot * block],
                                 &filterRe[0][p * block],  &filterIm[0][p * block],
                                 &filterRe[1][p * block],  &filterIm[1][p * block],
                                 sumRe[0].data(),          sumIm[0].data(),
                                 sumRe[1].data(),          sumIm[1].data()};
  if (startsSum)
    multiplySpectra<false>(product, block);
  else
    multiplySpectra<true>(product, block);
  startsSum = false;
}

void ConvolutionStage::addOlderPartitions(int upTo) {
  for (; olderAdded < upTo; ++olderAdded) addPartition(olderAdded + 1);
}

void ConvolutionStage::convolveBlock() {
  addOlderPartitions(partitions - 1);
  fft.forward(window.data(), &historyRe[newest * block], &historyIm[newest * block]);
  addPartition(0);
  for (int channel = 0; channel < 2; ++channel) {
    fft.inverse(sumRe[channel].data(), sumIm[channel].data(), time.data());
    // Overlap-save: only the second half of the window is free of wrap-around.
    std::copy(time.begin() + block, time.end(), output[channel].begin());
  }
  std::copy(window.begin() + block, window.end(), window.begin());
  newest = (newest + 1) % partitions;
  olderAdded = 0;
  startsSum = true;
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
    stages.push_back(std::make_unique<ConvolutionStage>(tailBlock, left, right, tailBlock, length));
}

void PartitionedConvolver::process(const float* in, float* left, float* right, int count) {
  std::fill(left, left + count, 0.0f);
  std::fill(right, right + count, 0.0f);
  for (auto& stage : stages) stage->process(in, left, right, count);
}

}  // namespace zandiro
