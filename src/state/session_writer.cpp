#include "state/session_writer.h"

#include <algorithm>
#include <chrono>
#include <exception>
#include <utility>

#include "state/share_link.h"

namespace zandiro {

namespace {

// A refused write at quit is tried a few more times, briefly: the window is
// closing and cannot wait for long.
constexpr double kFirstPauseAtQuitSeconds = 0.1;
constexpr int kAttemptsAtQuit = 3;

}  // namespace

SessionWriter::SessionWriter(Store& store, KeyValueStore& storage, CallAfter callAfter,
                             SessionWriterTiming timing)
    : store(store),
      storage(storage),
      callAfter(std::move(callAfter)),
      timing(timing),
      retryDelay(timing.firstRetrySeconds),
      alive(std::make_shared<SessionWriter*>(this)) {
  worker = std::jthread([this](std::stop_token stop) { run(std::move(stop)); });
  subscription = store.subscribe([this] { onStoreChange(); });
  handOver();
  arm(timing.coalesceSeconds);
}

SessionWriter::~SessionWriter() {
  subscription.unsubscribe();
  alive.reset();
  // Whatever changed since the last write is written before the window goes.
  if (failing || store.revision() != handedRevision) handOver();
  waitForWorker();
  absorbAttempt(/*reportOnStatusLine=*/false);
  double pause = kFirstPauseAtQuitSeconds;
  for (int attempt = 0; failing && attempt < kAttemptsAtQuit; ++attempt, pause *= 2) {
    std::this_thread::sleep_for(std::chrono::duration<double>(pause));
    handOver();
    waitForWorker();
    absorbAttempt(/*reportOnStatusLine=*/false);
  }
}

void SessionWriter::flush() {
  if (failing || store.revision() != handedRevision) handOver();
  waitForWorker();
  absorbAttempt(/*reportOnStatusLine=*/true);
}

void SessionWriter::onStoreChange() {
  // Called at every change, pointer moves included: nothing here may cost
  // more than a comparison unless the work changed and no timer is waiting.
  if (reporting || armed || store.revision() == handedRevision) return;
  handOver();
  arm(timing.coalesceSeconds);
}

void SessionWriter::tick() {
  armed = false;
  absorbAttempt(/*reportOnStatusLine=*/true);
  if (workerBusy()) {
    arm(timing.coalesceSeconds);
    return;
  }
  if (failing) {
    // While the storage refuses, changes wait for the next try: a full disk
    // is not asked again at every edit.
    if (!retryDue) {
      retryDue = true;
      arm(retryDelay);
      retryDelay = std::min(retryDelay * 2, timing.longestRetrySeconds);
      return;
    }
    retryDue = false;
  } else if (store.revision() == handedRevision) {
    return;  // quiet again: the next change is handed on at once
  }
  handOver();
  arm(timing.coalesceSeconds);
}

void SessionWriter::handOver() {
  const WorkbenchState& state = store.state();
  SessionSnapshot snapshot = sessionSnapshotOf(state, state.userVoicings);
  handedRevision = store.revision();
  {
    const std::scoped_lock guard(lock);
    waiting = std::move(snapshot);  // an older one not yet taken is never written
  }
  wake.notify_one();
}

void SessionWriter::arm(double delaySeconds) {
  armed = true;
  callAfter(delaySeconds, [weak = std::weak_ptr(alive)] {
    if (const auto self = weak.lock()) (*self)->tick();
  });
}

bool SessionWriter::workerBusy() {
  const std::scoped_lock guard(lock);
  return waiting.has_value() || writing;
}

void SessionWriter::waitForWorker() {
  std::unique_lock guard(lock);
  done.wait(guard, [this] { return !waiting && !writing; });
}

void SessionWriter::absorbAttempt(bool reportOnStatusLine) {
  std::optional<Attempt> attempt;
  {
    const std::scoped_lock guard(lock);
    attempt = std::exchange(finished, std::nullopt);
  }
  if (!attempt) return;
  if (attempt->outcome == Outcome::Refused) {
    failing = true;
    // Each refusal is told again, also after other messages took its place.
    if (reportOnStatusLine) report(std::string(kSaveFailedPrefix) + attempt->reason);
  } else if (failing) {
    failing = false;
    retryDue = false;
    retryDelay = timing.firstRetrySeconds;
    if (reportOnStatusLine) report(std::string(kSavedAgainText));
  }
}

void SessionWriter::report(std::string text) {
  const bool wasHandedOn = store.revision() == handedRevision;
  reporting = true;
  store.setLastAction(std::move(text));
  reporting = false;
  // The status line is no part of the session: nothing new to write.
  if (wasHandedOn) handedRevision = store.revision();
}

void SessionWriter::run(std::stop_token stop) {
  for (;;) {
    SessionSnapshot snapshot;
    {
      std::unique_lock guard(lock);
      // Stopping still writes what is waiting: that is the state at quit.
      if (!wake.wait(guard, stop, [this] { return waiting.has_value(); })) return;
      snapshot = std::move(*waiting);
      waiting.reset();
      writing = true;
    }

    Attempt attempt;
    try {
      std::string text = sessionText(snapshot);
      if (text != lastWritten) {
        const WriteResult result = storage.set(std::string(kSessionKey), text);
        if (result.ok())
          lastWritten = std::move(text);
        else
          attempt = {Outcome::Refused, *result.failure};
      }
    } catch (const std::exception& failure) {
      attempt = {Outcome::Refused, failure.what()};
    }

    {
      const std::scoped_lock guard(lock);
      finished = std::move(attempt);
      writing = false;
    }
    done.notify_all();
  }
}

}  // namespace zandiro
