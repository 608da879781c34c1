// What different hosts say about their transport, block after block, and
// where the plugin takes the transport to stand.

#include "audio/host_position.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zandiro {
namespace {

constexpr double kRate = 48000;
constexpr int kBlock = 480;              // a hundredth of a second
constexpr double kBeatsPerBlock = 0.02;  // at 120 BPM

struct Step {
  std::optional<HostReading> reading;
  bool playing;
  double ppq;  // where the transport stands, when playing
};

struct HostCase {
  const char* name;
  std::vector<Step> steps;
};

HostReading rollingAt(double ppq, double bpm = 120) { return {true, bpm, ppq, std::nullopt}; }
HostReading rollingAtFrame(std::int64_t frame) { return {true, 120, std::nullopt, frame}; }
HostReading stoppedAt(double ppq) { return {false, 120, ppq, std::nullopt}; }
HostReading reading(std::optional<double> bpm, std::optional<double> ppq) {
  return {true, bpm, ppq, std::nullopt};
}

class HostReadings : public ::testing::TestWithParam<HostCase> {};

TEST_P(HostReadings, PlaceTheTransport) {
  HostPositionTracker tracker;
  int index = 0;
  for (const Step& step : GetParam().steps) {
    const HostTransport transport = tracker.next(step.reading, kBlock, kRate);
    EXPECT_EQ(transport.playing, step.playing) << "block " << index;
    if (step.playing) EXPECT_NEAR(transport.ppq, step.ppq, 1e-9) << "block " << index;
    ++index;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Hosts, HostReadings,
    ::testing::Values(
        // Says where it is on every block: taken as said, jumps included.
        HostCase{"EveryBlock",
                 {{rollingAt(0), true, 0},
                  {rollingAt(0.02), true, 0.02},
                  {rollingAt(0.04), true, 0.04},
                  {rollingAt(8), true, 8}}},
        // Says it once and rolls on: moved on by the blocks since, until it
        // says something new (a relocation, a tempo change).
        HostCase{"OnlyOnChange",
                 {{rollingAt(4), true, 4},
                  {rollingAt(4), true, 4 + kBeatsPerBlock},
                  {rollingAt(4), true, 4 + 2 * kBeatsPerBlock},
                  {rollingAt(1), true, 1},
                  {rollingAt(1), true, 1 + kBeatsPerBlock},
                  {rollingAt(1, 60), true, 1},
                  {rollingAt(1, 60), true, 1 + kBeatsPerBlock / 2}}},
        // An LV2 host: a position when the transport changes, nothing in
        // between. Nothing said while stopped stays stopped.
        HostCase{"NothingInBetween",
                 {{std::nullopt, false, 0},
                  {rollingAt(0), true, 0},
                  {std::nullopt, true, kBeatsPerBlock},
                  {std::nullopt, true, 2 * kBeatsPerBlock},
                  {stoppedAt(0.06), false, 0},
                  {std::nullopt, false, 0}}},
        // A stop, then rolling again from the same place: from that place.
        HostCase{"StopAndRollAgain",
                 {{rollingAt(2), true, 2},
                  {rollingAt(2), true, 2 + kBeatsPerBlock},
                  {stoppedAt(2), false, 0},
                  {rollingAt(2), true, 2}}},
        // A frame and a tempo but no beat: beats counted from frame 0.
        HostCase{"FrameWithoutBeat",
                 {{rollingAtFrame(48000), true, 2},
                  {rollingAtFrame(48000), true, 2 + kBeatsPerBlock},
                  {rollingAtFrame(96000), true, 4}}},
        // Nothing to place it by: the plugin cannot follow.
        HostCase{"NoPosition", {{reading(120, std::nullopt), false, 0}}},
        // The tempo said once holds until the host says another.
        HostCase{"TempoSaidOnce",
                 {{reading(90, 0), true, 0},
                  {reading(std::nullopt, 0), true, 0},
                  {reading(std::nullopt, 0), true, kBeatsPerBlock * 90 / 120}}}),
    [](const ::testing::TestParamInfo<HostCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zandiro
