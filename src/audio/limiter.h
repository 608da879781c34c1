#pragma once

#include <vector>

namespace zandiro {

// The settings the chain's limiter is built with.
struct LimiterSettings {
  double thresholdDb = -1;
  double ratio = 20;
  double kneeDb = 30;
  double attackSeconds = 0.003;
  double releaseSeconds = 0.01;
};

// A stereo-linked compressor with a soft knee that looks ahead by its attack
// time: the gain glides down over the attack and is there when the peak
// arrives, then recovers with the release time. Gain is worked out once per
// small chunk of samples and glides in between.
class Limiter {
 public:
  explicit Limiter(double sampleRate, LimiterSettings settings = {});

  void process(float* left, float* right, int count);

  // How many samples the look-ahead delays the signal.
  int latency() const { return delaySamples; }

  // The level in dB out of the static curve for a level in dB in.
  double curve(double inputDb) const;

 private:
  double targetGainFor(float peak) const;
  void closeChunk();

  LimiterSettings settings;
  double kneeStartLevel;
  int attackChunks;
  int delaySamples;
  std::vector<float> delayLeft;
  std::vector<float> delayRight;
  int delayPosition = 0;
  float chunkPeak = 0;
  int chunkFill = 0;
  double releaseCoefficient;
  double released = 1;                 // the target, let go slowly
  std::vector<double> recentReleased;  // the attack and one chunk, for the hold
  std::vector<double> recentHeld;      // the attack, for the glide
  int releasedSlot = 0;
  int heldSlot = 0;
  double gain = 1;
  double gainStep = 0;
};

}  // namespace zandiro
