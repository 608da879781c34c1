/*
 * Checks the MIDI output side over the in-memory backend and the virtual millisecond clock of
 * midi_test::MidiRig. It covers how notes become bytes and how MidiDevices requests access and
 * lists ports. It also covers held and timed chords and what goes to an unknown port. It shows how
 * MidiPlaybackOutput mirrors scheduled chords with a gate of 95% of the chord's length, how
 * scheduleBlockChords plays a list of chords on its own timers, and how refreshMidiPorts picks
 * default ports and writes errors into the Store. Note-offs are always tied to timers, so tests
 * advance rig.time and count what the synth has received.
 */
#include <gtest/gtest.h>

#include "../state/store_test_support.h"
#include "midi/block_chord_player.h"
#include "midi/midi_devices.h"
#include "midi/midi_messages.h"
#include "midi/midi_playback_output.h"
#include "midi/midi_port_refresh.h"
#include "midi_test_rig.h"

namespace zandiro {
namespace {

using midi_test::bytes;

// Cards an octave up from the record's default, so C is 60 64 67.
Chord chordOf(std::string id, int root, std::string type, int beats = 4) {
  Chord chord = store_test::chordOf(std::move(id), root, std::move(type), beats);
  chord.octave = 5;
  return chord;
}

TEST(MidiMessages, BytesOnTheChannel) {
  // The low nibble of the status is the 0-based channel; note-ons carry velocity 90, note-offs
  // velocity 0, and all-notes-off is control change 123.
  EXPECT_EQ(noteOnMessage(0, 60), bytes({0x90, 60, 90}));
  EXPECT_EQ(noteOffMessage(15, 67), bytes({0x8F, 67, 0}));
  EXPECT_EQ(allNotesOffMessage(2), bytes({0xB2, 123, 0}));
}

TEST(MidiMessages, ChordNotesStayInMidiRange) {
  Chord high = chordOf("high", 7, "Major");
  high.customNotes = std::vector<int>{120, 127, 131};
  // Custom notes above 127 are clamped to 127 instead of dropped, so 127 and 131 both come out as
  // 127 and the list keeps three entries.
  EXPECT_EQ(midiNotesOf(high), (std::vector<int>{120, 127, 127}));
}

class MidiOutputTest : public testing::Test {
 protected:
  // The destination is added before access is requested so the access sees Synth among its
  // outputs.
  void SetUp() override {
    synth = rig.backend->addDestination("Synth");
    ASSERT_TRUE(rig.devices.requestMidiAccess().ok());
  }

  std::vector<MidiBytes> sent() { return rig.backend->received(synth); }

  midi_test::MidiRig rig;
  MemoryMidiBackend::DeviceId synth = 0;
  const Chord cMajor = chordOf("c", 0, "Major");  // 60 64 67
};

// A second request answers the outputs again, each port using its name as both fields; the newly
// added Keys source shows up among the inputs.
TEST_F(MidiOutputTest, RequestKeepsTheAccessAndAnswersItsOutputs) {
  rig.backend->addSource("Keys");
  auto outputs = rig.devices.requestMidiAccess();
  ASSERT_TRUE(outputs.ok());
  EXPECT_EQ(outputs.value(), (std::vector<MidiPortInfo>{{"Synth", "Synth"}}));
  EXPECT_EQ(rig.devices.listMidiInputs(), (std::vector<MidiPortInfo>{{"Keys", "Keys"}}));
}

// The failed request returns its error text, but the access obtained in SetUp stays, so Synth is
// still listed.
TEST_F(MidiOutputTest, FailedRequestKeepsTheAccessThereWas) {
  rig.backend->failStart("MIDI support could not be initialized");
  EXPECT_EQ(rig.devices.requestMidiAccess().error(), "MIDI support could not be initialized");
  EXPECT_EQ(rig.devices.listMidiOutputs().size(), 1u);
}

// An empty access factory makes MIDI unsupported; requests answer the fixed text and sends do
// nothing.
TEST(MidiDevicesWithoutMidi, AreUnsupportedAndListNothing) {
  midi_test::VirtualTime time;
  MidiDevices devices({}, time.timers);
  EXPECT_FALSE(devices.isMidiSupported());
  EXPECT_EQ(devices.requestMidiAccess().error(), "Web MIDI is not supported in this browser");
  EXPECT_TRUE(devices.listMidiOutputs().empty());
  devices.sendAllNotesOff("Synth");  // nothing to send to, nothing breaks
}

// The channel argument 3 shows up directly as low nibble 3. All note-ons go out in chord note
// order, then all note-offs in the same order.
TEST_F(MidiOutputTest, HeldChordOnAndOff) {
  rig.devices.sendChordOn("Synth", cMajor, 3);
  rig.devices.sendChordOff("Synth", cMajor, 3);
  EXPECT_EQ(sent(), (std::vector<MidiBytes>{bytes({0x93, 60, 90}), bytes({0x93, 64, 90}),
                                            bytes({0x93, 67, 90}), bytes({0x83, 60, 0}),
                                            bytes({0x83, 64, 0}), bytes({0x83, 67, 0})}));
}

// Only the note-ons go out at once; the three note-offs wait for the timer and arrive together at
// exactly 600 ms, not at 599.
TEST_F(MidiOutputTest, TimedChordReleasesAfterItsLength) {
  rig.devices.sendChordTimed("Synth", cMajor);  // 600 ms, channel 1
  EXPECT_EQ(sent().size(), 3u);
  rig.time.advanceBy(599);
  EXPECT_EQ(sent().size(), 3u);
  rig.time.advanceBy(1);
  EXPECT_EQ(sent().size(), 6u);
  EXPECT_EQ(sent().back(), bytes({0x80, 67, 0}));
}

// No message reaches Synth, including any delayed note-offs after a second of virtual time.
TEST_F(MidiOutputTest, UnknownPortSendsNothing) {
  rig.devices.sendChordOn("Elsewhere", cMajor);
  rig.devices.sendChordTimed("Elsewhere", cMajor);
  rig.devices.sendAllNotesOff("Elsewhere");
  rig.time.advanceBy(1000);
  EXPECT_TRUE(sent().empty());
}

class MidiPlaybackOutputTest : public MidiOutputTest {
 protected:
  // Builds just the state MidiPlaybackOutput reads at play and stop: port, channel and tempo.
  WorkbenchState playing(std::optional<std::string> port, int channel, double bpm) {
    WorkbenchState state;
    state.midiOutPortId = std::move(port);
    state.midiOutChannel = channel;
    state.bpm = bpm;
    return state;
  }

  int notifications = 0;
  // Chord start times given to chordScheduled are measured on this clock, while gates run on
  // rig.time in milliseconds.
  double audioNow = 5.0;  // the sound engine's clock, seconds
  // Every notification must use this event name; the count shows one per chord actually sent.
  MidiPlaybackOutput output{rig.devices,
                            [this](std::string_view name) {
                              EXPECT_EQ(name, "brevika:midi-out");
                              ++notifications;
                            },
                            [this] { return audioNow; }};
};

// At 100 BPM a beat is 600 ms, so four beats last 2400 ms and the gate closes at 95%, 2280 ms. The
// offs are absent at 2279 ms and present at 2280 ms. G major in octave 5 starts on 67, which is
// message 6.
TEST_F(MidiPlaybackOutputTest, EveryChordChangeSendsABlockChordReleasedAt95Percent) {
  output.runStarted(playing("Synth", 1, 100));
  output.chordScheduled(cMajor, audioNow);  // 4 beats at 100 BPM: 2400 ms, held 2280 ms
  EXPECT_EQ(notifications, 1);
  EXPECT_EQ(sent(), (std::vector<MidiBytes>{bytes({0x90, 60, 90}), bytes({0x90, 64, 90}),
                                            bytes({0x90, 67, 90})}));
  rig.time.advanceBy(2279);
  EXPECT_EQ(sent().size(), 3u);
  rig.time.advanceBy(1);
  EXPECT_EQ(sent().size(), 6u);

  rig.time.advanceBy(120);  // the next chord starts at 2400 ms
  output.chordScheduled(chordOf("g", 7, "Major", 2), audioNow);
  EXPECT_EQ(notifications, 2);
  EXPECT_EQ(sent()[6], bytes({0x90, 67, 90}));
}

// The chord sounds 20 ms after now, so the note-ons go out immediately but the gate ends at 20 +
// 2280 = 2300 ms.
TEST_F(MidiPlaybackOutputTest, NotesGoOutAtOnceAndTheGateCountsFromWhenTheChordSounds) {
  output.runStarted(playing("Synth", 1, 100));
  output.chordScheduled(cMajor, audioNow + 0.02);  // the scheduler's look-ahead
  EXPECT_EQ(sent().size(), 3u);
  rig.time.advanceBy(2299);
  EXPECT_EQ(sent().size(), 3u);
  rig.time.advanceBy(1);
  EXPECT_EQ(sent().size(), 6u);
}

// At 120 BPM a beat is 500 ms, so four beats are 2000 ms held for 1900 ms. State channel 5 counts
// from 1 and becomes status low nibble 4.
TEST_F(MidiPlaybackOutputTest, PortChannelAndTempoAreThoseAtPlay) {
  output.runStarted(playing("Synth", 5, 120));
  output.chordScheduled(cMajor, audioNow);  // 2000 ms at 120 BPM, held 1900 ms
  EXPECT_EQ(sent().front(), bytes({0x94, 60, 90}));
  rig.time.advanceBy(1900);
  EXPECT_EQ(sent().size(), 6u);
  EXPECT_EQ(sent().back(), bytes({0x84, 67, 0}));
}

// With no port in the state at run start, scheduled chords send nothing and notify no one.
TEST_F(MidiPlaybackOutputTest, NoPortAtPlayMeansNoOutputAndNoNotification) {
  output.runStarted(playing(std::nullopt, 1, 100));
  output.chordScheduled(cMajor, audioNow);
  EXPECT_TRUE(sent().empty());
  EXPECT_EQ(notifications, 0);
}

// Stop uses the state passed to stopped, so channel 10 gives 0xB9. Pending note-offs still fire at
// 500 + 1780 = 2280 ms, giving 3 + 1 + 3 = 7 messages. A later stop with no port adds nothing.
TEST_F(MidiPlaybackOutputTest, StopSendsAllNotesOffOnTheChannelChosenNowAndLetsNoteOffsArrive) {
  output.runStarted(playing("Synth", 1, 100));
  output.chordScheduled(cMajor, audioNow);
  rig.time.advanceBy(500);
  output.stopped(playing("Synth", 10, 100));
  EXPECT_EQ(sent().back(), bytes({0xB9, 123, 0}));
  rig.time.advanceBy(1780);
  EXPECT_EQ(sent().size(), 7u);  // the chord's note-offs still arrive
  EXPECT_EQ(sent().back(), bytes({0x80, 67, 0}));

  output.stopped(playing(std::nullopt, 1, 100));
  EXPECT_EQ(sent().size(), 7u);
}

// The first chord goes out 1 ms in, so every later time is shifted by 1 ms. The offs come at 2281,
// G at 2401, its offs at 3541 and all-notes-off at 3601, when ended is set. Each chord index is
// reported as it starts.
TEST_F(MidiOutputTest, BlockChordsPlayOnTheirBeatsAndEndWithAllNotesOff) {
  // 100 BPM: C for 4 beats (2400 ms, held 2280), G for 2 beats (1200 ms, held 1140).
  std::vector<size_t> started;
  bool ended = false;
  scheduleBlockChords(
      rig.devices, rig.time.timers, "Synth", {cMajor, chordOf("g", 7, "Major", 2)}, 100, 0,
      [&](size_t i) { started.push_back(i); }, [&] { ended = true; });
  long now = 0;
  // Advances only by the difference from the last checkpoint, so checkpoints are absolute times
  // since scheduling.
  const auto at = [&](long ms) {  // messages sent by `ms` after scheduling
    rig.time.advanceBy(ms - now);
    now = ms;
    return sent().size();
  };
  EXPECT_EQ(at(0), 0u);
  EXPECT_EQ(at(1), 3u);  // the first chord goes out on the first turn of the loop
  EXPECT_EQ(at(2279), 3u);
  EXPECT_EQ(at(2281), 6u);
  EXPECT_EQ(at(2401), 9u);
  EXPECT_EQ(started, (std::vector<size_t>{0, 1}));
  EXPECT_EQ(at(3541), 12u);
  EXPECT_FALSE(ended);
  EXPECT_EQ(at(3601), 13u);
  EXPECT_TRUE(ended);
  EXPECT_EQ(sent().back(), bytes({0xB0, 123, 0}));
}

class MidiPortRefreshTest : public testing::Test {
 protected:
  midi_test::MidiRig rig;
  Store store{store_test::fakeServices()};
};

// With nothing chosen yet, the refresh selects the sole output and sole input and clears the
// earlier error. Playback started from the refreshed state then reaches Synth.
TEST_F(MidiPortRefreshTest, FirstRefreshChoosesTheOnlyDevicesAndPlaybackSendsToIt) {
  rig.backend->addSource("Keys");
  const auto synth = rig.backend->addDestination("Synth");
  store.setMidiError("old");
  const MidiPortLists lists = refreshMidiPorts(store, rig.devices);
  EXPECT_EQ(lists.outputs, (std::vector<MidiPortInfo>{{"Synth", "Synth"}}));
  EXPECT_EQ(store.state().midiOutPortId, "Synth");
  EXPECT_EQ(store.state().midiInPortId, "Keys");
  EXPECT_EQ(store.state().midiError, std::nullopt);

  MidiPlaybackOutput output(
      rig.devices, [](std::string_view) {}, [] { return 0.0; });
  output.runStarted(store.state());
  output.chordScheduled(chordOf("c", 0, "Major"), 0.0);
  EXPECT_EQ(rig.backend->received(synth).front(), bytes({0x90, 60, 90}));
}

// An output already chosen is kept even though another exists; with no sources, the input stays
// unset.
TEST_F(MidiPortRefreshTest, KeepsChosenPorts) {
  rig.backend->addDestination("Synth");
  rig.backend->addDestination("Other");
  store.setMidiOutPort("Other");
  refreshMidiPorts(store, rig.devices);
  EXPECT_EQ(store.state().midiOutPortId, "Other");
  EXPECT_EQ(store.state().midiInPortId, std::nullopt);
}

// A failed request leaves the lists empty and stores a shorter text than the backend's error.
TEST_F(MidiPortRefreshTest, FailureShowsMidiUnavailable) {
  rig.backend->failStart("MIDI support could not be initialized");
  const MidiPortLists lists = refreshMidiPorts(store, rig.devices);
  EXPECT_TRUE(lists.outputs.empty());
  EXPECT_EQ(store.state().midiError, "MIDI unavailable");
}

// Without MIDI access at all, the unsupported text from MidiDevices is stored as the error.
TEST(MidiPortRefreshWithoutMidi, ShowsTheUnsupportedText) {
  midi_test::VirtualTime time;
  MidiDevices devices({}, time.timers);
  Store store{store_test::fakeServices()};
  refreshMidiPorts(store, devices);
  EXPECT_EQ(store.state().midiError, "Web MIDI is not supported in this browser");
}

}  // namespace
}  // namespace zandiro
