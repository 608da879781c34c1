#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/chord_notes.h"
#include "engine/random.h"
#include "state/history.h"
#include "state/system_clipboard.h"
#include "state/workbench_state.h"
#include "theory/music_types.h"
#include "theory/note_names.h"

namespace zandiro {

// Milliseconds since the epoch.
using Clock = std::function<int64_t()>;
Clock systemClock();

// The outside world as the store sees it; tests pass fixed ones.
struct StoreServices {
  Clock clock = systemClock();                  // stamps the ids of chords the store makes
  RandomSource random = defaultRandomSource();  // every generating action draws from it
  // None: reading the clipboard fails and writing to it is ignored.
  std::shared_ptr<SystemClipboard> systemClipboard = nullptr;
};

struct SetProgressionOptions {
  bool preserveVoicing = false;  // keep each chord's voicing instead of the global one
};

// The chords with the global voicing, except those that keep their own
// (a card voicing or custom notes).
Progression applyGlobalVoicing(Progression chords, std::string_view voicing);

// Four fresh chords in C major, triads, "Close": the opening progression,
// and the one a reset brings back.
Progression defaultProgression(const RandomSource& random);

// Keeps an observer subscribed while it lives. It may outlive the store.
class Subscription {
 public:
  Subscription() = default;
  Subscription(Subscription&& other) noexcept;
  Subscription& operator=(Subscription&& other) noexcept;
  Subscription(const Subscription&) = delete;
  Subscription& operator=(const Subscription&) = delete;
  ~Subscription();

  void unsubscribe();

 private:
  friend class Store;
  struct Observers {
    int nextId = 0;
    std::map<int, std::function<void()>> callbacks;
  };
  Subscription(std::weak_ptr<Observers> observers, int id);

  std::weak_ptr<Observers> observers;
  int id = 0;
};

// The one writer of the workbench state. Every action is synchronous, never
// fails, and does nothing at all (no field, no status, no history step, no
// observer call) when its precondition does not hold. Indices are 0-based;
// status texts count chords from 1.
class Store {
 public:
  // Starts with four fresh chords in C major, triads, "Close".
  explicit Store(StoreServices services = {});
  Store(const Store&) = delete;
  Store& operator=(const Store&) = delete;

  const WorkbenchState& state() const { return current; }
  const ViewState& view() const { return current.view; }
  // Counts the changes of the work, that is of everything but the view state.
  // An unchanged number means an unchanged state, so an observer that only
  // cares for the work (the session writer) skips the rest at no cost.
  uint64_t revision() const { return changes; }
  // The stored key while the key is locked, else the key detected from the chords.
  Key effectiveKey() const;
  // The override when it is a non-empty text, else lastAction.
  const std::string& statusText() const;
  PlaybackSettings playbackSettings() const { return playbackSettingsOf(current); }
  // The source every generating action draws from; the inspector's re-rolls draw from it too.
  const RandomSource& randomSource() const { return services.random; }

  // Calls `observer` after every change of the state, until the handle goes.
  [[nodiscard]] Subscription subscribe(std::function<void()> observer);

  void undo();
  void redo();
  bool canUndo() const { return history.canUndo(); }
  bool canRedo() const { return history.canRedo(); }

  // Plain setters: no status text.
  void setBpm(double bpm);
  void setLoop(bool on);
  void setLoopBracketsEnabled(bool on);
  void setAccidentals(Accidentals accidentals);
  void setArpMode(ArpMode mode);
  void setArpRate(ArpRate rate);
  void setArpTriplet(bool on);
  void setArpDotted(bool on);
  void setArpRetrigger(bool on);
  void setMetronomeEnabled(bool on);
  void setSynthTime(double value);
  void setSynthTone(double value);
  void setVolume(double decibels);
  void setIsMuted(bool muted);
  void setPreMuteVolume(double decibels);
  void setMidiInPort(std::optional<std::string> portId);
  void setMidiOutPort(std::optional<std::string> portId);
  void setMidiInMode(MidiInMode mode);
  void setMidiInChannel(int channel);
  void setMidiOutChannel(int channel);
  void setMidiInArmed(bool armed);
  void setMidiError(std::optional<std::string> error);
  void setIsEditing(bool editing);
  void setEditingNotes(std::vector<int> notes);
  void setActivePopover(std::optional<Popover> popover);
  void setDraggingResize(std::optional<int> index, ResizeSide side, double deltaPx);
  // Both set only the override, which stays until the next history write.
  void setLastAction(std::string text);
  void setLastActionOverride(std::optional<std::string> text);

  // Setters with a rule of their own.
  void setShowAudioSetup(bool show);  // each of the four closes the other three
  void setShowMidiSetup(bool show);
  void setShowLoopSetup(bool show);
  void setShowArpSetup(bool show);
  void setOpenCardMenuIndex(std::optional<int> index);
  void setMidiTrigger(int index, bool on);
  void setLocked(const std::vector<bool>& flags);
  void setLengthLocked(const std::vector<bool>& flags);
  void setLoopRange(double start, double end);

  // Key and generation.
  void setMood(Mode mood);
  void setAnchor(int root);
  void setComplexity(Complexity complexity);
  void setVoicing(std::string voicing);
  void setLockKey(bool locked);
  // `count` fresh chords (default: as many as now), keeping locked chords and
  // the lengths of length-locked ones. A count below 1 does nothing.
  void regenerate(std::optional<int> count = std::nullopt);
  void addChord();
  void insertAt(int index);
  void setProgression(Progression chords, std::string label = "Loaded progression",
                      SetProgressionOptions options = {});
  void resetState();

  // Selection and suggestions. A single index is a click on a card; a list
  // (empty for none) is a multiple selection.
  void select(int index);
  void select(std::vector<int> indices);
  void setSuggestionsIndex(std::optional<int> index);
  void closeSuggestions();
  void setSuggestionsStayMode(bool stay);
  void applySuggestion(Chord chord, std::string_view label);

  // Locks.
  void toggleLocked(int index);
  void toggleLengthLocked(int index);
  void toggleSelectedLocks();
  void toggleLengthLockedSelected();
  void toggleAllLocks(bool locked);

  // Loop.
  void loopSelected();

  // Editing the progression --------------------------------------------------
  // Lock flags move with their chords through every change of order.

  // Removing, duplicating and reordering. A removal never leaves the selection
  // empty while chords remain; deleting the selection keeps the last chord.
  void deleteAt(int index);
  void cutAt(int index);
  void deleteSelected();
  void duplicateAt(int index);
  void duplicateSelected();
  void move(int from, int to);
  // The selection, gathered into one block, one place left (-1) or right (+1).
  void moveSelected(int direction);
  // The selection as one block at `index` among the unselected chords.
  void reorderBlock(int index, std::optional<std::string> label = std::nullopt);
  void splitSelected();
  void joinSelectedChords();
  // Keeps only what lies inside the loop range, which then spans it all.
  void cropProgression();

  // Durations, each clamped to 1..16 beats.
  void setDuration(int index, double beats);
  // Moves the seam with the chord before, whose length gives way.
  void setDurationLeft(int index, double beats);
  void setDurationsRelative(const std::map<int, double>& startDurations, double delta);
  void adjustDurationSelected(double delta);

  // Replacing and transforming chords. A transform gets the chord and its
  // neighbours (none at the ends).
  using ChordTransform =
      std::function<Chord(const Chord& chord, const Chord* previous, const Chord* next)>;
  void updateAt(int index, Chord chord, std::string label = "Edited chord");
  // Each chord keeps its id and length whatever the transform returns.
  void transformAt(const std::vector<int>& indices, const ChordTransform& transform,
                   std::string_view label);
  void applyToAll(const ChordTransform& transform, std::string label);
  // The same, and in the same undo step the key becomes `key` and is locked
  // (Flip on every chord mirrors the progression into the other mood).
  void applyToAllInKey(const ChordTransform& transform, std::string label, Key key);
  void fitVoiceLeading();

  // The internal clipboard holds whole records; the system one holds symbols.
  void copySelected();
  void copyChord(int index);
  void copyProgression();
  void cutSelected();
  // Pasting over from `at`: existing chords keep their id, length and locks.
  void pasteSelected(int at);
  void pasteChord(int index);
  void pasteProgression(int at, Progression chords);
  // Inserts fresh unlocked copies after `after`.
  void pasteSplice(int after, Progression chords);
  // Both finish when the system clipboard answers, with the selection and
  // internal clipboard of the moment they were called.
  void pasteFromClipboard();
  void pasteSpliceFromClipboard();

  // Chord voicings and user voicing presets. The presets are this store's
  // own (state().userVoicings), outside the undo history.
  using VoicingPreset = zandiro::VoicingPreset;
  void applyVoicingToSelected(const std::string& name);
  void followGlobalVoicing();
  void extractVoicing(int index);
  // The last preset becomes the global voicing.
  void importVoicings(const std::vector<VoicingPreset>& presets);
  // Registers presets from a stored session or a link, without a status.
  void restoreUserVoicings(const std::vector<VoicingPreset>& presets);
  void clearUserVoicings();
  void deleteUserVoicing(const std::string& name);

  // The header's type-in field: chord symbols, else roman numerals in the
  // stored key, replace the progression. False when nothing could be read,
  // and then nothing changes.
  bool commitTypeIn(std::string_view text);
  // ---------------------------------------------------- Editing the progression

  // Session restore and share links ------------------------------------------
  // Their loaders (session.h, share_link.h) call these between ordinary actions.

  // The key exactly as a saved session holds it, without key detection, and
  // the key lock when given: an undoable change without a status text.
  void restoreKey(Key key, std::optional<bool> lockKey);
  // Locks the key without a status text or an undo step.
  void lockKeyQuietly();
  // ------------------------------------------- Session restore and share links

 private:
  // How an action touches the thirteen history fields.
  enum class HistoryWrite {
    None,    // writes none: the status override stays and no step is recorded
    Values,  // writes some, but not the three lists: a step when a value differs
    Lists,   // writes progression, locked or lengthLocked: always a step
  };

  struct Change {
    HistoryWrite writes = HistoryWrite::None;
    bool followLoop = false;   // loop follow from the progression before the action
    bool autoLockKey = false;  // key auto-lock to the key detected before the action
  };

  // The one way the state changes. An action copies the state, writes its
  // fields into the copy and hands it here with what it wrote. commit then
  // runs loop follow and key auto-lock when asked (both from the state
  // before), clears the status override when a history field was written,
  // records the undo step, stores the new state and tells the observers.
  // An action whose precondition fails returns before calling it.
  void commit(WorkbenchState next, Change change);

  // A fresh id stamped with the store's clock.
  std::string newId() const;

  // Settings outside the history are written in place: a setter called at
  // every pointer move copies nothing. An equal value changes nothing.
  template <class Field, class Value>
  void setInPlace(Field WorkbenchState::*field, Value&& value);
  // The same for the view state, which leaves the revision as it is.
  void setView(const ViewState& next);
  // A history value: an equal one changes nothing unless a status override
  // is there to be cleared.
  template <class Field>
  void setHistoryValue(Field WorkbenchState::*field, Field value);
  // Tells the observers after an in-place change of the work.
  void changedInPlace();

  void showOnlySetup(bool ViewState::*panel, bool show);
  void notifyObservers();

  StoreServices services;
  WorkbenchState current;
  uint64_t changes = 0;
  History history;
  std::shared_ptr<Subscription::Observers> observers = std::make_shared<Subscription::Observers>();
};

template <class Field, class Value>
void Store::setInPlace(Field WorkbenchState::*field, Value&& value) {
  if (current.*field == value) return;
  current.*field = std::forward<Value>(value);
  changedInPlace();
}

template <class Field>
void Store::setHistoryValue(Field WorkbenchState::*field, Field value) {
  if (current.*field == value && !current.lastActionOverride) return;
  WorkbenchState next = current;
  next.*field = std::move(value);
  commit(std::move(next), {.writes = HistoryWrite::Values});
}

}  // namespace zandiro
