/*
 * Converts the workbench state to and from the stored session JSON and restores a session at
 * start-up. Saving goes from WorkbenchState to a SessionSnapshot, then to JSON, then to compact
 * text. Restoring reads the session key, parses it within a byte and depth bound, refuses a
 * progression over the carried limit, restores voicing presets before the chords so that
 * normalizeChord can use them, and then applySession pushes the key, chords, locks, arpeggiator
 * settings and volume into the Store. Any session that cannot be used is first copied under the
 * unreadable key and only then removed, and restoreAtStartUp prefers a share link from the address
 * fragment over the stored session.
 */
#include "state/session.h"

#include <cmath>
#include <optional>
#include <utility>

#include "state/bounded_json.h"
#include "state/share_link.h"
#include "state/stored_value_limits.h"

namespace zandiro {

namespace {

constexpr std::string_view kRestoredLabel = "Restored session";
// Before the figure that was passed: "too many chords: 100,001, at most 100,000".
constexpr std::string_view kLinkRefused = "The link was not loaded: ";
constexpr std::string_view kSessionKeptAside = "The stored session was kept aside: ";
constexpr double kMutedLevel = -60;  // decibels

// Whole numbers are written without a fraction, as people expect to read them.
Json numberValue(double value) {
  // Doubles hold every whole number up to 2^53 exactly, so only values in that range are cast: 3.0
  // is written as 3, while 2.5 and larger whole values stay doubles.
  constexpr double kLargestExactWhole = 9007199254740992.0;  // 2^53
  if (value == std::floor(value) && std::abs(value) <= kLargestExactWhole)
    return static_cast<int64_t>(value);
  return value;
}

const Json* member(const Json& session, const char* name) {
  if (!session.is_object()) return nullptr;
  auto it = session.find(name);
  return it == session.end() ? nullptr : &*it;
}

std::optional<bool> flagIn(const Json& session, const char* name) {
  const Json* value = member(session, name);
  // A missing member or one of the wrong type gives no value, and callers then leave the store's
  // current setting alone.
  if (!value || !value->is_boolean()) return std::nullopt;
  return value->get<bool>();
}

std::optional<double> numberIn(const Json& session, const char* name) {
  const Json* value = member(session, name);
  if (!value || !value->is_number()) return std::nullopt;
  const double number = value->get<double>();
  // Infinite and NaN numbers count as absent.
  if (!std::isfinite(number)) return std::nullopt;
  return number;
}

std::optional<std::string> textIn(const Json& session, const char* name) {
  const Json* value = member(session, name);
  if (!value || !value->is_string()) return std::nullopt;
  return value->get<std::string>();
}

// A preset is an array of finite numbers; anything else is not one.
std::optional<std::vector<int>> offsetsIn(const Json& value) {
  if (!value.is_array()) return std::nullopt;
  std::vector<int> offsets;
  for (const Json& element : value) {
    // One non-numeric element rejects the whole preset, which presetsIn then skips.
    if (!element.is_number()) return std::nullopt;
    const double number = element.get<double>();
    if (!std::isfinite(number)) return std::nullopt;
    offsets.push_back(octaveOffsetFrom(number));
  }
  return offsets;
}

std::vector<Store::VoicingPreset> presetsIn(const Json& session) {
  std::vector<Store::VoicingPreset> presets;
  const Json* stored = member(session, "userVoicings");
  // A missing or non-object voicing member gives no presets, and the store's presets are then left
  // as they are.
  if (!stored || !stored->is_object()) return presets;
  for (const auto& [name, value] : stored->items())
    if (std::optional<std::vector<int>> offsets = offsetsIn(value))
      presets.push_back({name, std::move(*offsets)});
  return presets;
}

// The chords' octaves are fitted to the notes they sound with `presets`.
Progression chordsIn(const Json& session, const UserVoicings& presets) {
  Progression chords;
  const Json* stored = member(session, "progression");
  if (!stored || !stored->is_array()) return chords;
  // Chords that normalizeChord rejects are skipped one by one, so the others still load.
  for (const Json& element : *stored)
    if (std::optional<Chord> chord = normalizeChord(element, presets))
      chords.push_back(std::move(*chord));
  return chords;
}

std::vector<bool> locksIn(const Json& session) {
  std::vector<bool> locks;
  const Json* stored = member(session, "locked");
  if (!stored || !stored->is_array()) return locks;
  // A non-boolean element counts as unlocked but keeps its place, so each flag stays at the
  // position of its chord.
  for (const Json& element : *stored) locks.push_back(element.is_boolean() && element.get<bool>());
  return locks;
}

// Keeps the text under the unreadable key before the session goes, so a
// failed restore never destroys what the user made.
WriteResult setAside(KeyValueStore& storage, const std::string& text) {
  // The copy is written before the session is removed; if the copy fails, the session key is left
  // untouched and the failure is returned.
  WriteResult copied = storage.set(std::string(kUnreadableSessionKey), text);
  if (!copied.ok()) return copied;
  return storage.remove(std::string(kSessionKey));
}

void applySession(Store& store, const Json& session, Progression chords,
                  const MasterVolume& setMasterVolume) {
  // A missing or unknown mood falls back to Major, and a missing anchor to 0.
  const Mode mood = parseMode(textIn(session, "mood").value_or("")).value_or(Mode::Major);
  const int anchor = keyRootFrom(numberIn(session, "anchor").value_or(0));
  store.restoreKey({anchor, mood}, flagIn(session, "lockKey"));

  // After a start the global voicing is "Close", and chords that follow it get it.
  store.setProgression(std::move(chords), std::string(kRestoredLabel));
  store.setLocked(locksIn(session));

  // A missing or unknown arpeggiator name leaves the store's current mode or rate unchanged.
  if (auto mode = parseArpMode(textIn(session, "arpMode").value_or(""))) store.setArpMode(*mode);
  if (auto rate = parseArpRate(textIn(session, "arpRate").value_or(""))) store.setArpRate(*rate);
  if (auto on = flagIn(session, "arpTriplet")) store.setArpTriplet(*on);
  if (auto on = flagIn(session, "arpDotted")) store.setArpDotted(*on);
  if (auto on = flagIn(session, "arpRetrigger")) store.setArpRetrigger(*on);

  const std::optional<bool> muted = flagIn(session, "isMuted");
  if (auto stored = numberIn(session, "volume")) {
    const double volume = volumeFrom(*stored);
    store.setVolume(volume);
    // A muted session sends the muted level to the master while the store keeps the stored volume:
    // a volume of -12 with isMuted true gives the master -60 dB and the store -12. Without a
    // stored volume, the master is not set here.
    if (setMasterVolume) setMasterVolume(muted == true ? kMutedLevel : volume);
  }
  // The mute flag is applied even when no volume was stored.
  if (muted) store.setIsMuted(*muted);
  if (auto stored = numberIn(session, "preMuteVolume")) store.setPreMuteVolume(volumeFrom(*stored));
}

}  // namespace

// Copies the state's fields and fits the lock list to the chord count, so the snapshot can be
// written from another thread while the state changes.
SessionSnapshot sessionSnapshotOf(const WorkbenchState& state, UserVoicings presets) {
  return {
      .progression = state.progression,
      .mood = state.mood,
      .anchor = state.anchor,
      .locked = locksFor(state.locked, state.progression.size()),
      .lockKey = state.lockKey,
      .arpMode = state.arpMode,
      .arpRate = state.arpRate,
      .arpTriplet = state.arpTriplet,
      .arpDotted = state.arpDotted,
      .arpRetrigger = state.arpRetrigger,
      .volume = state.volume,
      .isMuted = state.isMuted,
      .preMuteVolume = state.preMuteVolume,
      .presets = std::move(presets),
  };
}

Json sessionToJson(const SessionSnapshot& stored) {
  Json progression = Json::array();
  for (const Chord& chord : stored.progression) progression.push_back(chordToJson(chord));
  Json locked = Json::array();
  // The lock list is fitted to the chord count again, so the JSON carries one flag per chord.
  for (bool lock : locksFor(stored.locked, stored.progression.size())) locked.push_back(lock);
  Json voicings = Json::object();
  for (const VoicingPreset& preset : stored.presets.presets())
    voicings[preset.name] = preset.offsets;

  Json session = Json::object();
  session["progression"] = std::move(progression);
  session["mood"] = modeName(stored.mood);
  session["anchor"] = stored.anchor;
  session["locked"] = std::move(locked);
  session["lockKey"] = stored.lockKey;
  session["arpMode"] = arpModeName(stored.arpMode);
  session["arpRate"] = arpRateName(stored.arpRate);
  session["arpTriplet"] = stored.arpTriplet;
  session["arpDotted"] = stored.arpDotted;
  session["arpRetrigger"] = stored.arpRetrigger;
  session["volume"] = numberValue(stored.volume);
  session["isMuted"] = stored.isMuted;
  session["preMuteVolume"] = numberValue(stored.preMuteVolume);
  session["userVoicings"] = std::move(voicings);
  return session;
}

Json sessionToJson(const WorkbenchState& state, const UserVoicings& presets) {
  return sessionToJson(sessionSnapshotOf(state, presets));
}

std::string sessionText(const SessionSnapshot& session) {
  // Compact output; invalid UTF-8 in names or texts is replaced instead of making the dump throw.
  return sessionToJson(session).dump(-1, ' ', false, Json::error_handler_t::replace);
}

std::string sessionText(const WorkbenchState& state, const UserVoicings& presets) {
  return sessionText(sessionSnapshotOf(state, presets));
}

RestoreOutcome restoreSession(Store& store, KeyValueStore& storage,
                              const MasterVolume& setMasterVolume) {
  const std::optional<std::string> text = storage.get(std::string(kSessionKey));
  // No stored session gives NothingStored and writes nothing.
  if (!text) return RestoreOutcome::NothingStored;
  // Bounded before anything recursive walks it: a hand-edited session could
  // nest deep enough to exhaust the stack.
  const std::optional<Json> parsed = parseBoundedJson(*text, kMaxSessionBytes);
  // A text that cannot be parsed within the bound is set aside; the result of setting it aside is
  // not checked.
  if (!parsed) {
    (void)setAside(storage, *text);
    return RestoreOutcome::Unusable;
  }
  const Json& session = *parsed;
  // Refused whole, like a link over the figure: the user's chords stay kept aside.
  if (const Json* stored = member(session, "progression");
      stored && stored->is_array() && stored->size() > mostCarried(Carried::Chords)) {
    // The status line explains the refusal; the session itself is not applied at all.
    store.setLastAction(std::string(kSessionKeptAside) +
                        tooManyCarried(Carried::Chords, stored->size()));
    (void)setAside(storage, *text);
    return RestoreOutcome::Unusable;
  }

  // Presets come first, so chords that use them sound right from the start.
  if (std::vector<Store::VoicingPreset> presets = presetsIn(session); !presets.empty())
    store.restoreUserVoicings(presets);

  // The store's voicings are read after the presets were restored, so the chords are fitted with
  // them.
  Progression chords = chordsIn(session, store.state().userVoicings);
  // A session with no usable chord is unusable even when its other fields are fine.
  if (chords.empty()) {
    (void)setAside(storage, *text);
    return RestoreOutcome::Unusable;
  }
  applySession(store, session, std::move(chords), setMasterVolume);
  return RestoreOutcome::Restored;
}

StartUpSource restoreAtStartUp(Store& store, KeyValueStore& storage,
                               std::string_view addressFragment,
                               const MasterVolume& setMasterVolume) {
  // A leading "#" is dropped, so "#abc" and "abc" read the same.
  if (addressFragment.starts_with('#')) addressFragment.remove_prefix(1);
  std::string linkProblem;
  if (!addressFragment.empty()) {
    ShareLinkReading link = readShareLink(addressFragment);
    // A readable link wins, and the stored session is then not read at all.
    if (link.session) {
      loadSharedSession(store, *link.session);
      return StartUpSource::SharedLink;
    }
    linkProblem = std::move(link.problem);
  }
  // A link that could not be read still lets the stored session load.
  const RestoreOutcome restored = restoreSession(store, storage, setMasterVolume);
  // Said after the restore, whose own status it replaces.
  if (!linkProblem.empty()) store.setLastAction(std::string(kLinkRefused) + linkProblem);
  switch (restored) {
    case RestoreOutcome::Restored:
      return StartUpSource::StoredSession;
    case RestoreOutcome::Unusable:
      return StartUpSource::UnusableSession;
    case RestoreOutcome::NothingStored:
      break;
  }
  return StartUpSource::Initial;
}

WriteResult removeStoredSession(KeyValueStore& storage) {
  const std::optional<std::string> text = storage.get(std::string(kSessionKey));
  // Nothing stored counts as success, and nothing is written.
  if (!text) return {};
  return setAside(storage, *text);
}

}  // namespace zandiro
