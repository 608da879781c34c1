#pragma once

#include <juce_graphics/juce_graphics.h>

#include <array>

namespace zandiro {

// The four layouts a card takes by its length.
enum class CardSize { OneBeat, TwoBeats, ThreeBeats, Wide };
CardSize cardSizeFor(int beats);

struct CardSizeRules {
  bool centredNumber;  // the number alone, centred, with the lock in the centre below it
  bool numeral;
  bool name;
  bool function;
  float nameSize;
  int sideMargin;
  bool shortAudition;  // "▶" alone
};

inline constexpr std::array<CardSizeRules, 4> kCardSizeRules{{
    {true, false, false, false, 0, 10, true},   // 1 beat
    {false, false, true, false, 18, 6, false},  // 2 beats
    {false, true, true, false, 20, 10, false},  // 3 beats
    {false, true, true, true, 24, 10, false},   // 4 beats and more
}};

inline const CardSizeRules& rulesFor(CardSize size) {
  return kCardSizeRules[static_cast<size_t>(size)];
}

inline constexpr int kHeaderSelectedHeight = 28;
inline constexpr int kHeaderHeight = 10;
inline constexpr int kHeaderHoveredHeight = 14;
inline constexpr int kTopRowGap = 8;
inline constexpr int kTopRowHeight = 20;
inline constexpr int kLockSize = 20;
inline constexpr int kMenuTriggerSize = 20;
inline constexpr int kBottomRowHeight = 12;
inline constexpr int kBottomRowGap = 8;
inline constexpr int kAuditionTextHeight = 12;
inline constexpr int kAuditionPadding = 6;
inline constexpr int kAuditionPaddingActive = 10;  // selected or hovered
inline constexpr int kGripWidth = 16;
inline constexpr int kGripHeight = 80;
inline constexpr float kGripBarWidth = 3;
inline constexpr float kGripBarHeight = 36;

int headerHeight(bool selected, bool hovered);
int auditionPadding(bool selectedOrHovered);

// The parts of one card, in its own coordinates.
struct CardRects {
  juce::Rectangle<int> header;  // without the 1 px line below it
  juce::Rectangle<int> topRow;
  juce::Rectangle<int> centre;
  juce::Rectangle<int> bottomRow;
  juce::Rectangle<int> audition;  // with the 1 px line above it
  juce::Rectangle<int> lock;      // where the lock toggle draws
  juce::Rectangle<int> menuTrigger;
  juce::Rectangle<int> leftGrip;
  juce::Rectangle<int> rightGrip;
};

CardRects layoutCard(int width, int height, int beats, int header, int auditionPad);

}  // namespace zandiro
