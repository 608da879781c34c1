#pragma once

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

#include "state/key_value_store.h"
#include "state/session.h"
#include "state/store.h"

namespace zandiro {

inline constexpr std::string_view kSaveFailedPrefix = "⚠️ Could not save the session: ";
inline constexpr std::string_view kSavedAgainText = "The session is saved again";

// Runs `task` on the interface thread once `delaySeconds` have passed. The
// window passes its interface loop; tests a clock they move by hand.
using CallAfter = std::function<void(double delaySeconds, std::function<void()> task)>;

struct SessionWriterTiming {
  // Changes closer together than this share one write: at most a few writes
  // a second however fast the changes come (a volume drag, step input).
  double coalesceSeconds = 0.25;
  // A refused write is tried again after this, then after twice as long each
  // time, up to the longest wait.
  double firstRetrySeconds = 1;
  double longestRetrySeconds = 30;
};

// Keeps the stored session up to date: writes it once when made (create it
// after the start-up restore) and again after changes of the stored fields.
//
// Nothing slow happens on the interface thread. A change of the work is
// noticed by its revision number; the first after a quiet spell is handed on
// at once, later ones when the coalescing interval ends, so a drag costs one
// copy of the stored fields per interval, not per pointer move. The writer's
// own thread turns the copy into JSON, leaves out a text equal to the last one
// written and writes the rest. View changes bump no revision and cost nothing.
//
// A write the storage refuses puts kSaveFailedPrefix and the reason on the
// status line and is tried again with back-off (with the newest state) until
// one succeeds; then the status line reads kSavedAgainText. Destroying the
// writer writes the last state before it returns.
class SessionWriter {
 public:
  SessionWriter(Store& store, KeyValueStore& storage, CallAfter callAfter,
                SessionWriterTiming timing = {});
  ~SessionWriter();
  SessionWriter(const SessionWriter&) = delete;
  SessionWriter& operator=(const SessionWriter&) = delete;

  // Interface thread: hands on the current state now when it was not yet,
  // waits until the writer's thread has tried to write it and reports the
  // outcome on the status line. For quitting, and for tests.
  void flush();

 private:
  enum class Outcome { Written, Refused };
  struct Attempt {
    Outcome outcome = Outcome::Written;
    std::string reason;
  };

  // Interface thread.
  void onStoreChange();
  void tick();
  void handOver();
  void arm(double delaySeconds);
  bool workerBusy();
  void waitForWorker();
  void absorbAttempt(bool reportOnStatusLine);
  void report(std::string text);

  // The writer's thread.
  void run(std::stop_token stop);

  Store& store;
  KeyValueStore& storage;
  CallAfter callAfter;
  SessionWriterTiming timing;

  // Interface thread only.
  std::optional<uint64_t> handedRevision;
  bool armed = false;
  bool reporting = false;  // a status report is a store change of its own
  bool failing = false;
  bool retryDue = false;
  double retryDelay = 0;
  // Pending timers hold it weakly, so a timer that fires after the writer is
  // gone does nothing.
  std::shared_ptr<SessionWriter*> alive;

  // Shared with the writer's thread, under `lock`.
  std::mutex lock;
  std::condition_variable_any wake;  // a snapshot is waiting, or the end
  std::condition_variable done;      // an attempt finished
  std::optional<SessionSnapshot> waiting;
  bool writing = false;
  std::optional<Attempt> finished;  // the last attempt not yet reported

  // The writer's thread only.
  std::string lastWritten;

  Subscription subscription;
  std::jthread worker;  // last: it stops and joins before the rest goes
};

}  // namespace zandiro
