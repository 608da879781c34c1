/*
 * Checks MIDI input end to end. enterStepChord writes a played chord over the selected card. In
 * the fixture, keys played on a memory backend travel through the rig to a MidiInputListener bound
 * to the store. Step mode enters chords only while armed. Trigger mode maps keys upward from 48
 * onto cards, auditions them and sends them to the output port. The tests also cover channel
 * filtering, opening and closing the input connection, and the arm button.
 */
#include "midi/midi_input_actions.h"

#include <gtest/gtest.h>

#include "../state/store_test_support.h"
#include "midi/midi_input_listener.h"
#include "midi_test_rig.h"
#include "theory/chord_symbol.h"

namespace zandiro {
namespace {

using midi_test::bytes;
using store_test::chordOf;

// Cards a (4 beats), b (2), c (3), d (1); b is selected.
class StepEntryTest : public testing::Test {
 protected:
  // chordOf takes an id, a root pitch class, a type and beats: b is G major and c is A minor.
  void SetUp() override {
    store.setProgression({chordOf("a", 2, "Minor", 4), chordOf("b", 7, "Major", 2),
                          chordOf("c", 9, "Minor", 3), chordOf("d", 5, "Major", 1)});
    store.select(1);
  }

  Store store{store_test::fakeServices()};
};

TEST_F(StepEntryTest, ChordOverwritesTheSelectedCardKeepingIdAndLengthAndMovesOn) {
  // Locks card b first, so the test also shows that step entry leaves no card locked.
  store.toggleLocked(1);
  enterStepChord(store, std::vector<int>{60, 64, 67});
  const Progression& cards = store.state().progression;
  ASSERT_EQ(cards.size(), 4u);
  EXPECT_EQ(chordSymbol(cards[1]), "C");
  EXPECT_EQ(cards[1].id, "b");
  EXPECT_EQ(cards[1].durationBeats, 2);
  EXPECT_EQ(notesOf(cards[1]), (std::vector<int>{60, 64, 67}));
  // Selection moves to the next card, so successive chords fill the progression in order.
  EXPECT_EQ(store.state().selected, std::vector<int>{2});
  EXPECT_EQ(store.state().lastAction, "MIDI Step Overwrite");
  EXPECT_EQ(store.state().locked, std::vector<bool>(4, false));

  // Overwrite and selection move form one undo step, so one undo brings back G.
  store.undo();  // one step
  EXPECT_EQ(chordSymbol(store.state().progression[1]), "G");
}

// On the last card, D F A becomes Dm and keeps d's 1 beat. A new C major card (octave 4, 4 beats,
// fresh id) is appended and selected.
TEST_F(StepEntryTest, OnTheLastCardAppendsCMajorAndSelectsIt) {
  store.select(3);
  enterStepChord(store, std::vector<int>{62, 65, 69});
  const Progression& cards = store.state().progression;
  ASSERT_EQ(cards.size(), 5u);
  EXPECT_EQ(chordSymbol(cards[3]), "Dm");
  EXPECT_EQ(cards[3].durationBeats, 1);
  EXPECT_EQ(cards[4].root, 0);
  EXPECT_EQ(cards[4].type, "Major");
  EXPECT_EQ(cards[4].octave, 4);
  EXPECT_EQ(cards[4].durationBeats, 4);
  EXPECT_FALSE(cards[4].id.empty());
  EXPECT_EQ(store.state().selected, std::vector<int>{4});
}

// With no cards, step entry changes nothing, not even lastAction.
TEST(StepEntryEmpty, NoCardNoChange) {
  Store store{store_test::fakeServices()};
  store.setProgression({});
  const std::string before = store.state().lastAction;
  enterStepChord(store, std::vector<int>{60, 64, 67});
  EXPECT_TRUE(store.state().progression.empty());
  EXPECT_EQ(store.state().lastAction, before);
}

// Plays keys on a virtual keyboard through the whole path: device, port
// service, inbox, adaptor, listener and store.
class MidiKeyboardTest : public testing::Test {
 protected:
  void SetUp() override {
    keys = rig.backend->addSource("Keys");
    synth = rig.backend->addDestination("Synth");
    ASSERT_TRUE(rig.devices.requestMidiAccess().ok());
    store.setProgression({chordOf("a", 2, "Minor", 4), chordOf("b", 7, "Major", 2),
                          chordOf("c", 9, "Minor", 3), chordOf("d", 5, "Major", 1)});
    store.select(1);
    store.setMidiInPort("Keys");
  }

  // Delivers each message at once, so a test can check its effect before the next one.
  void play(std::initializer_list<int> data) {
    rig.backend->play(keys, bytes(data));
    rig.deliver();
  }

  // Sends all note-ons and then all note-offs, six messages for three notes, which is why later
  // tests expect six input lights.
  void playChord(std::initializer_list<int> notes) {
    for (int note : notes) play({0x90, note, 100});
    for (int note : notes) play({0x80, note, 0});
  }

  midi_test::MidiRig rig;
  MemoryMidiBackend::DeviceId keys = 0;
  MemoryMidiBackend::DeviceId synth = 0;
  Store store{store_test::fakeServices()};
  std::vector<std::vector<int>> auditioned;
  int stops = 0;
  int inputLights = 0;
  int outputLights = 0;
  // Held in an optional so a test can destroy the listener with reset and see the input connection
  // close; it is declared after rig and store, so it is built after them.
  std::optional<MidiInputListener> listener{
      std::in_place,
      store,
      rig.devices,
      TriggerAudition{[this](const std::vector<int>& notes) { auditioned.push_back(notes); },
                      [this] { ++stops; }},
      [this] { ++inputLights; },
      [this] { ++outputLights; }};
};

TEST_F(MidiKeyboardTest, ArmedStepModeEntersChords) {
  // chooseMidiInMode both sets Step and arms it, and one connection to Keys opens.
  chooseMidiInMode(store, MidiInMode::Step);
  EXPECT_TRUE(store.state().midiInArmed);
  EXPECT_EQ(rig.backend->openConnections(keys), 1);
  playChord({60, 64, 67});
  EXPECT_EQ(chordSymbol(store.state().progression[1]), "C");
  EXPECT_EQ(store.state().selected, std::vector<int>{2});
  EXPECT_EQ(inputLights, 6);
}

TEST_F(MidiKeyboardTest, NotArmedStepModeOnlyLightsTheInput) {
  // setMidiInMode alone does not arm, so the messages still light the input but leave the cards as
  // they were.
  store.setMidiInMode(MidiInMode::Step);
  const Progression before = store.state().progression;
  playChord({60, 64, 67});
  EXPECT_EQ(store.state().progression.size(), before.size());
  EXPECT_TRUE(sameChord(store.state().progression[1], before[1]));
  EXPECT_EQ(inputLights, 6);
}

TEST_F(MidiKeyboardTest, TriggerModeSoundsTheCardWhileItsKeyIsHeld) {
  store.setMidiOutPort("Synth");
  store.setMidiOutChannel(2);
  chooseMidiInMode(store, MidiInMode::Trigger);
  EXPECT_FALSE(store.state().midiInArmed);

  // Key 50 is two above 48, so it picks the third card. With the output channel set to 2, its
  // notes go out as status 0x91 at velocity 90.
  play({0x90, 50, 100});  // D3: card 3 (A minor, 57 60 64)
  EXPECT_EQ(store.state().midiTriggered, std::vector<int>{2});
  EXPECT_EQ(auditioned, (std::vector<std::vector<int>>{{57, 60, 64}}));
  EXPECT_EQ(rig.backend->received(synth),
            (std::vector<MidiBytes>{bytes({0x91, 57, 90}), bytes({0x91, 60, 90}),
                                    bytes({0x91, 64, 90})}));

  play({0x80, 50, 0});
  EXPECT_TRUE(store.state().midiTriggered.empty());
  EXPECT_EQ(stops, 1);
  EXPECT_EQ(rig.backend->received(synth).back(), bytes({0x81, 64, 0}));
  // One press and one release gave two output lights.
  EXPECT_EQ(outputLights, 2);
}

TEST_F(MidiKeyboardTest, TriggerSoundsACardInTheStoresOwnPreset) {
  store.setMidiOutPort("Synth");
  store.importVoicings({{"Lifted", {1, 0, 0}}});  // every card follows it as the global voicing
  chooseMidiInMode(store, MidiInMode::Trigger);

  play({0x90, 50, 100});  // card 3, A minor, with its root an octave up: 60 64 69
  play({0x80, 50, 0});
  EXPECT_EQ(auditioned, (std::vector<std::vector<int>>{{60, 64, 69}}));
  EXPECT_EQ(
      rig.backend->received(synth),
      (std::vector<MidiBytes>{bytes({0x90, 60, 90}), bytes({0x90, 64, 90}), bytes({0x90, 69, 90}),
                              bytes({0x80, 60, 0}), bytes({0x80, 64, 0}), bytes({0x80, 69, 0})}))
      << "the note-offs release the notes the preset struck";
}

TEST_F(MidiKeyboardTest, TriggerWithoutOutputOnlyAuditionsAndKeysPastTheLastCardDoNothing) {
  chooseMidiInMode(store, MidiInMode::Trigger);
  // 52 is the key of a fifth card, and with four cards it does nothing.
  play({0x90, 48 + 4, 100});  // a fifth card that is not there
  EXPECT_TRUE(store.state().midiTriggered.empty());
  EXPECT_TRUE(auditioned.empty());
  play({0x90, 48, 100});
  EXPECT_EQ(auditioned.size(), 1u);
  // Without an output port, a trigger only auditions the card and sends nothing.
  EXPECT_TRUE(rig.backend->received(synth).empty());
  EXPECT_EQ(outputLights, 0);
}

TEST_F(MidiKeyboardTest, ChannelFilterIgnoresOtherChannelsEntirely) {
  chooseMidiInMode(store, MidiInMode::Step);
  store.setMidiInChannel(2);
  // playChord sends on channel 1 (status 0x90), which the channel-2 filter drops before anything
  // lights.
  playChord({60, 64, 67});  // channel 1
  EXPECT_EQ(inputLights, 0);
  EXPECT_EQ(chordSymbol(store.state().progression[1]), "G");
}

TEST_F(MidiKeyboardTest, LeavingTriggerModeReleasesHeldCards) {
  store.setMidiOutPort("Synth");
  chooseMidiInMode(store, MidiInMode::Trigger);
  play({0x90, 48, 100});
  play({0x90, 49, 100});
  // Cards 1 and 2 are held when the mode goes Off. Both are released, the last note-off being 62
  // from card 2, and the input connection closes.
  chooseMidiInMode(store, MidiInMode::Off);
  EXPECT_TRUE(store.state().midiTriggered.empty());
  EXPECT_GE(stops, 1);
  EXPECT_EQ(rig.backend->received(synth).back(), bytes({0x80, 62, 0}));  // card 2's G: 55 59 62
  EXPECT_EQ(rig.backend->openConnections(keys), 0);
}

// The input stays open only while the mode is not Off, a port is named and the listener exists.
TEST_F(MidiKeyboardTest, ModeOffOrNoPortListensToNothing) {
  EXPECT_EQ(rig.backend->openConnections(keys), 0);  // mode Off
  store.setMidiInMode(MidiInMode::Step);
  EXPECT_EQ(rig.backend->openConnections(keys), 1);
  store.setMidiInPort(std::nullopt);
  EXPECT_EQ(rig.backend->openConnections(keys), 0);
  store.setMidiInPort("Keys");
  listener.reset();
  EXPECT_EQ(rig.backend->openConnections(keys), 0);
}

TEST_F(MidiKeyboardTest, InputKeepsWorkingAfterTheAccessIsRefreshed) {
  chooseMidiInMode(store, MidiInMode::Step);
  // A second access request must not cut off the listener's open input.
  ASSERT_TRUE(rig.devices.requestMidiAccess().ok());
  playChord({60, 64, 67});
  EXPECT_EQ(chordSymbol(store.state().progression[1]), "C");
}

TEST(MidiArming, ArmButtonAndModeSelector) {
  Store store{store_test::fakeServices()};
  // From the starting mode, pressing arm selects Step and arms it; pressing again disarms it but
  // keeps Step.
  pressMidiArm(store);
  EXPECT_EQ(store.state().midiInMode, MidiInMode::Step);
  EXPECT_TRUE(store.state().midiInArmed);
  pressMidiArm(store);
  EXPECT_EQ(store.state().midiInMode, MidiInMode::Step);
  EXPECT_FALSE(store.state().midiInArmed);

  store.setMidiInMode(MidiInMode::Trigger);
  pressMidiArm(store);  // arming in Trigger mode keeps the mode
  EXPECT_EQ(store.state().midiInMode, MidiInMode::Trigger);
  EXPECT_TRUE(store.state().midiInArmed);

  // chooseMidiInMode disarms for Off and arms again for Step.
  chooseMidiInMode(store, MidiInMode::Off);
  EXPECT_FALSE(store.state().midiInArmed);
  chooseMidiInMode(store, MidiInMode::Step);
  EXPECT_TRUE(store.state().midiInArmed);
}

}  // namespace
}  // namespace zandiro
