/*
 * Checks Notifications, a broadcast keyed by name. post calls every listener registered under
 * exactly that name. A listener lasts as long as the handle that listen returns: it survives a
 * move and may be dropped by its own callback.
 */
#include "ui/frame/notifications.h"

#include <gtest/gtest.h>

#include <optional>

namespace zandiro {
namespace {

TEST(Notifications, ReachEveryListenerOfTheirNameOnly) {
  Notifications notifications;
  int help = 0, typeIn = 0;
  // The handles must be kept: each listener lasts only as long as its handle.
  auto first = notifications.listen("brevika:open-help", [&] { ++help; });
  auto second = notifications.listen("brevika:open-help", [&] { ++help; });
  auto other = notifications.listen("brevika:focus-type-in", [&] { ++typeIn; });
  notifications.post("brevika:open-help");
  EXPECT_EQ(help, 2);
  EXPECT_EQ(typeIn, 0);
}

TEST(Notifications, AListenerStopsWithItsHandle) {
  Notifications notifications;
  int calls = 0;
  {
    auto listener = notifications.listen("brevika:midi-out", [&] { ++calls; });
    notifications.post("brevika:midi-out");
  }
  notifications.post("brevika:midi-out");
  EXPECT_EQ(calls, 1);

  // Moving the handle passes the registration on instead of ending it.
  auto moved = notifications.listen("brevika:midi-out", [&] { ++calls; });
  Notifications::Listener target = std::move(moved);
  notifications.post("brevika:midi-out");
  EXPECT_EQ(calls, 2);
}

// The callback resets the optional holding its own handle while it runs. The second post then
// reaches no one, so calls stays 1.
TEST(Notifications, AListenerMayLeaveWhileItIsCalled) {
  Notifications notifications;
  int calls = 0;
  std::optional<Notifications::Listener> self;
  self = notifications.listen("brevika:open-help", [&] {
    ++calls;
    self.reset();
  });
  notifications.post("brevika:open-help");
  notifications.post("brevika:open-help");
  EXPECT_EQ(calls, 1);
}

}  // namespace
}  // namespace zandiro
