// The busiest playback the workbench allows, through the real synthesizer
// queue: full 32-note chords struck on every 1/32 triplet step at the fastest
// tempo, with the metronome, while the interface thread stalls for 50 ms in
// every 100. Nothing may be dropped and nothing may sound after the stop.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "audio/playback_run.h"
#include "audio/synth_event_queue.h"
#include "playback_test_support.h"
#include "state/stored_value_limits.h"
#include "virtual_audio_output.h"

namespace zandiro {
namespace {

using testing::chordOf;
using testing::PlaybackRig;

std::vector<int> fullChordFrom(int lowest) {
  std::vector<int> notes;
  for (int i = 0; i < kChordVoicePolyphony; ++i) notes.push_back(lowest + i);
  return notes;
}

struct StressRun {
  PlaybackRig rig{{.renders = true}};
  std::shared_ptr<PlaybackRun> run;

  void play(ArpMode mode, double seconds) {
    PlaybackSettings settings;
    settings.bpm = kFastestTempo;
    settings.arpMode = mode;
    settings.arpRate = ArpRate::ThirtySecond;
    settings.arpTriplet = true;
    settings.metronomeEnabled = true;
    rig.engine.setPlaybackSettings(settings);
    const Progression chords{chordOf(fullChordFrom(36), 1), chordOf(fullChordFrom(48), 1),
                             chordOf(fullChordFrom(40), 2), chordOf(fullChordFrom(52), 1)};
    startPlayback(rig.engine, rig.notifier, chords, kFastestTempo, {.loop = true}, {},
                  [this](std::shared_ptr<PlaybackRun> started) { run = std::move(started); });
    rig.loop.runDue();
    ASSERT_TRUE(run);

    // Blocks of 256 frames at 48 kHz; the interface runs its timers after a
    // block except during the first 50 ms of every 100.
    const double blockSeconds = PlaybackRig::kBlock / rig.output.sampleRate();
    const long blocks = std::lround(seconds / blockSeconds);
    for (long i = 0; i < blocks; ++i) {
      rig.output.advance(PlaybackRig::kBlock);
      const double now = static_cast<double>(i + 1) * blockSeconds;
      const bool stalled = std::fmod(now, 0.1) < 0.05;
      if (!stalled) {
        rig.loop.runDue();
        rig.notifier.displayFrame();
      }
    }
    run->stop();
    rig.run(4);  // the release tails and the stop fade
  }

  const SynthRenderer& renderer() const { return *rig.output.renderer; }
};

TEST(PlaybackStress, TheFastestFullChordArpeggioDropsNothingAndLeavesNoNoteSounding) {
  for (ArpMode mode : {ArpMode::Off, ArpMode::UpDown, ArpMode::Stack}) {
    SCOPED_TRACE(static_cast<int>(mode));
    StressRun stress;
    stress.play(mode, 20);
    EXPECT_GT(stress.rig.chordNoteOns().size(), 900u);  // UpDown: 12 steps a beat for 80 beats
    EXPECT_EQ(stress.renderer().droppedEvents(), 0);
    EXPECT_EQ(stress.renderer().soundingChordNotes(), 0);
    // Neither list came near its size.
    EXPECT_LT(stress.renderer().highestPostedEvents(), SynthEventQueue::kPostedCapacity / 4);
    EXPECT_LT(stress.renderer().highestWaitingEvents(), SynthEventQueue::kWaitingCapacity / 4);
  }
}

}  // namespace
}  // namespace zandiro
