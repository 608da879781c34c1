#pragma once

#include <functional>

#include "ui/kit/segmented_control.h"

namespace zandiro {

// Calls `chosen` for every click on a segment of `control` (set its options
// first), the one already chosen included: choosing it again still carries
// the choice out, such as locking the key or switching the arpeggiator on.
void onSegmentChosen(SegmentedControl& control, std::function<void(int)> chosen);

}  // namespace zandiro
