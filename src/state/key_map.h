#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

#include "state/commands.h"
#include "state/notification_names.h"
#include "state/store.h"
#include "state/workbench_state.h"

namespace zandiro {

// Keys --------------------------------------------------------------------------

// Keys that type no character, or whose character the table does not go by.
enum class KeyName { None, Space, Enter, Up, Down, Left, Right, Backspace, Delete, F1 };

struct KeyModifiers {
  bool shift = false;
  bool alt = false;
  bool control = false;
  bool command = false;
  // Command and Control both serve as Mod, on every platform.
  constexpr bool mod() const { return control || command; }
};

enum class KeyPhase { Press, Release };

// One key press or release, as the window translates it.
struct KeyEvent {
  KeyName key = KeyName::None;
  char32_t character = 0;  // what the press types, with Shift applied: '?', '1', 't', 'T'
  // The letter on the key, whatever Alt makes the layout type (Option+R types
  // '®' on a Mac keyboard, yet it is the R key); 0 when it is no letter key.
  char letter = 0;
  KeyModifiers modifiers;
  bool isAutoRepeat = false;
  KeyPhase phase = KeyPhase::Press;
};

// Where the keyboard focus is, for the guards.
enum class FocusedElement {
  Other,
  // A text field, slider, check box, multi-line text field or drop-down list.
  InputControl,
  // A button, an element acting as one, a link or the heading of an
  // expandable section, or something inside one.
  ActivatableControl,
};

struct KeyContext {
  FocusedElement focused = FocusedElement::Other;
  bool focusFromKeyboard = false;  // the focused element shows the keyboard focus ring
  bool modalOpen = false;
};

// A press the window keeps for its controls: typing in an input, Space or
// Enter on a control reached from the keyboard, anything under a modal dialog.
bool ignoredByGuards(const KeyEvent& press, const KeyContext& context);

// The key table ---------------------------------------------------------------

// One key of a row: a named key, a letter in either case, or a typed
// character within a range. An empty match matches nothing.
struct KeyMatch {
  KeyName key = KeyName::None;
  char letter = 0;
  char32_t firstCharacter = 0;
  char32_t lastCharacter = 0;
};

constexpr KeyMatch named(KeyName key) { return {.key = key}; }
constexpr KeyMatch letter(char lowerCase) { return {.letter = lowerCase}; }
constexpr KeyMatch typed(char32_t character) {
  return {.firstCharacter = character, .lastCharacter = character};
}
constexpr KeyMatch typedRange(char32_t first, char32_t last) {
  return {.firstCharacter = first, .lastCharacter = last};
}

// A modifier a row asks for, forbids, or does not care about.
enum class Held { Either, Required, Absent };

enum class KeyCondition {
  None,
  Selection,                  // at least one chord selected
  SelectionAndSeveralChords,  // and the progression has more than one chord
  AtMostOneSelected,
};

enum class KeyCommand {
  OpenHelp,
  ResetProgression,
  PlayStop,
  UndoRedo,
  SelectAll,
  Duplicate,
  Regenerate,
  Audition,
  OctaveShift,
  SemitoneShift,
  DiatonicShift,
  Invert,
  MoveSelection,
  DeleteSelected,
  CopyRomanNumerals,
  CopyRomanNumeral,
  CopyProgression,
  FocusTypeIn,
  ToggleEditor,
  Split,
  Join,
  MuteOrMetronome,
  Metronome,
  ArmMidiInput,
  Copy,
  Cut,
  Paste,
  RestToggle,
  LockOrLoop,
  AdjustLength,
  SetScaleDegree,
};

struct KeyBinding {
  int row = 0;
  std::array<KeyMatch, 2> keys{};
  Held mod = Held::Either;
  Held alt = Held::Either;
  Held shift = Held::Either;
  KeyCondition condition = KeyCondition::None;
  bool ignoresAutoRepeat = false;  // a repeat is consumed and does nothing
  bool skipsAllRests = false;      // consumed but does nothing when only rests are selected
  KeyCommand command = KeyCommand::OpenHelp;
};

// Tried from the top; the first row whose keys, modifiers and condition match acts.
// clang-format off
inline constexpr std::array<KeyBinding, 31> kKeyBindings{{
    {.row = 1, .keys = {typed(U'?'), named(KeyName::F1)}, .command = KeyCommand::OpenHelp},
    // A held shortcut must not confirm its own warning.
    {.row = 2, .keys = {letter('r')}, .mod = Held::Required, .alt = Held::Required,
     .ignoresAutoRepeat = true, .command = KeyCommand::ResetProgression},
    {.row = 3, .keys = {named(KeyName::Space)}, .mod = Held::Absent, .ignoresAutoRepeat = true,
     .command = KeyCommand::PlayStop},
    {.row = 4, .keys = {letter('z')}, .mod = Held::Required, .command = KeyCommand::UndoRedo},
    {.row = 5, .keys = {letter('a')}, .mod = Held::Required, .command = KeyCommand::SelectAll},
    {.row = 6, .keys = {letter('d')}, .mod = Held::Required, .condition = KeyCondition::Selection,
     .command = KeyCommand::Duplicate},
    {.row = 7, .keys = {named(KeyName::Enter)}, .mod = Held::Required,
     .command = KeyCommand::Regenerate},
    {.row = 8, .keys = {named(KeyName::Enter), letter('p')}, .condition = KeyCondition::Selection,
     .ignoresAutoRepeat = true, .command = KeyCommand::Audition},
    {.row = 9, .keys = {named(KeyName::Up), named(KeyName::Down)}, .alt = Held::Required,
     .shift = Held::Required, .condition = KeyCondition::Selection, .skipsAllRests = true,
     .command = KeyCommand::OctaveShift},
    {.row = 10, .keys = {named(KeyName::Up), named(KeyName::Down)}, .alt = Held::Required,
     .condition = KeyCondition::Selection, .skipsAllRests = true,
     .command = KeyCommand::SemitoneShift},
    {.row = 11, .keys = {named(KeyName::Up), named(KeyName::Down)}, .mod = Held::Required,
     .shift = Held::Required, .condition = KeyCondition::Selection, .skipsAllRests = true,
     .command = KeyCommand::DiatonicShift},
    {.row = 12, .keys = {named(KeyName::Up), named(KeyName::Down)}, .mod = Held::Required,
     .condition = KeyCondition::Selection, .skipsAllRests = true, .command = KeyCommand::Invert},
    {.row = 13, .keys = {named(KeyName::Left), named(KeyName::Right)},
     .command = KeyCommand::MoveSelection},
    {.row = 14, .keys = {named(KeyName::Backspace), named(KeyName::Delete)},
     .condition = KeyCondition::SelectionAndSeveralChords, .command = KeyCommand::DeleteSelected},
    {.row = 15, .keys = {letter('c')}, .mod = Held::Required, .alt = Held::Required,
     .shift = Held::Required, .command = KeyCommand::CopyRomanNumerals},
    {.row = 16, .keys = {letter('c')}, .mod = Held::Required, .alt = Held::Required,
     .condition = KeyCondition::Selection, .command = KeyCommand::CopyRomanNumeral},
    {.row = 17, .keys = {letter('c')}, .mod = Held::Required, .shift = Held::Required,
     .command = KeyCommand::CopyProgression},
    {.row = 18, .keys = {letter('t')}, .mod = Held::Absent, .shift = Held::Required,
     .command = KeyCommand::FocusTypeIn},
    {.row = 19, .keys = {letter('t')}, .mod = Held::Absent, .shift = Held::Absent,
     .condition = KeyCondition::AtMostOneSelected, .command = KeyCommand::ToggleEditor},
    {.row = 20, .keys = {letter('e')}, .mod = Held::Required, .command = KeyCommand::Split},
    {.row = 21, .keys = {letter('j')}, .mod = Held::Required, .command = KeyCommand::Join},
    {.row = 22, .keys = {letter('m')}, .mod = Held::Absent, .command = KeyCommand::MuteOrMetronome},
    {.row = 23, .keys = {letter('k')}, .mod = Held::Absent, .command = KeyCommand::Metronome},
    {.row = 24, .keys = {letter('r')}, .mod = Held::Absent, .command = KeyCommand::ArmMidiInput},
    {.row = 25, .keys = {letter('c')}, .mod = Held::Required, .condition = KeyCondition::Selection,
     .command = KeyCommand::Copy},
    {.row = 26, .keys = {letter('x')}, .mod = Held::Required,
     .condition = KeyCondition::SelectionAndSeveralChords, .command = KeyCommand::Cut},
    {.row = 27, .keys = {letter('v')}, .mod = Held::Required, .condition = KeyCondition::Selection,
     .command = KeyCommand::Paste},
    {.row = 28, .keys = {typed(U'0')}, .mod = Held::Absent, .condition = KeyCondition::Selection,
     .command = KeyCommand::RestToggle},
    {.row = 29, .keys = {letter('l')}, .condition = KeyCondition::Selection,
     .command = KeyCommand::LockOrLoop},
    {.row = 30, .keys = {typed(U'['), typed(U']')}, .mod = Held::Absent,
     .condition = KeyCondition::Selection, .command = KeyCommand::AdjustLength},
    {.row = 31, .keys = {typedRange(U'1', U'7')}, .mod = Held::Absent,
     .condition = KeyCondition::Selection, .skipsAllRests = true,
     .command = KeyCommand::SetScaleDegree},
}};
// clang-format on

// The row a press acts through in this state; none when it matches no row,
// and then the press is left to the platform.
const KeyBinding* bindingFor(const KeyEvent& press, const WorkbenchState& state);

// The keyboard handler ---------------------------------------------------------

inline constexpr std::string_view kResetWarning =
    "⚠️ PRESS SHORTCUT AGAIN TO RESET PROGRESSION";
inline constexpr double kResetWindowSeconds = 3;

// Play and audition as the keyboard drives them.
class PlaybackControl {
 public:
  virtual ~PlaybackControl() = default;
  virtual void toggle() = 0;
  // The notes sound until stopAudition, arpeggiated while the arpeggiator is on.
  virtual void auditionNotes(std::vector<int> notes) = 0;
  virtual void stopAudition() = 0;
};

// Single-shot timers on the interface thread.
class TimerService {
 public:
  using TimerId = std::uint64_t;  // 0 = no timer

  virtual ~TimerService() = default;
  virtual TimerId callAfter(double delaySeconds, std::function<void()> callback) = 0;
  virtual void cancel(TimerId id) = 0;
};

// Sends an application-wide notification by name.
using Notify = std::function<void(std::string_view notification)>;

struct KeyboardServices {
  PlaybackControl& playback;
  TimerService& timers;
  Notify notify;
};

// Turns key presses anywhere in the main window into store actions, commands,
// undo and redo and playback calls. Lives as long as the window's content.
class KeyboardHandler {
 public:
  KeyboardHandler(Store& store, Commands& commands, KeyboardServices services);
  ~KeyboardHandler();
  KeyboardHandler(const KeyboardHandler&) = delete;
  KeyboardHandler& operator=(const KeyboardHandler&) = delete;

  // True when the key was consumed, so the platform must not act on it too.
  // Releases are never consumed and ignore the guards.
  bool handle(const KeyEvent& event, const KeyContext& context);

  int cursor() const { return keyboardCursor; }
  bool isAuditioning() const { return auditioning; }
  bool isResetArmed() const { return resetArmed; }

 private:
  void run(const KeyBinding& binding, const KeyEvent& press);
  void release(const KeyEvent& release);

  void pressReset();
  void resetTimedOut();
  void audition();
  void moveSelection(const KeyEvent& press);
  void transformSelected(const Store::ChordTransform& transform, std::string_view label);
  void toggleRest();
  void setScaleDegree(int degree);

  Store& store;
  Commands& commands;
  KeyboardServices services;

  int keyboardCursor = 0;
  bool auditioning = false;
  bool resetArmed = false;
  TimerService::TimerId resetTimer = 0;
};

}  // namespace zandiro
