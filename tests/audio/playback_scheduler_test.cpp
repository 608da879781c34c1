// The scheduler on its own, driven the way an audio callback drives it.

#include "audio/playback_scheduler.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "allocation_counter.h"
#include "audio/synth_renderer.h"
#include "state/stored_value_limits.h"

namespace zandiro {
namespace {

constexpr double kRate = 48000;
constexpr int kBlock = 256;

std::vector<int> fullChordFrom(int lowest) {
  std::vector<int> notes;
  for (int i = 0; i < kChordVoicePolyphony; ++i) notes.push_back(lowest + i);
  return notes;
}

// `chords` chords of `beats` beats each, every one a full 32-note chord.
std::unique_ptr<PlaybackScript> scriptOf(int chords, double beats, bool loop, RunToken token = 1) {
  auto script = std::make_unique<PlaybackScript>();
  script->token = token;
  for (int i = 0; i < chords; ++i) {
    script->chordNotes.push_back(fullChordFrom(36 + 12 * (i % 3)));
    script->spans.push_back({i * beats, (i + 1) * beats});
  }
  script->bpm = kFastestTempo;
  script->loop = loop;
  script->range = {0, chords * beats};
  script->options = kPlaybackSchedule;
  script->options.loop = loop;
  return script;
}

constexpr LivePlaybackSettings kFastestArpeggio{
    {ArpMode::UpDown, ArpRate::ThirtySecond, true, false, true}, true};

// A callback's order: posted events, the scheduler's, then the sound.
struct Callback {
  PlaybackScheduler scheduler;
  SynthRenderer renderer{kRate, kBlock};
  std::vector<float> left = std::vector<float>(kBlock);
  std::vector<float> right = std::vector<float>(kBlock);

  void blocks(int count) {
    for (int i = 0; i < count; ++i) {
      renderer.collectPosted();
      scheduler.produceUntil(renderer.position() + kBlock + 960, kRate, renderer);
      renderer.render(left.data(), right.data(), kBlock);
    }
  }
};

TEST(PlaybackScheduler, PlaysAndStopsTheBusiestRunWithoutTouchingTheHeap) {
  Callback callback;
  callback.scheduler.setLiveSettings(kFastestArpeggio);
  ASSERT_TRUE(callback.scheduler.start(scriptOf(4, 1, true)));
  {
    testing::AllocationCounter counter;
    callback.blocks(3 * 48000 / kBlock);
    EXPECT_GT(callback.renderer.soundingChordNotes(), 0);
    EXPECT_EQ(counter.count(), 0);
  }
  callback.scheduler.stop(1, callback.renderer.position() / kRate + 0.02);
  {
    testing::AllocationCounter counter;
    callback.blocks(3 * 48000 / kBlock);  // the release and the fade
    EXPECT_EQ(counter.count(), 0);
  }
  EXPECT_FALSE(callback.scheduler.isPlaying());
  EXPECT_EQ(callback.renderer.soundingChordNotes(), 0);
  EXPECT_EQ(callback.renderer.droppedEvents(), 0);
}

// An interface thread that does not collect for a long while loses display
// reports, never the end of the run, and what it gets is in time order.
TEST(PlaybackScheduler, AStalledInterfaceLosesStepsButNeverTheEnd) {
  Callback callback;
  callback.scheduler.setLiveSettings(kFastestArpeggio);
  // 100 chords of 4 beats at 12 steps a beat: far more reports than fit.
  callback.scheduler.start(scriptOf(100, 4, false));
  callback.blocks(static_cast<int>(105 * 60 / kFastestTempo * 4 * kRate / kBlock));
  EXPECT_FALSE(callback.scheduler.isPlaying());
  EXPECT_GT(callback.scheduler.droppedReports(), 0);

  std::vector<PlaybackReport> heard;
  callback.scheduler.takeReports([&](const PlaybackReport& report) { heard.push_back(report); });
  ASSERT_FALSE(heard.empty());
  EXPECT_LE(heard.size(), static_cast<size_t>(PlaybackScheduler::kReportCapacity));
  EXPECT_EQ(heard.back().kind, PlaybackReport::Kind::End);
  for (size_t i = 1; i < heard.size(); ++i)
    EXPECT_LE(heard[i - 1].audioTime, heard[i].audioTime) << i;
  EXPECT_EQ(callback.renderer.droppedEvents(), 0);
}

// A stop for a run that has since been replaced must not touch the new one.
TEST(PlaybackScheduler, AStopForAnOlderRunLeavesTheNewerOnePlaying) {
  Callback callback;
  callback.scheduler.start(scriptOf(2, 4, true, 1));
  callback.blocks(10);
  callback.scheduler.start(scriptOf(2, 4, true, 2));
  callback.scheduler.stop(1, callback.renderer.position() / kRate);
  callback.blocks(200);
  EXPECT_TRUE(callback.scheduler.isPlaying());
  EXPECT_GT(callback.renderer.soundingChordNotes(), 0);
}

}  // namespace
}  // namespace zandiro
