/*
 * Runs the real PlaybackController on the audio test rig, mirrored to a virtual MIDI synth. The
 * path goes through MidiPlaybackOutput, MidiDevices, the native-access adaptor and MidiPortService
 * on an in-memory backend. MIDI timers run on the rig's interface loop, so audio and MIDI share
 * one virtual clock. runFor advances the rig block by block and stamps each newly received message
 * with the engine's audio time. The tests then compare those stamps with when the chords actually
 * sound.
 */
#include <gtest/gtest.h>

#include <string_view>
#include <vector>

#include "../audio/playback_test_support.h"
#include "../audio/virtual_audio_output.h"
#include "audio/playback_controller.h"
#include "midi/interface_loop_midi_timers.h"
#include "midi/memory_midi_backend.h"
#include "midi/midi_playback_output.h"
#include "midi/native_midi_access.h"
#include "midi_test_rig.h"

namespace zandiro {
namespace {

using midi_test::bytes;

// Play and Stop on the real playback controller, mirrored to a virtual MIDI
// synth through the port service, with everything on one virtual clock.
class MidiPlaybackWiringTest : public ::testing::Test {
 protected:
  // One message as the synth received it, stamped with the audio time of the block in which it was
  // first seen.
  struct Arrival {
    double at;  // audio-clock seconds
    MidiBytes message;
  };

  // Channel 3 here counts from 1, so messages carry low nibble 2; the second chord starts on 57.
  void SetUp() override {
    synth = backend->addDestination("Synth");
    ASSERT_TRUE(devices.requestMidiAccess().ok());
    state.progression = {::zandiro::testing::chordOf({60, 64, 67}),
                         ::zandiro::testing::chordOf({57, 60, 64})};
    state.loopBracketsEnabled = false;
    state.midiOutPortId = "Synth";
    state.midiOutChannel = 3;
  }

  // Moves time on block by block, noting when each message reaches the synth.
  void runFor(double seconds) {
    // One block's length in seconds; arrival stamps are only accurate to this.
    const double block = ::zandiro::testing::PlaybackRig::kBlock / rig.output.sampleRate();
    for (double t = 0; t < seconds; t += block) {
      rig.run(block);
      const auto all = backend->received(synth);
      // Only messages past those already recorded get stamped, so each is stamped once, in the
      // block it arrived.
      for (size_t i = arrivals.size(); i < all.size(); ++i)
        arrivals.push_back({rig.engine.audioTime(), all[i]});
    }
  }

  // Matches on the status high nibble, so `kind` must be 0x80, 0x90 or 0xB0 style and any channel
  // matches.
  std::vector<Arrival> arrivalsOf(int kind) const {
    std::vector<Arrival> found;
    for (const Arrival& a : arrivals)
      if ((a.message[0] & 0xF0) == kind) found.push_back(a);
    return found;
  }

  ::zandiro::testing::PlaybackRig rig;
  std::shared_ptr<MemoryMidiBackend> backend = std::make_shared<MemoryMidiBackend>();
  MidiPortService service{backend};
  InterfaceLoopMidiTimers timers{rig.loop};
  // Members are built in declaration order, so backend, service and timers exist before devices
  // captures them.
  MidiDevices devices{[this] { return requestNativeMidiAccess(service, timers); }, timers};
  int midiOutNotifications = 0;
  MidiPlaybackOutput midiOutput{devices, [this](std::string_view) { ++midiOutNotifications; },
                                [this] { return rig.engine.audioTime(); }};
  WorkbenchState state;
  // The controller reads `state` through this reference, so changes made in SetUp or a test are
  // seen at play and stop.
  PlaybackController controller{rig.engine, rig.notifier,
                                [this]() -> const WorkbenchState& { return state; },
                                midiChordOutputOf(midiOutput)};
  MemoryMidiBackend::DeviceId synth = 0;
  std::vector<Arrival> arrivals;
};

TEST_F(MidiPlaybackWiringTest,
       ChordChangesSendBlockChordsReleasedAt95PercentAndStopSendsAllNotesOff) {
  // Three seconds of play covers the first chord change at 2.4 s, and 2.5 s after stop lets the
  // second chord's note-offs fire.
  controller.play();
  runFor(3.0);
  controller.stop();
  runFor(2.5);

  // 100 BPM, 4 beats: the chords sound 2.4 s apart and are held 2.28 s each.
  const auto synthOns = rig.chordNoteOns();
  ASSERT_EQ(synthOns.size(), 6u);
  // Sample positions of the audio note-ons divided by the rate give when each chord actually
  // sounds.
  const double firstSounds = synthOns[0].sample / rig.output.sampleRate();
  const double secondSounds = synthOns[3].sample / rig.output.sampleRate();
  // Four beats at 100 BPM are 2.4 s.
  ASSERT_NEAR(secondSounds - firstSounds, 2.4, 1e-3);

  const double block = ::zandiro::testing::PlaybackRig::kBlock / rig.output.sampleRate();
  const auto ons = arrivalsOf(0x90);
  ASSERT_EQ(ons.size(), 6u);
  EXPECT_EQ(ons[0].message, bytes({0x92, 60, 90}));
  EXPECT_EQ(ons[3].message, bytes({0x92, 57, 90}));
  // Sent as soon as scheduled, a look-ahead before they sound.
  EXPECT_NEAR(ons[0].at, firstSounds - kLookAheadSeconds, 2 * block);
  EXPECT_NEAR(ons[3].at, secondSounds - kLookAheadSeconds, 2 * block);
  EXPECT_EQ(midiOutNotifications, 2);

  const auto offs = arrivalsOf(0x80);
  ASSERT_EQ(offs.size(), 6u);
  // The gate is 95% of 2.4 s, counted from when the chord sounds, not from when its note-ons were
  // sent.
  EXPECT_NEAR(offs[0].at - firstSounds, 2.28, block);
  EXPECT_NEAR(offs[3].at - secondSounds, 2.28, block);  // after the stop: they still arrive

  const auto controls = arrivalsOf(0xB0);
  ASSERT_EQ(controls.size(), 1u);
  EXPECT_EQ(controls[0].message, bytes({0xB2, 123, 0}));
  // All-notes-off goes out on stop, which comes after three seconds of running, and uses channel
  // low nibble 2.
  EXPECT_NEAR(controls[0].at, 3.0, 0.011);
}

// Without a chosen port nothing arrives at all, not even all-notes-off on stop.
TEST_F(MidiPlaybackWiringTest, NoOutputChosenSendsNothing) {
  state.midiOutPortId.reset();
  controller.play();
  runFor(3.0);
  controller.stop();
  runFor(0.1);
  EXPECT_TRUE(arrivals.empty());
  EXPECT_EQ(midiOutNotifications, 0);
}

}  // namespace
}  // namespace zandiro
