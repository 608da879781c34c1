/*
 * Feeds raw MIDI bytes to a MidiInputRouter and records each callback it makes: a count of input
 * activity, the chords it captures in step mode and the trigger presses and releases. The
 * fixture's readSettings lambda returns the current `settings` field, and each test edits those
 * settings before its first play. In step mode, a chord is reported only when the last held key
 * comes up. It holds every key pressed since the first went down, in ascending order. The
 * parameterised suite uses the activity count alone to show which channels and message kinds the
 * router lets through.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "midi/midi_input.h"
#include "midi_test_rig.h"

namespace zandiro {
namespace {

using midi_test::bytes;

// Records what the router asks for.
class MidiInputRouterTest : public testing::Test {
 protected:
  // Each lambda captures only `this` and reads or appends to the fields below when the router
  // calls it, so tests inspect plain vectors and counters afterwards.
  MidiInputRouter router{{
      .readSettings = [this] { return settings; },
      .onInputActivity = [this] { ++activity; },
      .onStepChord = [this](std::vector<int> notes) { chords.push_back(std::move(notes)); },
      .onTrigger =
          [this](int index, bool pressed) {
            triggers.push_back({index, pressed});
          },
  }};

  void play(std::initializer_list<int> data) { router.receive(bytes(data)); }

  // The defaults are listen channel 0 (any channel), step mode, armed, not editing; the unarmed
  // and editing tests below depend on armed starting true and editing starting false.
  MidiInputSettings settings{0, MidiInMode::Step, true, false};
  int activity = 0;
  std::vector<std::vector<int>> chords;
  std::vector<std::pair<int, bool>> triggers;
};

// Keys 67, 60 and 64 go down, then 60 and 67 come up; nothing is reported while 64 is still held.
// Its release reports {60, 64, 67} sorted, not in press order, and all six messages count as
// activity.
TEST_F(MidiInputRouterTest, ReleasedChordComesOutAscending) {
  play({0x90, 67, 80});
  play({0x90, 60, 80});
  play({0x90, 64, 80});
  play({0x80, 60, 0});
  play({0x80, 67, 0});
  EXPECT_TRUE(chords.empty());
  play({0x90, 64, 0});  // note on at velocity 0 is a note off
  EXPECT_EQ(chords, (std::vector<std::vector<int>>{{60, 64, 67}}));
  EXPECT_EQ(activity, 6);
}

// 64 is pressed and released before 65, but because 60 stays down throughout, all three keys land
// in one chord; the chord list is then cleared for the next one.
TEST_F(MidiInputRouterTest, ChordGathersEveryKeyPressedWhileAnyWasDown) {
  play({0x90, 60, 80});
  play({0x90, 64, 80});
  play({0x80, 64, 0});
  play({0x90, 65, 80});  // a key released and another pressed while 60 is held
  play({0x80, 60, 0});
  play({0x80, 65, 0});
  EXPECT_EQ(chords, (std::vector<std::vector<int>>{{60, 64, 65}}));

  // The next chord starts afresh.
  play({0x90, 50, 80});
  play({0x90, 53, 80});
  play({0x80, 50, 0});
  play({0x80, 53, 0});
  EXPECT_EQ(chords.back(), (std::vector<int>{50, 53}));
}

// A capture needs at least two keys, so a single press and release reports nothing.
TEST_F(MidiInputRouterTest, LoneKeyIsNoChord) {
  play({0x90, 60, 80});
  play({0x80, 60, 0});
  EXPECT_TRUE(chords.empty());
}

// Once the chord is reported, note-offs for keys that are not held, whether repeated or never
// pressed during capture, add no second chord.
TEST_F(MidiInputRouterTest, StrayNoteOffDoesNotEnterTheLastChordAgain) {
  play({0x90, 60, 80});
  play({0x90, 64, 80});
  play({0x80, 60, 0});
  play({0x80, 64, 0});
  play({0x80, 64, 0});  // repeated by the keyboard
  play({0x80, 71, 0});  // a key that went down before arming
  EXPECT_EQ(chords.size(), 1u);
}

// Unarmed step mode neither captures nor triggers, yet all four messages still count as activity.
TEST_F(MidiInputRouterTest, StepModeWithoutArmingOnlyLightsTheInput) {
  settings.armed = false;
  play({0x90, 60, 80});
  play({0x90, 64, 80});
  play({0x80, 60, 0});
  play({0x80, 64, 0});
  EXPECT_TRUE(chords.empty());
  EXPECT_TRUE(triggers.empty());
  EXPECT_EQ(activity, 4);
}

// Editing captures even when unarmed; each receive here also carries two messages, by running
// status and by packing, and both are split out.
TEST_F(MidiInputRouterTest, EditModeCapturesWithoutArming) {
  settings.armed = false;
  settings.editing = true;
  play({0x90, 60, 80, 64, 80});      // running status
  play({0x80, 60, 0, 0x80, 64, 0});  // packed
  EXPECT_EQ(chords, (std::vector<std::vector<int>>{{60, 64}}));
}

// In trigger mode the index is the note minus 48: 50 gives card 2 and 48 gives card 0. 47 gives no
// trigger but still counts as activity, and the velocity-0 note-on on 48 is a release.
TEST_F(MidiInputRouterTest, TriggerKeysFromC3PlayCards) {
  settings.mode = MidiInMode::Trigger;
  play({0x90, 50, 80});
  play({0x90, 47, 80});  // below C3: nothing
  play({0x80, 50, 0});
  play({0x90, 48, 0});
  EXPECT_EQ(triggers, (std::vector<std::pair<int, bool>>{{2, true}, {2, false}, {0, false}}));
  EXPECT_TRUE(chords.empty());
  EXPECT_EQ(activity, 4);
}

// With mode Off, the router counts both messages as activity and reports nothing else.
TEST_F(MidiInputRouterTest, ModeOffOnlyLightsTheInput) {
  settings.mode = MidiInMode::Off;
  play({0x90, 60, 80});
  play({0x80, 60, 0});
  EXPECT_EQ(activity, 2);
  EXPECT_TRUE(triggers.empty());
}

struct FilterCase {
  std::string name;
  int listenChannel;
  MidiBytes message;
  int activity;
};

class MidiInputFilter : public testing::TestWithParam<FilterCase> {};

// Channels here count from 1 with 0 meaning any, so listen channel 2 hears status 0x91. Only
// complete note messages on that channel raise activity; control change, poly pressure, a two-byte
// note-on and clock give 0.
TEST_P(MidiInputFilter, LetsThroughOnlyNotesOnTheChosenChannel) {
  int activity = 0;
  MidiInputRouter router({
      .readSettings =
          [] {
            return MidiInputSettings{GetParam().listenChannel, MidiInMode::Trigger};
          },
      .onInputActivity = [&] { ++activity; },
      .onStepChord = [](std::vector<int>) {},
      .onTrigger = [](int, bool) {},
  });
  router.receive(GetParam().message);
  EXPECT_EQ(activity, GetParam().activity);
}

// The case name becomes the test name through the last argument.
INSTANTIATE_TEST_SUITE_P(
    Messages, MidiInputFilter,
    testing::Values(FilterCase{"OmniHearsChannel16", 0, bytes({0x9F, 60, 80}), 1},
                    FilterCase{"Channel2HearsChannel2", 2, bytes({0x91, 60, 80}), 1},
                    FilterCase{"Channel2IgnoresChannel1", 2, bytes({0x90, 60, 80}), 0},
                    FilterCase{"Channel2IgnoresNoteOffOnChannel1", 2, bytes({0x80, 60, 0}), 0},
                    FilterCase{"ControlChangeIgnored", 0, bytes({0xB0, 64, 127}), 0},
                    FilterCase{"PolyPressureIgnored", 0, bytes({0xA0, 60, 20}), 0},
                    FilterCase{"ShortMessageIgnored", 0, bytes({0x90, 60}), 0},
                    FilterCase{"ClockIgnored", 0, bytes({0xF8}), 0}),
    [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace zandiro
