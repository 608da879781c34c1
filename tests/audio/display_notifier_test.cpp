/*
 * Drives a DisplayNotifier with a clock the fixture sets: each frame moves the clock and calls
 * displayFrame, which runs the queued callbacks that are due, in time order.
 */
#include "audio/display_notifier.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zandiro {
namespace {

struct NotifierFixture : ::testing::Test {
  double clock = 0;
  // The notifier reads the fixture's clock through this lambda; clock is declared first, so it is
  // set before the notifier is built.
  DisplayNotifier notifier{[this] { return clock; }};
  std::vector<std::string> ran;

  void queue(double time, std::string name) {
    notifier.queue(time, [this, name] { ran.push_back(name); });
  }
  void frameAt(double time) {
    clock = time;
    notifier.displayFrame();
  }
};

TEST_F(NotifierFixture, RunsEightMillisecondsAheadOfItsTime) {
  queue(1.0, "chord");
  frameAt(0.991);
  EXPECT_TRUE(ran.empty());
  // Due at 1.0 − 0.008 = 0.992, so 0.991 is early and 0.9925 runs it.
  frameAt(0.9925);
  EXPECT_EQ(ran, std::vector<std::string>{"chord"});
  frameAt(1.5);
  EXPECT_EQ(ran.size(), 1u);
}

TEST_F(NotifierFixture, DropsWhatIsMoreThanAQuarterSecondLate) {
  queue(1.0, "dropped");
  queue(1.1, "on time");
  queue(2.0, "later");
  // At 1.3 the entry at 1.0 is 0.3 s late and dropped, 1.1 is 0.2 s late and runs, 2.0 still
  // waits.
  frameAt(1.3);  // the window was hidden until now
  EXPECT_EQ(ran, std::vector<std::string>{"on time"});
  EXPECT_EQ(notifier.waitingCount(), 1);
}

TEST_F(NotifierFixture, KeepsTimeOrderAndQueueOrderForEqualTimes) {
  queue(1.005, "beat");
  queue(1.0, "chord change");
  queue(1.0, "step");
  frameAt(1.0);
  // The beat queued first still runs after the two earlier-timed entries.
  EXPECT_EQ(ran, (std::vector<std::string>{"chord change", "step", "beat"}));
}

}  // namespace
}  // namespace zandiro
