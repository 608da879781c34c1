/*
 * Checks the sound engine through a playback rig whose output records every posted synthesizer
 * event and each start call. It covers four behaviours: one device start serves every waiting
 * request, a volume set before start becomes the level of the first sound, synthesizer settings
 * are posted only once audio has started and only when the tone actually changes, and a missing
 * device is reported once while audio time still advances.
 */
#include "audio/sound_engine.h"

#include <gtest/gtest.h>

#include "virtual_audio_output.h"

namespace zandiro {
namespace {

using testing::PlaybackRig;
using Kind = SynthEvent::Kind;

// Counts the posted events of one kind, so a test can check how many of each the engine sent.
int countOf(const std::vector<SynthEvent>& events, Kind kind) {
  return static_cast<int>(std::count_if(events.begin(), events.end(),
                                        [&](const SynthEvent& e) { return e.kind == kind; }));
}

TEST(SoundEngine, StartsOnceForEveryRequestWaitingOnIt) {
  PlaybackRig rig({.startsAtOnce = false});
  int ran = 0;
  for (int i = 0; i < 3; ++i) rig.engine.ensureAudioStarted([&] { ++ran; });
  // The device start completes here, but the waiting callbacks run only when the rig's loop runs
  // its due tasks.
  rig.output.finishStart();
  EXPECT_EQ(ran, 0);  // the rest of start-up belongs to the interface thread
  rig.loop.runDue();
  EXPECT_EQ(ran, 3);
  // Three requests made while starting still lead to a single start call on the output.
  EXPECT_EQ(rig.output.startCalls, 1);
  // Once started, a request runs its callback at once, with no loop pass needed.
  rig.engine.ensureAudioStarted([&] { ++ran; });
  EXPECT_EQ(ran, 4);
  EXPECT_TRUE(rig.engine.isStarted());
}

TEST(SoundEngine, VolumeSetBeforeStartIsTheLevelOfTheFirstSound) {
  PlaybackRig rig;
  rig.engine.setMasterVolume(-12);
  EXPECT_FALSE(rig.engine.isStarted());
  EXPECT_TRUE(rig.output.posted.empty());
  rig.engine.ensureAudioStarted([] {});
  rig.loop.runDue();
  // The volume set before start is posted as exactly one ramp at start, first in the list and with
  // zero seconds, so the first sound begins at that level.
  ASSERT_EQ(countOf(rig.output.posted, Kind::RampMasterLevel), 1);
  EXPECT_EQ(rig.output.posted.front().kind, Kind::RampMasterLevel);
  EXPECT_EQ(rig.output.posted.front().decibels, -12);
  EXPECT_EQ(rig.output.posted.front().seconds, 0);

  rig.engine.setMasterVolume(-60);  // mute: ramps over 0.05 s
  EXPECT_EQ(rig.output.posted.back().decibels, -60);
  EXPECT_EQ(rig.output.posted.back().seconds, 0.05);
}

TEST(SoundEngine, SynthSettingsReachTheVoiceOnlyWhenStartedAndChanged) {
  PlaybackRig rig;
  PlaybackSettings settings;
  rig.engine.setPlaybackSettings(settings);
  EXPECT_TRUE(rig.output.posted.empty());

  rig.engine.ensureAudioStarted([] {});
  rig.loop.runDue();
  // The first application always runs, even for the built-in patch.
  EXPECT_EQ(countOf(rig.output.posted, Kind::SetEnvelope), 1);
  EXPECT_EQ(countOf(rig.output.posted, Kind::SetTone), 1);

  settings.bpm = 180;
  settings.arpMode = ArpMode::Up;
  rig.engine.setPlaybackSettings(settings);  // every store change arrives here
  // Tempo and arpeggio changes leave the tone as it was, so no second SetTone is posted.
  EXPECT_EQ(countOf(rig.output.posted, Kind::SetTone), 1);
  EXPECT_EQ(rig.engine.playbackSettings().bpm, 180);

  settings.synthTone = 41;
  rig.engine.setPlaybackSettings(settings);
  ASSERT_EQ(countOf(rig.output.posted, Kind::SetTone), 2);
  const SynthEvent& tone = rig.output.posted.back();
  EXPECT_EQ(tone.tone.waveform, Waveform::Sawtooth);
  EXPECT_EQ(tone.tone.cutoffHz, 1233);
  // The tone change is stamped with the output sample matching the engine's current time.
  EXPECT_EQ(tone.sample, rig.output.sampleAt(rig.engine.now()));
}

TEST(SoundEngine, WithoutADeviceSaysSoOnceAndKeepsTime) {
  PlaybackRig rig({.hasDevice = false});
  rig.engine.ensureAudioStarted([] {});
  rig.loop.runDue();
  rig.engine.ensureAudioStarted([] {});
  // Asking twice for audio without a device gives only one status message.
  EXPECT_EQ(rig.statuses, std::vector<std::string>{"⚠️ No audio output device"});
  EXPECT_FALSE(rig.engine.hasDevice());
  // Half a second of rig time moves audio time by the same amount within 0.01 s, even with no
  // device.
  rig.run(0.5);
  EXPECT_NEAR(rig.engine.audioTime(), 0.5, 0.01);
}

}  // namespace
}  // namespace zandiro
