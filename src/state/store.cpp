/*
 * Holds the store's shared machinery: setup with a default progression, the effective key and
 * status text, observers, undo and redo, and commit, through which every action's new state
 * passes. commit runs loop follow and key auto-lock from the state before, records the undo step,
 * swaps the new state in and then notifies. Undo and redo change the state in place and bump the
 * revision through changedInPlace. A Subscription holds only a weak pointer to the observer list,
 * so a handle can outlive the store.
 */
#include "state/store.h"

#include <chrono>
#include <utility>

#include "state/loop_follow.h"
#include "theory/key_detection.h"

namespace zandiro {

namespace {

// Does nothing when the key is already locked. Otherwise the key is detected from the progression
// before the change, and it is stored and locked together with its accidentals.
void lockKeyToDetected(WorkbenchState& next, const Progression& before) {
  if (next.lockKey) return;
  const Key key = detectKey(before);
  next.lockKey = true;
  next.anchor = key.root;
  next.mood = key.mode;
  next.accidentals = accidentalsFor(key.root, key.mode);
}

}  // namespace

Clock systemClock() {
  return [] {
    return static_cast<int64_t>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                    std::chrono::system_clock::now().time_since_epoch())
                                    .count());
  };
}

Progression applyGlobalVoicing(Progression chords, std::string_view voicing) {
  for (Chord& chord : chords)
    if (!hasOwnVoicing(chord)) chord.voicing = std::string(voicing);
  return chords;
}

Subscription::Subscription(std::weak_ptr<Observers> observers, int id)
    : observers(std::move(observers)), id(id) {}

Subscription::Subscription(Subscription&& other) noexcept
    : observers(std::exchange(other.observers, {})), id(other.id) {}

Subscription& Subscription::operator=(Subscription&& other) noexcept {
  if (this != &other) {
    // Drops this handle's own subscription before taking over the other's.
    unsubscribe();
    observers = std::exchange(other.observers, {});
    id = other.id;
  }
  return *this;
}

Subscription::~Subscription() { unsubscribe(); }

void Subscription::unsubscribe() {
  // Once the store is gone, lock yields null and there is nothing to erase.
  if (auto list = observers.lock()) list->callbacks.erase(id);
  observers.reset();
}

Store::Store(StoreServices services) : services(std::move(services)) {
  current.progression = defaultProgression(this->services.random);
}

Key Store::effectiveKey() const {
  if (current.lockKey) return {current.anchor, current.mood};
  return detectKey(current.progression);
}

const std::string& Store::statusText() const {
  if (current.lastActionOverride && !current.lastActionOverride->empty())
    return *current.lastActionOverride;
  return current.lastAction;
}

Subscription Store::subscribe(std::function<void()> observer) {
  // Ids only grow, so a freed id never names a later observer.
  const int id = observers->nextId++;
  observers->callbacks.emplace(id, std::move(observer));
  return Subscription(observers, id);
}

void Store::undo() {
  // Notifies only when the history had a step to restore into current.
  if (history.undo(current)) changedInPlace();
}

void Store::redo() {
  if (history.redo(current)) changedInPlace();
}

void Store::commit(WorkbenchState next, Change change) {
  if (change.followLoop) {
    const LoopRange loop =
        remapLoopRange(current.progression, next.progression, {next.loopStart, next.loopEnd});
    next.loopStart = loop.start;
    next.loopEnd = loop.end;
  }
  if (change.autoLockKey) lockKeyToDetected(next, current.progression);
  // Any history write ends the status override, so the action's own text shows.
  if (change.writes != HistoryWrite::None) next.lastActionOverride.reset();

  // Only an action that writes a history field can record a step; the others
  // need no snapshot, which would copy the progression.
  if (change.writes != HistoryWrite::None || change.autoLockKey)
    history.record(snapshotOf(current), next, change.writes == HistoryWrite::Lists);
  current = std::move(next);
  changedInPlace();
}

void Store::changedInPlace() {
  ++changes;
  notifyObservers();
}

std::string Store::newId() const { return newChordId(services.clock()); }

void Store::notifyObservers() {
  // A copy, so an observer may subscribe or unsubscribe while being told.
  const auto callbacks = observers->callbacks;
  // Skips an observer that an earlier callback unsubscribed during this round.
  for (const auto& [id, callback] : callbacks)
    if (observers->callbacks.contains(id)) callback();
}

}  // namespace zandiro
