#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/arpeggio.h"
#include "engine/chord_json.h"
#include "state/key_value_store.h"
#include "state/store.h"
#include "state/stored_value_limits.h"
#include "state/workbench_state.h"

namespace zandiro {

// The keys of the local key-value store.
inline constexpr std::string_view kSessionKey = "brevika-state-v2";
inline constexpr std::string_view kThemeKey = "brevika-theme-v2";
// A stored session that could not be restored is kept here, not thrown away.
inline constexpr std::string_view kUnreadableSessionKey = "brevika-state-v2-unreadable";

// A stored session longer than this is not read: it is kept aside like any
// unreadable one.
inline constexpr size_t kMaxSessionBytes = mostCarried(Carried::SessionBytes);

// What a session holds: progression, key, locks, arpeggiator, volume and the
// user voicing presets. Tempo, loop, voicing, complexity and the rest start
// afresh after a restart. A copy of these few fields is all the session
// writer's thread ever sees of the store.
struct SessionSnapshot {
  Progression progression;
  Mode mood = Mode::Major;
  int anchor = 0;
  std::vector<bool> locked;  // one per chord
  bool lockKey = false;
  ArpMode arpMode = ArpMode::Off;
  ArpRate arpRate = ArpRate::Eighth;
  bool arpTriplet = false;
  bool arpDotted = false;
  bool arpRetrigger = true;
  double volume = 0;
  bool isMuted = false;
  double preMuteVolume = 0;
  UserVoicings presets;  // name -> octave offsets, oldest first
};

SessionSnapshot sessionSnapshotOf(const WorkbenchState& state, UserVoicings presets);

// The session value, members in a fixed order, presets as an object of
// name -> octave offsets.
Json sessionToJson(const SessionSnapshot& session);
Json sessionToJson(const WorkbenchState& state, const UserVoicings& presets);
// The same as compact JSON text, the form stored under kSessionKey.
std::string sessionText(const SessionSnapshot& session);
std::string sessionText(const WorkbenchState& state, const UserVoicings& presets);

// Tells the sound engine the master level, in decibels.
using MasterVolume = std::function<void(double decibels)>;

enum class RestoreOutcome {
  NothingStored,
  Restored,
  Unusable,  // kept under kUnreadableSessionKey and removed; the initial state stays
};

// Applies the stored session through the store's actions, each an undoable
// change, and leaves "Restored session" on the status line. Unreadable parts
// are repaired or dropped silently. A session that does not parse, is longer
// than kMaxSessionBytes, nests deeper than kMaxJsonDepth or holds no valid
// chord is kept under kUnreadableSessionKey, then removed; when the copy
// cannot be written the session stays where it is. One holding more chords
// than the limits table allows is kept aside the same way, and the status
// line names the figure.
RestoreOutcome restoreSession(Store& store, KeyValueStore& storage,
                              const MasterVolume& setMasterVolume);

enum class StartUpSource {
  Initial,
  SharedLink,
  StoredSession,
  UnusableSession,  // the stored session was kept aside; the initial state stays
};

// Start-up: a share link in the address's fragment wins over the stored
// session. On SharedLink the caller removes the fragment from the address; an
// invalid fragment stays there and the stored session is restored instead;
// a link over a figure of the limits table names it on the status line.
StartUpSource restoreAtStartUp(Store& store, KeyValueStore& storage,
                               std::string_view addressFragment,
                               const MasterVolume& setMasterVolume);

// The error screen's reset: the stored session goes, keeping a copy under
// kUnreadableSessionKey; the theme stays.
WriteResult removeStoredSession(KeyValueStore& storage);

}  // namespace zandiro
