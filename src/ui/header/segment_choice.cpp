/*
 * Wraps each segment's click so that the control's own selection runs first and the clicked index
 * is reported after it.
 */
#include "ui/header/segment_choice.h"

namespace zandiro {

void onSegmentChosen(SegmentedControl& control, std::function<void(int)> chosen) {
  // With onChange cleared, the wrapped clicks are the only report of a choice.
  control.onChange = nullptr;
  for (int index = 0; index < control.optionCount(); ++index) {
    KitButton& segment = control.segment(index);
    segment.onClick = [select = std::move(segment.onClick), chosen, index] {
      if (select) select();
      chosen(index);
    };
  }
}

}  // namespace zandiro
