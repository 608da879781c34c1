#pragma once

#include <memory>
#include <span>
#include <vector>

#include "audio/real_fft.h"

namespace zandiro {

// One uniformly partitioned overlap-save convolution with blocks of `blockSize`
// samples over the impulse samples [from, to) of a stereo impulse response.
// A block is computed once it has been heard in full, so the stage is one block
// late; that delay is taken out of the impulse, which is why `from` must be at
// least one block. The stage then adds exactly sum(h[m] x[n - m], m in [from, to)).
class ConvolutionStage {
 public:
  ConvolutionStage(int blockSize, std::span<const float> left, std::span<const float> right,
                   int from, int to);

  // Adds the stage's share for `count` new input samples to the outputs.
  void process(const float* in, float* left, float* right, int count);

 private:
  void convolveBlock();
  void addPartition(int p);
  // Adds partitions 1 .. upTo of the coming block's sum not added yet.
  void addOlderPartitions(int upTo);

  int block;
  int partitions;
  RealFft fft;
  // Per partition and channel, the spectrum of its slice of the impulse.
  std::vector<float> filterRe[2];
  std::vector<float> filterIm[2];
  // The spectra of the last `partitions` input windows, newest at `newest`.
  std::vector<float> historyRe;
  std::vector<float> historyIm;
  int newest = 0;
  std::vector<float> window;  // the previous block, then the one being filled
  int filled = 0;
  std::vector<float> output[2];  // heard while the next block fills
  std::vector<float> sumRe[2];   // per channel, the spectrum of its next output
  std::vector<float> sumIm[2];
  int olderAdded = 0;     // partitions from 1 on already in the sums
  bool startsSum = true;  // the next partition added replaces the sums' content
  std::vector<float> time;
};

// Mono in, stereo out convolution with a long impulse response whose first
// `silentLead` samples are zero on both channels: a head stage of short blocks
// that hides its delay in that silence, and a tail stage of long blocks that
// hides its delay behind the head. Costs a fraction of one uniform partition
// and never allocates while processing.
class PartitionedConvolver {
 public:
  PartitionedConvolver(std::span<const float> left, std::span<const float> right, int silentLead);

  // Writes the convolution of `count` new input samples to the outputs.
  void process(const float* in, float* left, float* right, int count);

  int headBlockSize() const { return headBlock; }

 private:
  int headBlock;
  std::vector<std::unique_ptr<ConvolutionStage>> stages;
};

}  // namespace zandiro
