/*
 * Drives KeyboardHandler with made-up presses and releases against a real Store and command set
 * from CommandsRig. Playback is faked, timers run on a clock the test moves by hand, and sent
 * notifications are collected in a list. The tests cover the focus and modal guards, which binding
 * row bindingFor picks, and each row's effect on a six-chord C major fixture. They also cover
 * selection movement with a cursor, editing, clipboard, rest and scale-degree rows, and the
 * two-press reset whose warning expires through the virtual timers. A press returns whether the
 * handler took the key; several tests check that a taken key may still change nothing.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "commands_rig.h"
#include "engine/transforms.h"
#include "fake_system_clipboard.h"
#include "state/commands.h"
#include "state/key_map.h"
#include "state/store.h"
#include "store_test_support.h"

namespace zandiro {
namespace {

using namespace store_test;

// kCmd and kCtrl both serve as Mod in the rows, as ModIsCommandOrControl and the Ctrl forms in the
// cases show.
constexpr KeyModifiers kShift{.shift = true};
constexpr KeyModifiers kAlt{.alt = true};
constexpr KeyModifiers kCmd{.command = true};
constexpr KeyModifiers kCtrl{.control = true};
constexpr KeyModifiers kAltShift{.shift = true, .alt = true};
constexpr KeyModifiers kCmdShift{.shift = true, .command = true};
constexpr KeyModifiers kCmdAlt{.alt = true, .command = true};
constexpr KeyModifiers kCmdAltShift{.shift = true, .alt = true, .command = true};

KeyEvent pressOf(KeyName key, KeyModifiers modifiers = {}) {
  return {.key = key, .modifiers = modifiers};
}

// A letter key as a US layout reports it: Shift types the capital.
KeyEvent letterPress(char lower, KeyModifiers modifiers = {}) {
  // The character is the capital only with Shift held, while letter is always the capital, so rows
  // can match the key whatever character it typed, as the Option+R case shows.
  const char upper = static_cast<char>(std::toupper(static_cast<unsigned char>(lower)));
  return {.character = static_cast<char32_t>(modifiers.shift ? upper : lower),
          .letter = upper,
          .modifiers = modifiers};
}

// Carries only the character, with no key name or letter, so a row must match by what was typed;
// digits, brackets and "?" arrive this way.
KeyEvent typedPress(char32_t character, KeyModifiers modifiers = {}) {
  return {.character = character, .modifiers = modifiers};
}

KeyEvent repeatOf(KeyEvent event) {
  event.isAutoRepeat = true;
  return event;
}

KeyEvent releaseOf(KeyEvent event) {
  event.phase = KeyPhase::Release;
  return event;
}

// Counts toggles and stops and keeps each auditioned note list, so tests compare counts before and
// after a press.
class FakePlayback : public PlaybackControl {
 public:
  int toggles = 0;
  std::vector<std::vector<int>> auditions;
  int stops = 0;

  void toggle() override { ++toggles; }
  void auditionNotes(std::vector<int> notes) override { auditions.push_back(std::move(notes)); }
  void stopAudition() override { ++stops; }
};

// Timers on a clock that moves only when the test says so.
class VirtualTimers : public TimerService {
 public:
  // Ids start at 1 and grow by one; the stored time is absolute, the current clock plus the delay.
  TimerId callAfter(double delaySeconds, std::function<void()> callback) override {
    timers[++lastId] = {now + delaySeconds, std::move(callback)};
    return lastId;
  }
  void cancel(TimerId id) override { timers.erase(id); }

  // Moves the clock, then fires every due timer, earliest first. Each callback is moved out and
  // its entry erased before it runs, so a callback that cancels or schedules timers finds the map
  // consistent. The scan restarts after every call, so a timer a callback adds that is already due
  // also fires.
  void advance(double seconds) {
    now += seconds;
    for (auto due = nextDue(); due != timers.end(); due = nextDue()) {
      std::function<void()> callback = std::move(due->second.callback);
      timers.erase(due);
      callback();
    }
  }
  size_t pending() const { return timers.size(); }

 private:
  struct Timer {
    double at = 0;
    std::function<void()> callback;
  };
  // Linear scan for the earliest timer whose time is at or before now. On equal times the strict <
  // keeps the lower id, the one scheduled first; it returns end() when nothing is due.
  std::map<TimerId, Timer>::iterator nextDue() {
    auto earliest = timers.end();
    for (auto it = timers.begin(); it != timers.end(); ++it)
      if (it->second.at <= now && (earliest == timers.end() || it->second.at < earliest->second.at))
        earliest = it;
    return earliest;
  }

  double now = 0;
  TimerId lastId = 0;
  std::map<TimerId, Timer> timers;
};

// Chords "a", "b", ... on the given roots, all major, four beats.
Progression chordsOnRoots(const std::vector<int>& roots) {
  Progression p;
  // Ids come from 'a' plus the index, so tests can follow chords through deletes, splits and
  // pastes with idsOf.
  for (size_t k = 0; k < roots.size(); ++k)
    p.push_back(chordOf(std::string(1, static_cast<char>('a' + k)), roots[k], "Major"));
  return p;
}

// store, commands, clipboard and masterLevels come from CommandsRig.
class KeyMapTest : public ::testing::Test, protected CommandsRig {
 protected:
  FakePlayback playback;
  VirtualTimers timers;
  std::vector<std::string> notifications;
  // Declared after playback, timers and notifications, so those exist when the handler is built
  // and are destroyed after it. It is held by pointer so a test can destroy the handler early.
  std::unique_ptr<KeyboardHandler> handler = std::make_unique<KeyboardHandler>(
      store, commands, KeyboardServices{playback, timers, [this](std::string_view name) {
                                          notifications.emplace_back(name);
                                        }});

  void SetUp() override {
    store.setProgression(chordsOnRoots({0, 9, 5, 7, 2, 4}));  // C Am F G D E as majors
    // Key C major, which the numeral and scale-degree expectations assume.
    store.restoreKey({0, Mode::Major}, true);
  }

  bool press(const KeyEvent& event, const KeyContext& context = {}) {
    return handler->handle(event, context);
  }
  const WorkbenchState& state() const { return store.state(); }
  const Chord& chordAt(int index) const { return state().progression[static_cast<size_t>(index)]; }
  // Edits a copy and writes it back with updateAt, which leaves its own undo step and status; the
  // rest-selection test relies on both.
  void changeChord(int index, const std::function<void(Chord&)>& change) {
    Chord chord = chordAt(index);
    change(chord);
    store.updateAt(index, chord);
  }
  void makeRest(int index) {
    // A rest made this way has no originalType, unlike one made with the 0 key.
    changeChord(index, [](Chord& c) { c.type = "Rest"; });
  }
};

// Guards ----------------------------------------------------------------------

TEST_F(KeyMapTest, GuardsLeaveKeysToFocusedControlsAndModalDialogs) {
  struct Case {
    const char* name;
    KeyContext context;
    KeyEvent event;
    bool acts;
  };
  const KeyContext typing{.focused = FocusedElement::InputControl};
  const KeyContext buttonByKeyboard{.focused = FocusedElement::ActivatableControl,
                                    .focusFromKeyboard = true};
  const KeyContext buttonByMouse{.focused = FocusedElement::ActivatableControl};
  const KeyContext modal{.modalOpen = true};
  const std::vector<Case> cases{
      {"Space while typing", typing, pressOf(KeyName::Space), false},
      {"Mod+Z while typing", typing, letterPress('z', kCmd), false},
      {"Space on a button reached by keyboard", buttonByKeyboard, pressOf(KeyName::Space), false},
      {"Space on a button clicked with the mouse", buttonByMouse, pressOf(KeyName::Space), true},
      {"other keys on a button reached by keyboard", buttonByKeyboard, letterPress('k'), true},
      {"Space under a modal dialog", modal, pressOf(KeyName::Space), false},
      {"help under a modal dialog", modal, typedPress(U'?', kShift), false},
      {"Space with nothing in particular focused", {}, pressOf(KeyName::Space), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const int togglesBefore = playback.toggles;
    const bool metronomeBefore = state().metronomeEnabled;
    const size_t helpBefore = notifications.size();

    // The return value must agree with the effect: a key left to a focused control or a dialog
    // returns false.
    EXPECT_EQ(press(c.event, c.context), c.acts);
    // A case counts as acted if anything shows: a playback toggle, the metronome flipped by K, a
    // help notification, or lastAction moved off the value SetUp left.
    const bool acted =
        playback.toggles != togglesBefore || state().metronomeEnabled != metronomeBefore ||
        notifications.size() != helpBefore || state().lastAction != "Loaded progression";
    EXPECT_EQ(acted, c.acts);
  }
}

TEST_F(KeyMapTest, EnterOnAButtonReachedByKeyboardDoesNotAudition) {
  const KeyContext buttonByKeyboard{.focused = FocusedElement::ActivatableControl,
                                    .focusFromKeyboard = true};
  // Enter, plain or with Mod, on a keyboard-focused button is left to the button: no audition and
  // no regeneration.
  EXPECT_FALSE(press(pressOf(KeyName::Enter), buttonByKeyboard));
  EXPECT_FALSE(press(pressOf(KeyName::Enter, kCmd), buttonByKeyboard));
  EXPECT_TRUE(playback.auditions.empty());
  EXPECT_EQ(state().lastAction, "Loaded progression");
}

// Which row a press reaches ------------------------------------------------------

TEST(KeyBindingTest, TheFirstMatchingRowWins) {
  Store store{fakeServices()};  // four chords, the first selected
  struct Case {
    const char* name;
    KeyEvent event;
    // nullopt means no row matches the press.
    std::optional<int> row;
  };
  const std::vector<Case> cases{
      {"?", typedPress(U'?', kShift), 1},
      {"F1", pressOf(KeyName::F1), 1},
      {"Mod+Alt+R", letterPress('r', kCmdAlt), 2},
      {"Ctrl+Alt+R", letterPress('r', KeyModifiers{.alt = true, .control = true}), 2},
      {"Alt+R", letterPress('r', kAlt), 24},
      // Option+R types a registered sign on a Mac keyboard; the key is still R.
      {"Option+R typing ®", {.character = U'®', .letter = 'R', .modifiers = kAlt}, 24},
      {"Mod+Option+R typing ®", {.character = U'®', .letter = 'R', .modifiers = kCmdAlt}, 2},
      {"Space", pressOf(KeyName::Space), 3},
      {"Shift+Space", pressOf(KeyName::Space, kShift), 3},
      {"Mod+Space", pressOf(KeyName::Space, kCmd), std::nullopt},
      {"Mod+Z", letterPress('z', kCmd), 4},
      {"Mod+Shift+Z", letterPress('z', kCmdShift), 4},
      {"Z", letterPress('z'), std::nullopt},
      {"Mod+A", letterPress('a', kCmd), 5},
      {"Mod+D", letterPress('d', kCmd), 6},
      {"Mod+Enter", pressOf(KeyName::Enter, kCmd), 7},
      {"Enter", pressOf(KeyName::Enter), 8},
      {"Shift+Enter", pressOf(KeyName::Enter, kShift), 8},
      {"Mod+P", letterPress('p', kCmd), 8},
      {"Alt+Shift+Up", pressOf(KeyName::Up, kAltShift), 9},
      {"Alt+Down", pressOf(KeyName::Down, kAlt), 10},
      {"Mod+Alt+Up", pressOf(KeyName::Up, kCmdAlt), 10},
      {"Mod+Shift+Up", pressOf(KeyName::Up, kCmdShift), 11},
      {"Mod+Down", pressOf(KeyName::Down, kCmd), 12},
      {"Up alone", pressOf(KeyName::Up), std::nullopt},
      {"Left", pressOf(KeyName::Left), 13},
      {"Mod+Alt+Shift+Right", pressOf(KeyName::Right, kCmdAltShift), 13},
      {"Backspace", pressOf(KeyName::Backspace), 14},
      {"Delete", pressOf(KeyName::Delete), 14},
      {"Mod+Alt+Shift+C", letterPress('c', kCmdAltShift), 15},
      {"Mod+Alt+C", letterPress('c', kCmdAlt), 16},
      {"Mod+Shift+C", letterPress('c', kCmdShift), 17},
      {"Shift+T", letterPress('t', kShift), 18},
      {"Mod+Shift+T", letterPress('t', kCmdShift), std::nullopt},
      {"T", letterPress('t'), 19},
      {"Mod+E", letterPress('e', kCmd), 20},
      {"Mod+J", letterPress('j', kCmd), 21},
      {"M", letterPress('m'), 22},
      {"Shift+M", letterPress('m', kShift), 22},
      {"Mod+M", letterPress('m', kCmd), std::nullopt},
      {"K", letterPress('k'), 23},
      {"R", letterPress('r'), 24},
      {"Mod+C", letterPress('c', kCtrl), 25},
      {"Mod+X", letterPress('x', kCmd), 26},
      {"Mod+V", letterPress('v', kCmd), 27},
      {"Mod+Shift+V", letterPress('v', kCmdShift), 27},
      {"0", typedPress(U'0'), 28},
      {"Mod+0", typedPress(U'0', kCmd), std::nullopt},
      {"L", letterPress('l'), 29},
      {"Mod+Shift+L", letterPress('l', kCmdShift), 29},
      {"[", typedPress(U'['), 30},
      {"]", typedPress(U']'), 30},
      {"1", typedPress(U'1'), 31},
      {"7", typedPress(U'7'), 31},
      {"8", typedPress(U'8'), std::nullopt},
      // Digits go by the character typed: Shift+1 types "!".
      {"Shift+1", typedPress(U'!', kShift), std::nullopt},
      {"a letter typed without a key code", typedPress(U'K'), 23},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // bindingFor reports the first matching row. A press that fits several rows, like Mod+Alt+R
    // against plain R, therefore gets the earlier one: 2 rather than 24.
    const KeyBinding* binding = bindingFor(c.event, store.state());
    EXPECT_EQ(binding ? std::optional(binding->row) : std::nullopt, c.row);
  }
}

TEST_F(KeyMapTest, ConditionsOnTheSelectionDecideWhetherARowMatches) {
  struct Case {
    const char* name;
    KeyEvent event;
  };
  const std::vector<Case> needSelection{
      {"Mod+D", letterPress('d', kCmd)},
      {"Enter", pressOf(KeyName::Enter)},
      {"Alt+Up", pressOf(KeyName::Up, kAlt)},
      {"Mod+Alt+C", letterPress('c', kCmdAlt)},
      {"Mod+C", letterPress('c', kCmd)},
      {"Mod+V", letterPress('v', kCmd)},
      {"0", typedPress(U'0')},
      {"L", letterPress('l')},
      {"]", typedPress(U']')},
      {"3", typedPress(U'3')},
  };
  store.setProgression({});  // the one way to have nothing selected
  for (const Case& c : needSelection) {
    SCOPED_TRACE(c.name);
    // With no chords, every listed row's selection condition fails and the key is not taken.
    EXPECT_FALSE(press(c.event));
  }
  EXPECT_TRUE(press(letterPress('a', kCmd)));  // rows without a condition still act
}

// Rows ------------------------------------------------------------------------------

TEST_F(KeyMapTest, ModIsCommandOrControl) {
  const Progression before = state().progression;
  // Each Mod form must undo the transposition made just before it, bringing chord 0's root back.
  for (KeyModifiers mod : {kCmd, kCtrl}) {
    EXPECT_TRUE(press(pressOf(KeyName::Up, {.alt = true})));  // transpose: an undo step
    EXPECT_TRUE(press(letterPress('z', mod)));
    EXPECT_EQ(state().progression[0].root, before[0].root);
  }
}

TEST_F(KeyMapTest, UndoAndRedo) {
  press(pressOf(KeyName::Up, kAlt));
  const int transposed = chordAt(0).root;
  // Alt+Up moves C's root up one semitone, from 0 to 1.
  ASSERT_EQ(transposed, 1);

  EXPECT_TRUE(press(letterPress('z', kCmd)));
  EXPECT_EQ(chordAt(0).root, 0);
  EXPECT_TRUE(press(letterPress('z', kCmdShift)));
  EXPECT_EQ(chordAt(0).root, transposed);
}

TEST_F(KeyMapTest, HelpAndTypeInSendTheirNotifications) {
  EXPECT_TRUE(press(typedPress(U'?', kShift)));
  EXPECT_TRUE(press(pressOf(KeyName::F1)));
  // Shift+T sends focus-type-in even with three chords selected, while plain T below refuses more
  // than one.
  store.select(std::vector<int>{0, 1, 2});
  EXPECT_TRUE(press(letterPress('t', kShift)));
  EXPECT_EQ(notifications, (std::vector<std::string>{"brevika:open-help", "brevika:open-help",
                                                     "brevika:focus-type-in"}));
}

TEST_F(KeyMapTest, TTogglesTheEditorOnlyWithAtMostOneChordSelected) {
  EXPECT_TRUE(press(letterPress('t')));
  EXPECT_TRUE(state().isEditing);
  EXPECT_TRUE(press(letterPress('t')));
  EXPECT_FALSE(state().isEditing);

  store.select(std::vector<int>{0, 1});
  // With two chords selected the key is not taken and the editor stays closed.
  EXPECT_FALSE(press(letterPress('t')));
  EXPECT_FALSE(state().isEditing);
}

TEST_F(KeyMapTest, SpacePlaysAndStopsButIgnoresAutoRepeat) {
  EXPECT_TRUE(press(pressOf(KeyName::Space)));
  // Auto-repeats are taken but do not toggle again; only the next fresh press does.
  EXPECT_TRUE(press(repeatOf(pressOf(KeyName::Space))));
  EXPECT_TRUE(press(repeatOf(pressOf(KeyName::Space))));
  EXPECT_EQ(playback.toggles, 1);
  EXPECT_TRUE(press(pressOf(KeyName::Space)));
  EXPECT_EQ(playback.toggles, 2);
}

TEST_F(KeyMapTest, HoldingEnterOrPSoundsThePrimaryChordUntilReleased) {
  // Selection order makes chord 2 the primary one, so its notes are auditioned.
  store.select(std::vector<int>{2, 0});
  for (KeyEvent key : {pressOf(KeyName::Enter), letterPress('p')}) {
    SCOPED_TRACE(key.key == KeyName::Enter ? "Enter" : "P");
    // Fresh counters for each of the two keys.
    playback = {};
    EXPECT_TRUE(press(key));
    // Repeats neither audition again nor stop the sound.
    EXPECT_TRUE(press(repeatOf(key)));
    EXPECT_TRUE(press(repeatOf(key)));
    ASSERT_EQ(playback.auditions.size(), 1u);
    EXPECT_EQ(playback.auditions[0], notesOf(chordAt(2)));
    EXPECT_TRUE(handler->isAuditioning());

    // Releases are heard even when a text field took the focus meanwhile.
    EXPECT_FALSE(press(releaseOf(key), {.focused = FocusedElement::InputControl}));
    EXPECT_EQ(playback.stops, 1);
    EXPECT_FALSE(handler->isAuditioning());
    // A second release finds no audition and stops nothing more.
    press(releaseOf(key));
    EXPECT_EQ(playback.stops, 1);
  }
}

TEST_F(KeyMapTest, OtherReleasesDoNotStopTheAudition) {
  press(pressOf(KeyName::Enter));
  // Only releasing an audition key stops it, and releasing P ends the audition that Enter started.
  press(releaseOf(letterPress('m')));
  press(releaseOf(pressOf(KeyName::Space)));
  EXPECT_EQ(playback.stops, 0);
  press(releaseOf(letterPress('p')));
  EXPECT_EQ(playback.stops, 1);
}

TEST_F(KeyMapTest, ARestAuditionsNothingButTheKeyIsConsumed) {
  makeRest(0);

  // A rest has no notes to sound, so nothing starts and the later release has nothing to stop.
  EXPECT_TRUE(press(pressOf(KeyName::Enter)));
  EXPECT_TRUE(playback.auditions.empty());
  EXPECT_FALSE(handler->isAuditioning());
  press(releaseOf(pressOf(KeyName::Enter)));
  EXPECT_EQ(playback.stops, 0);
}

TEST_F(KeyMapTest, ModEnterRegeneratesTheSameNumberOfChords) {
  store.setProgression(chordsOnRoots({0, 5, 7}));
  EXPECT_TRUE(press(pressOf(KeyName::Enter, kCmd)));
  EXPECT_EQ(state().progression.size(), 3u);
  // The ids show the three chords were replaced, not kept.
  EXPECT_NE(idsOf(state().progression), (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_TRUE(playback.auditions.empty());
}

struct TransformCase {
  const char* name;
  KeyEvent event;
  std::function<Chord(const Chord&)> expected;
  const char* status;
};

TEST_F(KeyMapTest, ArrowTransformsChangeEverySelectedChord) {
  const std::vector<TransformCase> cases{
      {"octave up", pressOf(KeyName::Up, kAltShift),
       [](const Chord& c) { return shiftOctave(c, 1); }, "Transposed up by an octave"},
      {"octave down", pressOf(KeyName::Down, kAltShift),
       [](const Chord& c) { return shiftOctave(c, -1); }, "Transposed down by an octave"},
      {"semitone up", pressOf(KeyName::Up, kAlt),
       [](const Chord& c) { return transposeSemitones(c, 1); }, "Transposed up by a semitone"},
      {"semitone down", pressOf(KeyName::Down, kAlt),
       [](const Chord& c) { return transposeSemitones(c, -1); }, "Transposed down by a semitone"},
      {"diatonic up", pressOf(KeyName::Up, kCmdShift),
       [](const Chord& c) { return scaleDegreeShift(c, 1, 0, Mode::Major); },
       "Transposed up diatonically"},
      {"diatonic down", pressOf(KeyName::Down, kCmdShift),
       [](const Chord& c) { return scaleDegreeShift(c, -1, 0, Mode::Major); },
       "Transposed down diatonically"},
      {"invert up", pressOf(KeyName::Up, kCmd), [](const Chord& c) { return invert(c, 1); },
       "Inverted up"},
      {"invert down", pressOf(KeyName::Down, kCtrl), [](const Chord& c) { return invert(c, -1); },
       "Inverted down"},
  };
  for (const TransformCase& c : cases) {
    SCOPED_TRACE(c.name);
    // SetUp runs again so each case starts from the fresh six chords, selection and key.
    SetUp();
    const Chord am = chordAt(1);
    const Chord g = chordAt(3);

    store.select(1);
    EXPECT_TRUE(press(c.event));
    // The changed chord must equal the transform applied to its old self and keep its id, so it
    // was edited in place. The second pass with two chords adds " for 2 chords" to the status.
    EXPECT_TRUE(sameChord(chordAt(1), c.expected(am)));
    EXPECT_EQ(chordAt(1).id, am.id);
    EXPECT_EQ(store.statusText(), c.status);

    store.select(std::vector<int>{3, 1});
    const Chord amBefore = chordAt(1);
    EXPECT_TRUE(press(c.event));
    EXPECT_TRUE(sameChord(chordAt(1), c.expected(amBefore)));
    EXPECT_TRUE(sameChord(chordAt(3), c.expected(g)));
    EXPECT_EQ(store.statusText(), std::string(c.status) + " for 2 chords");
  }
}

TEST_F(KeyMapTest, KeyboardOctaveShiftStopsAtTheEdgesInsteadOfRefusing) {
  // Chord 0 already sits at octave 8, and two hand-edited chords lie near the note range ends 0
  // and 127.
  changeChord(0, [](Chord& c) { c.octave = 8; });
  changeChord(1, [](Chord& c) { c.customNotes = std::vector<int>{100, 118}; });
  changeChord(2, [](Chord& c) { c.customNotes = std::vector<int>{5, 20}; });
  const int lowOctave = chordAt(2).octave;

  store.select(std::vector<int>{0, 1});
  // 100 + 12 gives 112, and 118 + 12 = 130 is held at 127, while octave 8 stays 8. The key is
  // still taken and the status names both chords.
  EXPECT_TRUE(press(pressOf(KeyName::Up, kAltShift)));
  EXPECT_EQ(chordAt(0).octave, 8);
  EXPECT_EQ(chordAt(1).customNotes, (std::vector<int>{112, 127}));
  EXPECT_EQ(store.statusText(), "Transposed up by an octave for 2 chords");

  store.select(2);
  // 5 - 12 is held at 0 and 20 - 12 gives 8; the stored octave does not change.
  press(pressOf(KeyName::Down, kAltShift));
  EXPECT_EQ(chordAt(2).customNotes, (std::vector<int>{0, 8}));
  EXPECT_EQ(chordAt(2).octave, lowOctave);
}

TEST_F(KeyMapTest, RowsForChordsSkipASelectionOfRestsButStillConsumeTheKey) {
  makeRest(0);
  makeRest(1);
  store.select(std::vector<int>{0, 1});
  const Progression before = state().progression;

  for (KeyEvent key :
       {pressOf(KeyName::Up, kAlt), pressOf(KeyName::Up, kAltShift),
        pressOf(KeyName::Down, kCmdShift), pressOf(KeyName::Up, kCmd), typedPress(U'5')}) {
    // Every one of these keys is taken though only rests are selected.
    EXPECT_TRUE(press(key));
  }
  for (size_t k = 0; k < before.size(); ++k) EXPECT_TRUE(sameChord(chordAt(int(k)), before[k]));
  // The status is still the one left by the second makeRest, so no row replaced it.
  EXPECT_EQ(store.statusText(), "Edited chord");
  store.undo();  // no step came from the keys: this undoes the second rest
  EXPECT_EQ(chordAt(1).type, "Major");
}

TEST_F(KeyMapTest, AMixedSelectionMovesItsChordsAndLeavesItsRests) {
  makeRest(0);
  const Chord rest = chordAt(0);
  store.select(std::vector<int>{0, 1});

  EXPECT_TRUE(press(pressOf(KeyName::Up, kAlt)));
  EXPECT_TRUE(sameChord(chordAt(0), rest));
  // Am's root 9 moves up a semitone to 10, and the rest stays as it was.
  EXPECT_EQ(chordAt(1).root, 10);
}

// Selection movement -------------------------------------------------------------

TEST_F(KeyMapTest, ShiftArrowsGrowAndShrinkFromTheFixedEnd) {
  store.select(1);  // chord 2
  // Chord 1 is the fixed end; three Shift+Right presses grow the range up to index 4.
  for (int k = 0; k < 3; ++k) EXPECT_TRUE(press(pressOf(KeyName::Right, kShift)));
  EXPECT_EQ(state().selected, (std::vector<int>{1, 2, 3, 4}));

  press(pressOf(KeyName::Left, kShift));
  EXPECT_EQ(state().selected, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(state().lastSingleSelected, 1);

  // Past the fixed end the range flips to the other side.
  for (int k = 0; k < 3; ++k) press(pressOf(KeyName::Left, kShift));
  // Three Shift+Left presses from 1..3 give 1..2, then 1 alone, then 0..1 past the fixed end. The
  // cursor sits on the moving end, index 0.
  EXPECT_EQ(state().selected, (std::vector<int>{0, 1}));
  EXPECT_EQ(handler->cursor(), 0);
}

TEST_F(KeyMapTest, ModArrowsJumpToTheEnds) {
  store.select(2);
  // Mod+Left selects the first chord alone. Mod+Shift+Right then extends from 3 to the last chord,
  // and Ctrl+Right selects the last chord alone.
  press(pressOf(KeyName::Left, kCmd));
  EXPECT_EQ(state().selected, (std::vector<int>{0}));

  store.select(3);
  press(pressOf(KeyName::Right, kCmdShift));
  EXPECT_EQ(state().selected, (std::vector<int>{3, 4, 5}));
  press(pressOf(KeyName::Right, kCtrl));
  EXPECT_EQ(state().selected, (std::vector<int>{5}));
}

TEST_F(KeyMapTest, PlainArrowsMoveOneChordAndStopAtTheEnds) {
  store.select(0);
  press(pressOf(KeyName::Left));
  EXPECT_EQ(state().selected, (std::vector<int>{0}));
  press(pressOf(KeyName::Right));
  press(pressOf(KeyName::Right));
  EXPECT_EQ(state().selected, (std::vector<int>{2}));
  EXPECT_EQ(state().lastSingleSelected, 2);

  store.select(5);
  // At the last chord Right is still taken, but the selection stays.
  EXPECT_TRUE(press(pressOf(KeyName::Right)));
  EXPECT_EQ(state().selected, (std::vector<int>{5}));
}

TEST_F(KeyMapTest, TheCursorFollowsASingleSelectionButNotAMultipleOne) {
  store.select(1);
  press(pressOf(KeyName::Right));  // cursor 2
  store.select(std::vector<int>{4, 5});
  // The two-chord selection does not move the cursor from 2, so Right lands on 3.
  press(pressOf(KeyName::Right));
  EXPECT_EQ(state().selected, (std::vector<int>{3}));

  store.select(5);  // a click elsewhere
  // select(5) put the cursor on 5, so Left gives 4.
  press(pressOf(KeyName::Left));
  EXPECT_EQ(state().selected, (std::vector<int>{4}));
}

TEST_F(KeyMapTest, TheCursorStaysInsideAShrunkProgression) {
  store.select(5);
  press(pressOf(KeyName::Right));
  store.setProgression(chordsOnRoots({0, 5}));
  store.select(std::vector<int>{0, 1});
  // The cursor left at 5 is kept inside the two remaining chords, so Right ends on index 1.
  press(pressOf(KeyName::Right));
  EXPECT_EQ(state().selected, (std::vector<int>{1}));
}

TEST_F(KeyMapTest, ArrowsOnAnEmptyProgressionDoNothing) {
  store.setProgression({});
  // Taken, yet nothing becomes selected.
  EXPECT_TRUE(press(pressOf(KeyName::Right)));
  EXPECT_TRUE(state().selected.empty());
}

// Editing rows -----------------------------------------------------------------------

TEST_F(KeyMapTest, BackspaceDeletesOnlyWhileMoreThanOneChordRemains) {
  store.select(std::vector<int>{1, 2});
  // Removing b and c leaves a, d, e and f; Delete then removes one more.
  EXPECT_TRUE(press(pressOf(KeyName::Backspace)));
  EXPECT_EQ(idsOf(state().progression), (std::vector<std::string>{"a", "d", "e", "f"}));
  EXPECT_TRUE(press(pressOf(KeyName::Delete)));
  EXPECT_EQ(state().progression.size(), 3u);

  store.setProgression(chordsOnRoots({0}));
  // With one chord left, neither key is taken and the chord stays.
  EXPECT_FALSE(press(pressOf(KeyName::Backspace)));
  EXPECT_FALSE(press(pressOf(KeyName::Delete)));
  EXPECT_EQ(state().progression.size(), 1u);
}

TEST_F(KeyMapTest, DuplicateSplitJoinAndLength) {
  store.select(1);
  // Duplicate inserts the copy right after chord 1, which keeps id "b"; the copy shares its root.
  EXPECT_TRUE(press(letterPress('d', kCmd)));
  EXPECT_EQ(idsOf(state().progression)[1], "b");
  EXPECT_EQ(chordAt(2).root, chordAt(1).root);
  EXPECT_EQ(state().progression.size(), 7u);

  store.select(0);
  // Mod+E splits chord 0's four beats into two chords of 2 beats, one more chord in all.
  EXPECT_TRUE(press(letterPress('e', kCmd)));
  EXPECT_EQ(durationsOf(state().progression)[0], 2);
  EXPECT_EQ(state().progression.size(), 8u);

  store.select(std::vector<int>{0, 1});
  // Mod+J joins the two halves back into one chord of 4 beats.
  EXPECT_TRUE(press(letterPress('j', kCmd)));
  EXPECT_EQ(durationsOf(state().progression)[0], 4);
  EXPECT_EQ(state().progression.size(), 7u);

  store.select(std::vector<int>{2, 3});
  // Chords 2 and 3 start at 4 beats: one [ takes them to 3 and two ] presses to 5.
  EXPECT_TRUE(press(typedPress(U'[')));
  EXPECT_EQ(store.statusText(), "Shortened 2 chords");
  EXPECT_TRUE(press(typedPress(U']')));
  EXPECT_TRUE(press(typedPress(U']')));
  EXPECT_EQ(durationsOf(state().progression)[2], 5);
  EXPECT_EQ(durationsOf(state().progression)[3], 5);
}

TEST_F(KeyMapTest, LKeysLockAndLoop) {
  store.select(std::vector<int>{1, 2});
  EXPECT_TRUE(press(letterPress('l')));
  EXPECT_EQ(state().locked, (std::vector<bool>{false, true, true, false, false, false}));
  EXPECT_TRUE(press(letterPress('l', kShift)));
  EXPECT_EQ(state().lengthLocked, (std::vector<bool>{false, true, true, false, false, false}));

  EXPECT_TRUE(press(letterPress('l', kCmd)));
  // The loop covers chords 1 and 2, beats 4 to 12, since each earlier chord spans 4 beats.
  EXPECT_EQ(state().loopStart, 4);
  EXPECT_EQ(state().loopEnd, 12);
  EXPECT_TRUE(press(letterPress('l', kCmdShift)));
  EXPECT_EQ(store.statusText(), "Deactivated loop");
  EXPECT_FALSE(state().loop);
}

TEST_F(KeyMapTest, MuteMetronomeAndArmKeys) {
  EXPECT_TRUE(press(letterPress('m')));
  EXPECT_TRUE(state().isMuted);
  // Muting sends kMutedLevelDb to the master level.
  EXPECT_EQ(masterLevels, (std::vector<double>{kMutedLevelDb}));

  EXPECT_TRUE(press(letterPress('m', kShift)));
  EXPECT_TRUE(state().metronomeEnabled);
  // Shift+M turns the metronome on without unmuting, and K then turns it off.
  EXPECT_TRUE(state().isMuted);
  EXPECT_TRUE(press(letterPress('k')));
  EXPECT_FALSE(state().metronomeEnabled);
  EXPECT_EQ(store.statusText(), "Disabled metronome click");

  EXPECT_TRUE(press(letterPress('r')));
  EXPECT_TRUE(state().midiInArmed);
  EXPECT_EQ(store.statusText(), "Armed MIDI step input");
}

// Clipboard rows ------------------------------------------------------------------

TEST_F(KeyMapTest, ClipboardKeys) {
  // Chord 3 is G and chord 1 is A; chord 3, selected first, is the primary one.
  store.select(std::vector<int>{3, 1});
  // Copies numerals for the whole progression; every chord is major, so each numeral is upper
  // case.
  EXPECT_TRUE(press(letterPress('c', kCmdAltShift)));
  EXPECT_EQ(clipboard->text, "I - VI - IV - V - II - III");
  EXPECT_EQ(store.statusText(), "Copied Roman Numeral analysis to clipboard");

  EXPECT_TRUE(press(letterPress('c', kCmdAlt)));
  // Mod+Alt+C copies only the primary chord's numeral.
  EXPECT_EQ(clipboard->text, "V");
  EXPECT_EQ(store.statusText(), "Copied Roman Numeral to clipboard");

  EXPECT_TRUE(press(letterPress('c', kCmd)));
  // Mod+C writes the selected names in progression order, A before G, though G was selected first.
  EXPECT_EQ(clipboard->text, "A G");
  EXPECT_EQ(store.statusText(), "Copied 2 chords");

  EXPECT_TRUE(press(letterPress('c', kCmdShift)));
  EXPECT_EQ(clipboard->text, "C A F G D E");
  EXPECT_EQ(store.statusText(), "Copied entire progression to clipboard");

  EXPECT_TRUE(press(letterPress('x', kCmd)));
  EXPECT_EQ(clipboard->text, "A G");
  // Cut copies the same text and removes b and d.
  EXPECT_EQ(idsOf(state().progression), (std::vector<std::string>{"a", "c", "e", "f"}));
}

TEST_F(KeyMapTest, CutNeedsMoreThanOneChord) {
  store.setProgression(chordsOnRoots({0}));
  EXPECT_FALSE(press(letterPress('x', kCmd)));
  // Refused, so nothing is written to the clipboard.
  EXPECT_EQ(clipboard->writes, 0);
}

TEST_F(KeyMapTest, PasteOverOrSpliceFromTheSystemClipboard) {
  clipboard->text = "Dm7";
  store.select(1);
  EXPECT_TRUE(press(letterPress('v', kCmd)));
  // answer() completes the clipboard read the press started; the checks come after it.
  clipboard->answer();
  EXPECT_EQ(chordAt(1).root, 2);
  // Plain paste replaces chord 1 with Dm7 (root 2) but keeps its id and the chord count.
  EXPECT_EQ(chordAt(1).id, "b");
  EXPECT_EQ(state().progression.size(), 6u);

  EXPECT_TRUE(press(letterPress('v', kCmdShift)));
  clipboard->answer();
  // Shift paste inserts after the selection, so the count grows to 7 and index 2 holds Dm7.
  EXPECT_EQ(state().progression.size(), 7u);
  EXPECT_EQ(chordAt(2).root, 2);
}

// Rest toggle ---------------------------------------------------------------------

TEST_F(KeyMapTest, ZeroTurnsChordsIntoRestsThatRememberTheirQuality) {
  changeChord(1, [](Chord& c) { c.type = "min7"; });
  store.select(std::vector<int>{1, 2});

  EXPECT_TRUE(press(typedPress(U'0')));
  EXPECT_EQ(chordAt(1).type, "Rest");
  EXPECT_EQ(chordAt(1).originalType, "min7");
  // Each rest remembers its own former quality.
  EXPECT_EQ(chordAt(2).originalType, "Major");
  EXPECT_EQ(store.statusText(), "Converted to Rest for 2 chords");

  store.select(1);
  // Selected alone, the rest turns back into min7.
  EXPECT_TRUE(press(typedPress(U'0')));
  EXPECT_EQ(chordAt(1).type, "min7");
  EXPECT_EQ(store.statusText(), "Converted Rest back to standard");
}

TEST_F(KeyMapTest, ARestWithoutMemoryComesBackMajor) {
  makeRest(0);
  // makeRest set no originalType, so 0 brings back Major.
  press(typedPress(U'0'));
  EXPECT_EQ(chordAt(0).type, "Major");
}

TEST_F(KeyMapTest, ZeroOnAMixedSelectionFollowsThePrimaryChordAndLeavesTheOthersAlone) {
  const auto restRememberingSus4 = [](Chord& c) {
    c.type = "Rest";
    c.originalType = "sus4";
  };
  changeChord(0, restRememberingSus4);
  changeChord(1, [](Chord& c) { c.type = "7"; });

  // Primary a rest: the rest comes back, the chord keeps its quality.
  store.select(std::vector<int>{0, 1});
  // The primary chord is the first selected index.
  press(typedPress(U'0'));
  EXPECT_EQ(chordAt(0).type, "sus4");
  EXPECT_EQ(chordAt(1).type, "7");

  // Primary a chord: the chord becomes a rest, a rest keeps what it remembers.
  changeChord(0, restRememberingSus4);
  store.select(std::vector<int>{1, 0});
  press(typedPress(U'0'));
  EXPECT_EQ(chordAt(1).type, "Rest");
  // Chord 1 becomes a rest remembering "7". Chord 0, already a rest, keeps sus4 and is not turned
  // back.
  EXPECT_EQ(chordAt(1).originalType, "7");
  EXPECT_EQ(chordAt(0).originalType, "sus4");
}

// Set scale degree -------------------------------------------------------------------

TEST_F(KeyMapTest, DigitsSetTheScaleDegreeInTheStoredKey) {
  struct Case {
    const char* name;
    Key key;
    int root;
    char32_t digit;
    int steps;  // what the move amounts to
    int landing;
  };
  // In E major, Bb (10) lies between A and B and counts as A, degree 4; degree 2 is F#, two steps
  // down, root 6. G (7) in C major is degree 5, four steps down to C.
  const std::vector<Case> cases{
      {"G to degree 1 in C major", {0, Mode::Major}, 7, U'1', -4, 0},
      {"F# counts as F, the lower neighbour", {0, Mode::Major}, 6, U'1', -3, 0},
      {"C to degree 5 in C major", {0, Mode::Major}, 0, U'5', 4, 7},
      {"the same degree again", {0, Mode::Major}, 9, U'6', 0, 9},
      {"A to degree 5 in A minor", {9, Mode::Minor}, 9, U'5', 4, 4},
      {"C# between C and D in A minor", {9, Mode::Minor}, 1, U'7', 4, 7},
      {"Bb between A and B in E major counts as A", {4, Mode::Major}, 10, U'2', -2, 6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Chord 0 on the case's root is the chord acted on; a C follows it.
    store.setProgression(chordsOnRoots({c.root, 0}));
    store.restoreKey(c.key, true);
    const Chord before = chordAt(0);

    EXPECT_TRUE(press(typedPress(c.digit)));
    EXPECT_EQ(chordAt(0).root, c.landing);
    // The result must equal scaleDegreeShift by the counted steps, so the digit decides only how
    // many steps to move.
    EXPECT_TRUE(sameChord(chordAt(0), scaleDegreeShift(before, c.steps, c.key.root, c.key.mode)));
    EXPECT_EQ(store.statusText(),
              "Set scale degree to " + std::string(1, static_cast<char>(c.digit)));
  }
}

TEST_F(KeyMapTest, ScaleDegreeMovesEachChordFromItsOwnDegree) {
  store.select(std::vector<int>{0, 3});  // C and G
  // C is degree 1 and G degree 5; each moves by its own count, one step up and three down, and
  // both land on D.
  press(typedPress(U'2'));
  EXPECT_EQ(chordAt(0).root, 2);
  EXPECT_EQ(chordAt(3).root, 2);
  EXPECT_EQ(store.statusText(), "Set scale degree to 2 for 2 chords");
}

// Two-press reset ---------------------------------------------------------------------

class ResetTest : public KeyMapTest {
 protected:
  // Mod+Alt+R, the reset that needs two presses.
  const KeyEvent reset = letterPress('r', kCmdAlt);
  void SetUp() override {
    KeyMapTest::SetUp();
    store.setBpm(140);  // reset brings 100 back
  }
};

TEST_F(ResetTest, ASecondPressWithinThreeSecondsResets) {
  EXPECT_TRUE(press(reset));
  EXPECT_TRUE(handler->isResetArmed());
  EXPECT_EQ(store.statusText(), std::string(kResetWarning));
  EXPECT_EQ(state().bpm, 140);

  // 2.9 s is within the three-second window, so the second press confirms.
  timers.advance(2.9);
  EXPECT_TRUE(press(reset));
  EXPECT_EQ(state().bpm, 100);
  EXPECT_EQ(store.statusText(), "Reset progression to default template");
  EXPECT_FALSE(handler->isResetArmed());
  // Confirming also cancels the warning timer.
  EXPECT_EQ(timers.pending(), 0u);
}

TEST_F(ResetTest, TheWarningLastsThreeSecondsThenAPressArmsAgain) {
  press(reset);
  timers.advance(2.5);
  EXPECT_EQ(store.statusText(), std::string(kResetWarning));
  // 2.5 + 0.5 = 3.0 s reaches the timer's due time, so it fires and the status returns to what it
  // was before the warning.
  timers.advance(0.5);
  EXPECT_FALSE(handler->isResetArmed());
  EXPECT_EQ(store.statusText(), "Loaded progression");

  // Once disarmed, the next press only arms again.
  press(reset);
  EXPECT_EQ(state().bpm, 140);
  EXPECT_TRUE(handler->isResetArmed());
  EXPECT_EQ(store.statusText(), std::string(kResetWarning));
}

TEST_F(ResetTest, HoldingTheShortcutDoesNotConfirmIt) {
  press(reset);
  // Repeats are taken but never confirm the reset.
  EXPECT_TRUE(press(repeatOf(reset)));
  EXPECT_TRUE(press(repeatOf(reset)));
  EXPECT_EQ(state().bpm, 140);
  EXPECT_TRUE(handler->isResetArmed());
}

TEST_F(ResetTest, TimingOutClearsOnlyTheWarning) {
  press(reset);
  // M replaced the warning, so the timeout leaves "Muted master audio" in place.
  press(letterPress('m'));
  timers.advance(3);
  EXPECT_FALSE(handler->isResetArmed());
  EXPECT_EQ(store.statusText(), "Muted master audio");
}

TEST_F(ResetTest, ALeavingHandlerTakesItsTimerAlong) {
  press(reset);
  // Destroying the handler cancels its timer, so advancing time runs nothing and the warning text
  // stays.
  handler.reset();
  EXPECT_EQ(timers.pending(), 0u);
  timers.advance(5);
  EXPECT_EQ(store.statusText(), std::string(kResetWarning));
}

}  // namespace
}  // namespace zandiro
