/*
 * Computes the rectangles of a card's parts from its width, height, beat count, header height and
 * audition padding. The side margin and the lock's position come from the size rules for the beat
 * count.
 */
#include "ui/timeline/card_layout.h"

namespace zandiro {

CardSize cardSizeFor(int beats) {
  // Zero or negative beat counts use the one-beat layout; four or more use the wide one.
  if (beats <= 1) return CardSize::OneBeat;
  if (beats == 2) return CardSize::TwoBeats;
  if (beats == 3) return CardSize::ThreeBeats;
  return CardSize::Wide;
}

int headerHeight(bool selected, bool hovered) {
  if (selected) return kHeaderSelectedHeight;
  return hovered ? kHeaderHoveredHeight : kHeaderHeight;
}

int auditionPadding(bool selectedOrHovered) {
  return selectedOrHovered ? kAuditionPaddingActive : kAuditionPadding;
}

CardRects layoutCard(int width, int height, int beats, int header, int auditionPad) {
  const CardSizeRules& rules = rulesFor(cardSizeFor(beats));
  CardRects rects;
  rects.header = {0, 0, width, header};
  // For example, with width 120, height 200, 4 beats, header 28 and padding 6: the audition strip
  // is 25 high at y 175, topRow spans y 37 to 57, bottomRow starts at y 155, and centre fills y 57
  // to 155, 98 high and 100 wide.
  const int auditionHeight = 1 + 2 * auditionPad + kAuditionTextHeight;
  rects.audition = {0, height - auditionHeight, width, auditionHeight};
  const int inner = width - 2 * rules.sideMargin;
  rects.topRow = {rules.sideMargin, header + 1 + kTopRowGap, inner, kTopRowHeight};
  rects.bottomRow = {rules.sideMargin, rects.audition.getY() - kBottomRowGap - kBottomRowHeight,
                     inner, kBottomRowHeight};
  rects.centre = {rules.sideMargin, rects.topRow.getBottom(), inner,
                  rects.bottomRow.getY() - rects.topRow.getBottom()};
  if (rules.centredNumber)
    rects.lock = rects.centre.withSizeKeepingCentre(kLockSize, kLockSize);
  else
    rects.lock = {rects.topRow.getRight() - kLockSize, rects.topRow.getY(), kLockSize, kLockSize};
  // Centred in the selected header's height, (28 - 20) / 2 = 4, whatever header height is passed
  // in.
  rects.menuTrigger = {width - kMenuTriggerSize - 4, (kHeaderSelectedHeight - kMenuTriggerSize) / 2,
                       kMenuTriggerSize, kMenuTriggerSize};
  const int gripY = (height - kGripHeight) / 2;
  rects.leftGrip = {0, gripY, kGripWidth, kGripHeight};
  rects.rightGrip = {width - kGripWidth, gripY, kGripWidth, kGripHeight};
  return rects;
}

}  // namespace zandiro
