#include "audio/playback_controller.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "audio/host_script.h"
#include "playback_test_support.h"
#include "virtual_audio_output.h"

namespace zandiro {
namespace {

using testing::chordOf;
using testing::PlaybackRig;
using testing::VirtualAudioOutput;

// The controller on a virtual clock, with a workbench state it reads at Play
// and a MIDI output that records what reaches it.
struct Controlled {
  explicit Controlled(VirtualAudioOutput::Options options = {}) : rig(options) {
    state.progression = {chordOf({60, 64, 67}), chordOf({57, 60, 64}), chordOf({53, 57, 60}),
                         chordOf({55, 59, 62})};
    state.loopBracketsEnabled = false;
  }

  PlaybackRig rig;
  WorkbenchState state;
  std::vector<std::pair<int, double>> midiChords;  // lowest note, audio time
  int midiRuns = 0;
  int midiStops = 0;
  PlaybackController controller{
      rig.engine, rig.notifier, [this]() -> const WorkbenchState& { return state; },
      MidiChordOutput{[this](const WorkbenchState&) { ++midiRuns; },
                      [this](const Chord& chord, double time) {
                        midiChords.emplace_back(chord.customNotes->front(), time);
                      },
                      [this](const WorkbenchState&) { ++midiStops; }}};
};

float peak(const std::vector<float>& samples, double from, double to) {
  float loudest = 0;
  for (auto i = static_cast<size_t>(from * 48000); i < static_cast<size_t>(to * 48000); ++i)
    loudest = std::max(loudest, std::abs(samples.at(i)));
  return loudest;
}

TEST(PlaybackController, EmptyProgressionDoesNothing) {
  Controlled c;
  c.state.progression.clear();
  c.controller.toggle();
  EXPECT_FALSE(c.controller.isPlaying());
  EXPECT_EQ(c.rig.output.startCalls, 0);
}

TEST(PlaybackController, PlayThenStopWhileTheEngineStartsLeavesNoRun) {
  Controlled c({.startsAtOnce = false});
  c.controller.play();
  EXPECT_TRUE(c.controller.isPlaying());  // at once, before any sound
  c.controller.stop();
  c.rig.output.finishStart();
  c.rig.run(3);
  EXPECT_FALSE(c.controller.isPlaying());
  EXPECT_TRUE(c.rig.chordNoteOns().empty());
  EXPECT_FALSE(c.rig.engine.currentRun());
  EXPECT_FALSE(c.rig.output.scheduler().isPlaying());
  EXPECT_TRUE(c.midiChords.empty());
}

// The stop's fade reaches -99 dB; the new run must sound at full level, and
// the stopped run's late clean-up must not stop the new run's transport.
TEST(PlaybackController, StopThenPlayIsNotSilencedByTheFade) {
  Controlled c({.renders = true});
  c.controller.play();
  c.rig.run(1);
  c.controller.stop();
  c.controller.play();
  c.rig.run(4);
  const double restart = 1 + 0.08;  // look-ahead plus the start offset
  EXPECT_GT(peak(c.rig.output.left, restart + 0.1, restart + 0.5), 0.1f);
  EXPECT_GT(peak(c.rig.output.left, restart + 2.5, restart + 2.9), 0.1f);  // the second chord
  EXPECT_EQ(c.controller.playingIndex(), 1);
}

TEST(PlaybackController, StopFadesOutTheReleaseTails) {
  // The same chord, once stopped and once only let go.
  float afterStop[2];
  for (bool fade : {true, false}) {
    Controlled c({.renders = true});
    c.state.synthTime = 100;  // a 2 s release
    c.rig.engine.setPlaybackSettings(playbackSettingsOf(c.state));
    c.controller.play();
    c.rig.run(1);
    if (fade)
      c.controller.stop();
    else
      c.rig.engine.releaseChordVoice(c.rig.engine.now());
    c.rig.run(0.3);
    afterStop[fade] = peak(c.rig.output.left, 1.25, 1.3);
  }
  // What is left after the fade is the reverb of what was heard.
  EXPECT_LT(afterStop[true], 0.5f * afterStop[false]);
}

TEST(PlaybackController, NaturalEndClearsTheDisplayAndStopsMidiOutput) {
  Controlled c;
  c.state.loop = false;
  c.state.loopBracketsEnabled = true;
  c.state.loopStart = 4;
  c.state.loopEnd = 8;
  c.controller.play();
  c.rig.run(1);
  EXPECT_EQ(c.controller.playingIndex(), 1);
  c.rig.run(2);
  EXPECT_FALSE(c.controller.isPlaying());
  EXPECT_FALSE(c.controller.playingIndex());
  EXPECT_EQ(c.controller.playingStep(), 0);
  EXPECT_EQ(c.midiRuns, 1);
  EXPECT_EQ(c.midiStops, 1);
  ASSERT_EQ(c.midiChords.size(), 1u);
  EXPECT_EQ(c.midiChords[0].first, 57);
}

// MIDI out keeps time on the audio clock with no display frames at all; the
// display catches up without replaying what it missed.
TEST(PlaybackController, MidiChordsKeepComingWhileNoFramesAreDrawn) {
  Controlled c;
  c.rig.displayFrames = false;
  c.controller.play();
  c.rig.run(9.8);
  ASSERT_EQ(c.midiChords.size(), 5u);
  const double start = c.midiChords[0].second;
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(c.midiChords[i].first, (std::vector<int>{60, 57, 53, 55, 60})[i]);
    EXPECT_NEAR(c.midiChords[i].second - start, 2.4 * i, 1e-9);
  }
  EXPECT_FALSE(c.controller.playingIndex());

  std::vector<std::optional<int>> shown;
  c.controller.setOnChange([&] { shown.push_back(c.controller.playingIndex()); });
  c.rig.notifier.displayFrame();
  EXPECT_EQ(c.controller.playingIndex(), 0);  // the fifth chord, chord 1 again
  // The chords it missed are never shown on the way.
  EXPECT_TRUE(std::all_of(shown.begin(), shown.end(), [](auto i) { return !i || *i == 0; }));
}

TEST(PlaybackController, NotificationsOfAStoppedRunDoNotLightTheDisplay) {
  Controlled c;
  c.rig.displayFrames = false;
  c.controller.play();
  // The second chord is scheduled 20 ms ahead; stop before it is heard.
  c.rig.run(0.08 + 2.4 - 0.01);
  ASSERT_EQ(c.midiChords.size(), 2u);
  c.controller.stop();
  c.rig.displayFrames = true;
  c.rig.run(0.5);
  EXPECT_FALSE(c.controller.isPlaying());
  EXPECT_FALSE(c.controller.playingIndex());
}

TEST(PlaybackController, BlinksForEightyMillisecondsOnEveryBeat) {
  Controlled c;
  c.controller.play();
  std::vector<double> changes;  // audio times when the blink flips
  bool last = false;
  for (int block = 0; block < 48000 * 2 / PlaybackRig::kBlock; ++block) {
    c.rig.run(PlaybackRig::kBlock / 48000.0);
    if (c.controller.metronomeBlink() != last) {
      last = c.controller.metronomeBlink();
      changes.push_back(c.rig.engine.audioTime());
    }
  }
  ASSERT_GE(changes.size(), 6u);
  for (size_t i = 0; i + 1 < changes.size(); i += 2) {
    EXPECT_NEAR(changes[i + 1] - changes[i], 0.08, 0.006) << i;  // within one block
    if (i + 2 < changes.size()) EXPECT_NEAR(changes[i + 2] - changes[i], 0.6, 0.006);
  }
}

// Inside a plugin, the chord the host's transport plays lights up, beat by
// beat, with no run of the window's own; Play pressed while the host rolls is
// overruled and the display stays with the host; the host stopping clears it.
TEST(PlaybackController, DisplayFollowsTheHostTransport) {
  Controlled c;
  c.controller.play();  // starts the engine, as the plugin does at once
  c.controller.stop();
  c.rig.run(1);
  ASSERT_TRUE(c.rig.output.scheduler().setHostScript(
      std::make_unique<const PlaybackScript>(hostScriptOf(c.state))));
  c.rig.output.host = HostTransport{.playing = true, .bpm = 120, .ppq = 0};
  // Four beats a chord at 120 BPM: a chord every 2 s from the host's beat 0.
  const struct {
    double at;
    int chord;
  } shown[] = {{0.5, 0}, {2.5, 1}, {4.5, 2}, {6.5, 3}, {8.5, 0}};
  int blinks = 0;
  bool blinking = false;
  c.controller.setOnChange([&] {
    if (c.controller.metronomeBlink() && !blinking) ++blinks;
    blinking = c.controller.metronomeBlink();
  });
  double now = 1;
  for (const auto& expected : shown) {
    c.rig.run(1 + expected.at - now);
    now = 1 + expected.at;
    EXPECT_EQ(c.controller.playingIndex(), expected.chord) << "at " << expected.at;
    EXPECT_TRUE(c.controller.isFollowingHost());
    EXPECT_FALSE(c.controller.isPlaying());
  }
  EXPECT_NEAR(blinks, 17, 1);  // a blink on every host beat, 0 to 8.5 s
  EXPECT_GT(c.controller.playingStep(), 0);
  EXPECT_TRUE(c.midiChords.empty());  // the host's track carries the MIDI

  c.controller.play();
  c.rig.run(2);
  EXPECT_FALSE(c.controller.isPlaying());
  EXPECT_EQ(c.controller.playingIndex(), 1);  // host beat 21: the second chord again

  c.rig.output.host->playing = false;
  c.rig.run(0.5);
  EXPECT_FALSE(c.controller.playingIndex());
  EXPECT_FALSE(c.controller.isFollowingHost());
}

}  // namespace
}  // namespace zandiro
