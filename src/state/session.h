#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/chord_json.h"
#include "state/key_value_store.h"
#include "state/store.h"
#include "state/workbench_state.h"

namespace zandiro {

// The keys of the local key-value store.
inline constexpr std::string_view kSessionKey = "brevika-state-v2";
inline constexpr std::string_view kThemeKey = "brevika-theme-v2";
// A stored session that could not be restored is kept here, not thrown away.
inline constexpr std::string_view kUnreadableSessionKey = "brevika-state-v2-unreadable";

inline constexpr std::string_view kSaveFailedPrefix = "⚠️ Could not save the session: ";

// The session value: progression, key, locks, arpeggiator, volume and the
// user voicing presets (name -> octave offsets, oldest first), members in that
// fixed order. The session writer passes the state's own presets.
// Tempo, loop, voicing, complexity and the rest start afresh after a restart.
Json sessionToJson(const WorkbenchState& state, const UserVoicings& presets);
// The same as compact JSON text, the form stored under kSessionKey.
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
// are repaired or dropped silently. A session that does not parse or holds no
// valid chord is kept under kUnreadableSessionKey, then removed; when the copy
// cannot be written the session stays where it is.
RestoreOutcome restoreSession(Store& store, KeyValueStore& storage,
                              const MasterVolume& setMasterVolume);

enum class StartUpSource { Initial, SharedLink, StoredSession };

// Start-up: a share link in the address's fragment wins over the stored
// session. On SharedLink the caller removes the fragment from the address; an
// invalid fragment stays there and the stored session is restored instead.
StartUpSource restoreAtStartUp(Store& store, KeyValueStore& storage,
                               std::string_view addressFragment,
                               const MasterVolume& setMasterVolume);

// The error screen's reset: the stored session goes, keeping a copy under
// kUnreadableSessionKey; the theme stays.
WriteResult removeStoredSession(KeyValueStore& storage);

// Writes the session whenever one of its fields changed, and once when it is
// made: create it after the start-up restore. A write the storage refuses puts
// kSaveFailedPrefix and the reason on the status line; the next change tries again.
class SessionWriter {
 public:
  SessionWriter(Store& store, KeyValueStore& storage);
  SessionWriter(const SessionWriter&) = delete;
  SessionWriter& operator=(const SessionWriter&) = delete;

 private:
  void writeIfChanged();

  Store& store;
  KeyValueStore& storage;
  std::string lastWritten;
  std::string lastRefused;
  bool writing = false;  // the failure status is a store change of its own
  Subscription subscription;
};

}  // namespace zandiro
