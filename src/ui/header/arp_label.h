#pragma once

#include <array>
#include <string>
#include <string_view>

#include "engine/arpeggio.h"

namespace zandiro {

// The arpeggiator modes as the controls show them, indexed by ArpMode (Off has none).
inline constexpr std::array<std::string_view, 5> kArpModeLabels{"", "Up", "Down", "Up/Down",
                                                                "Stack"};
inline constexpr std::array<std::string_view, 5> kArpModeSymbols{"", "↑", "↓", "↕", "⋮"};

constexpr std::string_view arpModeSymbol(ArpMode mode) {
  return kArpModeSymbols[static_cast<int>(mode)];
}

// "Arp" while off, else "Arp 1/8 ↑", "Arp 1/16t ↕": triplet shows before dotted.
std::string arpToggleLabel(ArpMode mode, ArpRate rate, bool triplet, bool dotted);

// The toggle always turns on in Up, whatever played before.
constexpr ArpMode toggledArpMode(ArpMode mode) {
  return mode == ArpMode::Off ? ArpMode::Up : ArpMode::Off;
}

// The arpeggiator panel's timing choice, in the order of its segments.
enum class ArpTiming { Straight, Triplet, Dotted };
inline constexpr std::array<std::string_view, 3> kArpTimingLabels{"Str", "Trip", "Dot"};

constexpr ArpTiming arpTimingOf(bool triplet, bool dotted) {
  return triplet ? ArpTiming::Triplet : dotted ? ArpTiming::Dotted : ArpTiming::Straight;
}

}  // namespace zandiro
