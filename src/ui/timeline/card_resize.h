#pragma once

#include <optional>

#include "state/store.h"
#include "ui/timeline/resize_rules.h"

namespace zandiro {

// A card edge held and dragged: every move publishes the preview offset to
// the store, the release writes the new lengths as one store action.
class CardResize {
 public:
  explicit CardResize(Store& store) : store(store) {}

  void started(int index, ResizeSide side);
  void moved(double deltaPx);
  void ended(double deltaPx);

 private:
  Store& store;
  std::optional<ResizeGesture> gesture;
};

}  // namespace zandiro
