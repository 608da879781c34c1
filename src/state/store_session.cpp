// The two writes that session restore and share links need beyond the
// ordinary actions: a key taken as stored, and a key lock that is no user action.
#include <utility>

#include "model/pitch.h"
#include "state/store.h"

namespace zandiro {

void Store::restoreKey(Key key, std::optional<bool> lockKey) {
  WorkbenchState next = current;
  next.mood = key.mode;
  next.anchor = pitchClass(key.root);
  next.accidentals = accidentalsFor(next.anchor, next.mood);
  if (lockKey) next.lockKey = *lockKey;
  commit(std::move(next), {.writes = HistoryWrite::Values});
}

void Store::lockKeyQuietly() {
  if (current.lockKey) return;
  WorkbenchState next = current;
  next.lockKey = true;
  commit(std::move(next), {});
}

}  // namespace zandiro
