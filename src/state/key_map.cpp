/*
 * Turns window key events into workbench actions. handle checks the guards first, then bindingFor
 * scans kKeyBindings from the top for the first row whose keys, modifiers and condition all hold,
 * and run dispatches that row's command to the store, the commands, playback or a notification.
 * Between events the handler keeps three pieces of state. A keyboard cursor tracks arrow movement,
 * and an auditioning flag is cleared by releasing Enter or P. A reset flag is armed by the first
 * reset press and expires on a timer. The chord edits all go through transformSelected, which
 * hands the current selection and a status label to store.transformAt.
 */
#include "state/key_map.h"

#include <algorithm>
#include <cstdlib>
#include <span>
#include <string>
#include <utility>

#include "engine/chord_notes.h"
#include "engine/transforms.h"
#include "model/pitch.h"
#include "state/progression_edits.h"
#include "theory/key_scale.h"

namespace zandiro {

namespace {

// Bounds for keyboardOctaveShift's clamping; notes stay inside the MIDI range of 0 to 127.
constexpr int kLowestNote = 0;
constexpr int kHighestNote = 127;
constexpr int kLowestOctave = 0;
constexpr int kHighestOctave = 8;

// Only ASCII letters count; any other character gives 0, which means no letter.
char lowerCaseLetter(char32_t c) {
  if (c >= U'A' && c <= U'Z') return static_cast<char>(c - U'A' + 'a');
  if (c >= U'a' && c <= U'z') return static_cast<char>(c);
  return 0;
}

// The letter key pressed: the one the window names, else the letter typed.
char letterOf(const KeyEvent& event) {
  // The cast through unsigned char keeps a byte above 127 from turning negative; such a byte falls
  // outside A–Z and gives 0. The named letter is tried first, so Option+R still matches 'r'.
  if (const char named = lowerCaseLetter(static_cast<unsigned char>(event.letter))) return named;
  return lowerCaseLetter(event.character);
}

// Exactly one kind of match is tested, in this priority: named key, then letter, then character
// range. A match with a named key ignores its other fields.
bool matches(const KeyMatch& match, const KeyEvent& event) {
  if (match.key != KeyName::None) return event.key == match.key;
  if (match.letter != 0) return letterOf(event) == match.letter;
  if (match.firstCharacter != 0)
    return event.character >= match.firstCharacter && event.character <= match.lastCharacter;
  return false;
}

// Values outside the three enumerators fall through to false.
bool satisfies(Held rule, bool down) {
  switch (rule) {
    case Held::Required:
      return down;
    case Held::Absent:
      return !down;
    case Held::Either:
      return true;
  }
  return false;
}

// AtMostOneSelected also holds for an empty selection.
bool conditionHolds(KeyCondition condition, const WorkbenchState& s) {
  switch (condition) {
    case KeyCondition::None:
      return true;
    case KeyCondition::Selection:
      return !s.selected.empty();
    case KeyCondition::SelectionAndSeveralChords:
      return !s.selected.empty() && s.progression.size() > 1;
    case KeyCondition::AtMostOneSelected:
      return s.selected.size() <= 1;
  }
  return false;
}

bool onlyRestsSelected(const WorkbenchState& s) {
  return std::ranges::all_of(selectedAscending(s), [&s](int index) {
    return isRest(s.progression[static_cast<size_t>(index)]);
  });
}

// Unlike shiftOctave, never refused: the notes or the octave just stop at the edge.
Chord keyboardOctaveShift(const Chord& chord, int steps) {
  if (isRest(chord)) return chord;
  Chord moved = chord;
  if (chord.customNotes && !chord.customNotes->empty()) {
    for (int& note : *moved.customNotes)
      note = std::clamp(note + 12 * steps, kLowestNote, kHighestNote);
  } else {
    moved.octave = std::clamp(chord.octave + steps, kLowestOctave, kHighestOctave);
  }
  return moved;
}

// Any key other than Up counts as down; only the Up/Down rows rely on this value.
int directionOf(const KeyEvent& press) { return press.key == KeyName::Up ? 1 : -1; }

}  // namespace

// A modal dialog or focus in an input swallows every press. Space and Enter are left alone only
// when the focus ring shows on an activatable control, so a button focused by a mouse click still
// lets Space play.
bool ignoredByGuards(const KeyEvent& press, const KeyContext& context) {
  if (context.modalOpen) return true;
  if (context.focused == FocusedElement::InputControl) return true;
  // Space and Enter belong to the control the user reached from the keyboard.
  const bool activates = press.key == KeyName::Space || press.key == KeyName::Enter;
  return activates && context.focusFromKeyboard &&
         context.focused == FocusedElement::ActivatableControl;
}

// Row order decides overlaps. Mod+Alt+Shift+C reaches row 15 before row 17, whose alt is Either.
// Alt+Shift+Up reaches the octave row 9 before the semitone row 10, which does not care about
// Shift.
const KeyBinding* bindingFor(const KeyEvent& press, const WorkbenchState& state) {
  const KeyModifiers& held = press.modifiers;
  for (const KeyBinding& binding : kKeyBindings) {
    const bool keyMatches = std::ranges::any_of(
        binding.keys, [&press](const KeyMatch& match) { return matches(match, press); });
    if (keyMatches && satisfies(binding.mod, held.mod()) && satisfies(binding.alt, held.alt) &&
        satisfies(binding.shift, held.shift) && conditionHolds(binding.condition, state))
      return &binding;
  }
  return nullptr;
}

KeyboardHandler::KeyboardHandler(Store& store, Commands& commands, KeyboardServices services)
    : store(store), commands(commands), services(std::move(services)) {}

// The pending timer's callback captures this, so it is cancelled before the handler goes away.
KeyboardHandler::~KeyboardHandler() {
  if (resetArmed) services.timers.cancel(resetTimer);
}

bool KeyboardHandler::handle(const KeyEvent& event, const KeyContext& context) {
  // Releases skip the guards, so an audition still stops after the focus has moved.
  if (event.phase == KeyPhase::Release) {
    release(event);
    return false;
  }
  if (ignoredByGuards(event, context)) return false;
  const KeyBinding* binding = bindingFor(event, store.state());
  if (binding == nullptr) return false;
  // A flagged auto-repeat or an all-rests selection still returns true: the press is consumed, so
  // the platform does not act on it either.
  if (binding->ignoresAutoRepeat && event.isAutoRepeat) return true;
  if (binding->skipsAllRests && onlyRestsSelected(store.state())) return true;
  run(*binding, event);
  return true;
}

void KeyboardHandler::run(const KeyBinding& binding, const KeyEvent& press) {
  const WorkbenchState& s = store.state();
  const bool shift = press.modifiers.shift;
  const int direction = directionOf(press);
  const bool up = direction > 0;
  switch (binding.command) {
    case KeyCommand::OpenHelp:
      if (services.notify) services.notify(kOpenHelpNotification);
      return;
    case KeyCommand::ResetProgression:
      return pressReset();
    case KeyCommand::PlayStop:
      return services.playback.toggle();
    case KeyCommand::UndoRedo:
      // Mod+Z undoes and Mod+Shift+Z redoes.
      return shift ? store.redo() : store.undo();
    case KeyCommand::SelectAll:
      return commands.selectAll();
    case KeyCommand::Duplicate:
      return store.duplicateSelected();
    case KeyCommand::Regenerate:
      return store.regenerate(static_cast<int>(s.progression.size()));
    case KeyCommand::Audition:
      return audition();
    case KeyCommand::OctaveShift:
      return transformSelected(
          [direction](const Chord& c, const Chord*, const Chord*) {
            return keyboardOctaveShift(c, direction);
          },
          up ? "Transposed up by an octave" : "Transposed down by an octave");
    case KeyCommand::SemitoneShift:
      return transformSelected(
          [direction](const Chord& c, const Chord*, const Chord*) {
            return transposeSemitones(c, direction);
          },
          up ? "Transposed up by a semitone" : "Transposed down by a semitone");
    case KeyCommand::DiatonicShift:
      return transformSelected(
          [direction, keyRoot = s.anchor, mode = s.mood](const Chord& c, const Chord*,
                                                         const Chord*) {
            return scaleDegreeShift(c, direction, keyRoot, mode);
          },
          up ? "Transposed up diatonically" : "Transposed down diatonically");
    case KeyCommand::Invert:
      return transformSelected(
          [direction, presets = s.userVoicings](const Chord& c, const Chord*, const Chord*) {
            return invert(c, direction, presets);
          },
          up ? "Inverted up" : "Inverted down");
    case KeyCommand::MoveSelection:
      return moveSelection(press);
    case KeyCommand::DeleteSelected:
      return store.deleteSelected();
    case KeyCommand::CopyRomanNumerals:
      return commands.copyRomanNumerals();
    case KeyCommand::CopyRomanNumeral:
      return commands.copyPrimaryRomanNumeral();
    case KeyCommand::CopyProgression:
      return store.copyProgression();
    case KeyCommand::FocusTypeIn:
      if (services.notify) services.notify(kFocusTypeInNotification);
      return;
    case KeyCommand::ToggleEditor:
      return store.setIsEditing(!s.isEditing);
    case KeyCommand::Split:
      return store.splitSelected();
    case KeyCommand::Join:
      return store.joinSelectedChords();
    case KeyCommand::MuteOrMetronome:
      // M alone mutes, and Shift+M toggles the metronome.
      return shift ? commands.toggleMetronome() : commands.toggleMute();
    case KeyCommand::Metronome:
      return commands.toggleMetronome();
    case KeyCommand::ArmMidiInput:
      return commands.toggleMidiInputArmed();
    case KeyCommand::Copy:
      return commands.copySelectionToClipboard();
    case KeyCommand::Cut:
      return commands.cutSelectionToClipboard();
    case KeyCommand::Paste:
      return shift ? store.pasteSpliceFromClipboard() : store.pasteFromClipboard();
    case KeyCommand::RestToggle:
      return toggleRest();
    case KeyCommand::LockOrLoop:
      // Row 29 accepts any modifiers. Mod+L toggles the loop, Shift+L toggles the length locks,
      // and L alone toggles the chord locks.
      if (press.modifiers.mod()) return commands.toggleLoopSelection();
      return shift ? commands.toggleSelectedLengthLocks() : commands.toggleSelectedLocks();
    case KeyCommand::AdjustLength:
      // '[' shortens the selection by one beat and ']' lengthens it by one.
      return store.adjustDurationSelected(press.character == U'[' ? -1 : 1);
    case KeyCommand::SetScaleDegree:
      // Row 31 lets only '1' to '7' through, so the degree is between 1 and 7.
      return setScaleDegree(static_cast<int>(press.character - U'0'));
  }
}

void KeyboardHandler::release(const KeyEvent& event) {
  const bool auditionKey = event.key == KeyName::Enter || letterOf(event) == 'p';
  // Modifiers do not matter here. Only a running audition is stopped, and only by releasing Enter
  // or P.
  if (!auditioning || !auditionKey) return;
  auditioning = false;
  services.playback.stopAudition();
}

// The first press arms the reset and shows the warning for kResetWindowSeconds. A second press
// inside that window cancels the timer and resets the state. Row 2 ignores auto-repeat, so holding
// the keys cannot confirm.
void KeyboardHandler::pressReset() {
  if (resetArmed) {
    resetArmed = false;
    services.timers.cancel(resetTimer);
    store.resetState();
    return;
  }
  resetArmed = true;
  commands.setStatusOverride(std::string(kResetWarning));
  resetTimer = services.timers.callAfter(kResetWindowSeconds, [this] { resetTimedOut(); });
}

void KeyboardHandler::resetTimedOut() {
  resetArmed = false;
  // Only the warning goes: a message shown since then stays.
  if (store.state().lastActionOverride == kResetWarning) commands.setStatusOverride(std::nullopt);
}

// The primary chord is the first selected; row 8 requires a selection, so front() exists. When
// there are no notes, auditioning stays false and a later release does nothing.
void KeyboardHandler::audition() {
  const WorkbenchState& s = store.state();
  const int primary = s.selected.front();
  if (!holdsChord(s, primary)) return;
  std::vector<int> notes = notesOf(s.progression[static_cast<size_t>(primary)], s.userVoicings);
  if (notes.empty()) return;
  auditioning = true;
  services.playback.auditionNotes(std::move(notes));
}

// A single selection resets the cursor to it. With several chords selected, the cursor carries on
// from where the keyboard last left it.
void KeyboardHandler::moveSelection(const KeyEvent& press) {
  const WorkbenchState& s = store.state();
  const int last = static_cast<int>(s.progression.size()) - 1;
  if (last < 0) return;
  if (s.selected.size() == 1) keyboardCursor = s.selected.front();

  const bool left = press.key == KeyName::Left;
  // Mod jumps to either end; otherwise the cursor moves one step and is clamped. For example, with
  // 4 chords and the cursor on 3, Right gives clamp(4, 0, 3) = 3.
  const int target = press.modifiers.mod() ? (left ? 0 : last)
                                           : std::clamp(keyboardCursor + (left ? -1 : 1), 0, last);
  keyboardCursor = target;
  if (!press.modifiers.shift) {
    store.select(target);
    return;
  }
  // A range leaves lastSingleSelected alone, so it stays the fixed end.
  const int fixedEnd = s.lastSingleSelected.value_or(0);
  std::vector<int> range;
  for (int index = std::min(fixedEnd, target); index <= std::max(fixedEnd, target); ++index)
    range.push_back(index);
  store.select(std::move(range));
}

void KeyboardHandler::transformSelected(const Store::ChordTransform& transform,
                                        std::string_view label) {
  // The selection is copied, so the list handed to transformAt stays fixed while the store changes
  // its state.
  const std::vector<int> indices = store.state().selected;
  store.transformAt(indices, transform, label);
}

void KeyboardHandler::toggleRest() {
  const WorkbenchState& s = store.state();
  if (!holdsChord(s, s.selected.front())) return;
  // The primary chord decides the direction for the whole selection: a rest there turns every rest
  // back, and otherwise every chord becomes a rest.
  const bool backToChords = isRest(s.progression[static_cast<size_t>(s.selected.front())]);
  // Only rests turn back and only chords turn into rests: a chord selected
  // along with rests keeps its quality, and a rest never remembers "Rest".
  if (backToChords) {
    transformSelected(
        [](const Chord& c, const Chord*, const Chord*) {
          if (!isRest(c)) return c;
          Chord chord = c;
          chord.type = c.originalType.value_or("Major");
          return chord;
        },
        "Converted Rest back to standard");
  } else {
    transformSelected(
        [](const Chord& c, const Chord*, const Chord*) {
          if (isRest(c)) return c;
          Chord rest = c;
          // The quality is remembered so the rest can later turn back into the same chord.
          rest.originalType = c.type;
          rest.type = std::string(kRest);
          return rest;
        },
        "Converted to Rest");
  }
}

void KeyboardHandler::setScaleDegree(int degree) {
  const WorkbenchState& s = store.state();
  transformSelected(
      [degree, keyRoot = s.anchor, mode = s.mood](const Chord& c, const Chord*, const Chord*) {
        if (isRest(c)) return c;
        const int current = nearestScaleStep(c.root, keyRoot, mode);
        // The shift is the target step (degree − 1) minus the chord's nearest step. For example, a
        // nearest step of 4 and key '2' give 1 − 4 = −3. Rests are left as they are.
        return scaleDegreeShift(c, degree - 1 - current, keyRoot, mode);
      },
      "Set scale degree to " + std::to_string(degree));
}

}  // namespace zandiro
