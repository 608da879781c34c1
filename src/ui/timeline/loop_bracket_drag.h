#pragma once

#include <optional>

#include "state/store.h"
#include "ui/frame/notifications.h"
#include "ui/timeline/loop_bracket_rules.h"
#include "ui/timeline/loop_brackets.h"

namespace zandiro {

// A press on a loop bracket or the handle between them: a drag moves that
// end or the whole loop, a still click opens the loop settings. The first
// press switches the custom loop on.
class LoopBracketDrag {
 public:
  LoopBracketDrag(Store& store, Notifications& notifications, LoopMarker& handle);

  void pressed(LoopTarget target);
  void moved(LoopTarget target, double dx);
  void released(LoopTarget target, double dx);

  // The callbacks a marker hands its pointer to.
  LoopMarker::Callbacks callbacks();

 private:
  Store& store;
  Notifications& notifications;
  LoopMarker& handle;

  struct Press {
    LoopGesture gesture;
    bool moved = false;
  };
  std::optional<Press> press;
};

}  // namespace zandiro
