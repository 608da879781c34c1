#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/arpeggio.h"
#include "engine/chord_notes.h"
#include "engine/user_voicings.h"
#include "theory/music_types.h"
#include "theory/note_names.h"

namespace zandiro {

// The text-valued settings are enums in the program; sessions and share links
// store them under the exact names of these tables, in enum order. The
// arpeggiator's own vocabulary lives with the arpeggiator (engine/arpeggio.h).

enum class MidiInMode { Off, Step, Trigger };
inline constexpr std::array<std::string_view, 3> kMidiInModeNames{"Off", "Step", "Trigger"};

enum class ResizeSide { Left, Right };
inline constexpr std::array<std::string_view, 2> kResizeSideNames{"left", "right"};

enum class Popover { Card };
inline constexpr std::array<std::string_view, 1> kPopoverNames{"card"};

inline constexpr std::array<std::string_view, 2> kAccidentalsNames{"sharp", "flat"};

// The enum whose name is exactly `text`; none for any other text.
template <class Enum, size_t N>
constexpr std::optional<Enum> enumNamed(const std::array<std::string_view, N>& names,
                                        std::string_view text) {
  for (size_t k = 0; k < N; ++k)
    if (names[k] == text) return static_cast<Enum>(k);
  return std::nullopt;
}

constexpr std::string_view midiInModeName(MidiInMode m) {
  return kMidiInModeNames[static_cast<int>(m)];
}
constexpr std::string_view resizeSideName(ResizeSide s) {
  return kResizeSideNames[static_cast<int>(s)];
}
constexpr std::string_view popoverName(Popover p) { return kPopoverNames[static_cast<int>(p)]; }
constexpr std::string_view accidentalsName(Accidentals a) {
  return kAccidentalsNames[static_cast<int>(a)];
}

constexpr std::optional<MidiInMode> parseMidiInMode(std::string_view text) {
  return enumNamed<MidiInMode>(kMidiInModeNames, text);
}
constexpr std::optional<ResizeSide> parseResizeSide(std::string_view text) {
  return enumNamed<ResizeSide>(kResizeSideNames, text);
}
constexpr std::optional<Popover> parsePopover(std::string_view text) {
  return enumNamed<Popover>(kPopoverNames, text);
}
constexpr std::optional<Accidentals> parseAccidentals(std::string_view text) {
  return enumNamed<Accidentals>(kAccidentalsNames, text);
}

// Where the open suggestions panel puts the next chord: after the chord at
// `afterIndex`, or after the last chord when none (append mode).
struct SuggestionsPlace {
  std::optional<int> afterIndex;
  friend bool operator==(const SuggestionsPlace&, const SuggestionsPlace&) = default;
};

// The copy of the settings that the sound engine plays with.
struct PlaybackSettings {
  double bpm = 100;
  ArpMode arpMode = ArpMode::Off;
  ArpRate arpRate = ArpRate::Eighth;
  bool arpTriplet = false;
  bool arpDotted = false;
  bool arpRetrigger = true;
  bool metronomeEnabled = false;
  double synthTime = 50;
  double synthTone = 40;
  friend bool operator==(const PlaybackSettings&, const PlaybackSettings&) = default;
};

// What the interface shows of its own gestures: open popovers and panels, a
// card edge under the pointer. Several regions share it, so it lives in the
// store, but a change of it alone is no change of the work: it records no
// history, bumps no revision and never reaches the saved session.
struct ViewState {
  std::optional<Popover> activePopover;
  std::optional<int> openCardMenuIndex;
  std::optional<int> draggingResizeIndex;
  ResizeSide draggingResizeSide = ResizeSide::Right;
  double draggingResizeDeltaPx = 0;

  // The setup panels of the transport bar; at most one is open.
  bool showAudioSetup = false;
  bool showMidiSetup = false;
  bool showLoopSetup = false;
  bool showArpSetup = false;

  friend bool operator==(const ViewState&, const ViewState&) = default;
};

// Everything the workbench holds. The values below are those of a fresh start,
// except the progression, which the store generates (four chords, with the
// four lock entries below).
struct WorkbenchState {
  Progression progression;
  Mode mood = Mode::Major;
  int anchor = 0;  // key root pitch class
  Complexity complexity = Complexity::Triads;
  std::string voicing = "Close";  // a built-in style or a user preset name
  UserVoicings userVoicings;      // the user voicing presets, oldest first
  bool lockKey = false;
  Accidentals accidentals = Accidentals::Sharp;

  // One entry per chord, moving with its chord.
  std::vector<bool> locked = std::vector<bool>(4, false);
  std::vector<bool> lengthLocked = std::vector<bool>(4, false);

  std::vector<int> selected{0};  // in the order added; the first is the primary chord
  std::optional<int> lastSingleSelected = 0;
  std::optional<SuggestionsPlace> suggestionsIndex;  // none = the panel is closed
  bool suggestionsStayMode = false;

  std::string lastAction = "Generated a new progression";
  std::optional<std::string> lastActionOverride;

  double bpm = 100;
  bool loop = true;
  int loopStart = 0;  // whole beats from the start of the progression
  int loopEnd = 16;
  bool loopBracketsEnabled = true;

  ArpMode arpMode = ArpMode::Off;
  ArpRate arpRate = ArpRate::Eighth;
  bool arpTriplet = false;
  bool arpDotted = false;
  bool arpRetrigger = true;
  bool metronomeEnabled = false;
  double synthTime = 50;  // 0..100
  double synthTone = 40;  // 0..100

  double volume = 0;  // decibels
  bool isMuted = false;
  double preMuteVolume = 0;

  std::optional<std::string> midiInPortId;
  std::optional<std::string> midiOutPortId;
  MidiInMode midiInMode = MidiInMode::Off;
  int midiInChannel = 0;  // 0 = every channel
  int midiOutChannel = 1;
  bool midiInArmed = false;
  std::vector<int> midiTriggered;  // chord indices held down, no repeats
  std::optional<std::string> midiError;

  std::optional<Progression> clipboard;

  bool isEditing = false;
  std::vector<int> editingNotes;

  ViewState view;
};

// The spelling a key is customarily written in.
inline Accidentals accidentalsFor(int keyRoot, Mode mode) {
  return prefersFlats(keyRoot, mode) ? Accidentals::Flat : Accidentals::Sharp;
}

// `count` lock entries: entry i is flags[i], false where `flags` has none.
inline std::vector<bool> locksFor(const std::vector<bool>& flags, size_t count) {
  std::vector<bool> locks(count, false);
  for (size_t i = 0; i < count && i < flags.size(); ++i) locks[i] = flags[i];
  return locks;
}

inline PlaybackSettings playbackSettingsOf(const WorkbenchState& s) {
  return {s.bpm,          s.arpMode,          s.arpRate,   s.arpTriplet, s.arpDotted,
          s.arpRetrigger, s.metronomeEnabled, s.synthTime, s.synthTone};
}

}  // namespace zandiro
