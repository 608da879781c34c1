/*
 * Builds the arpeggiator toggle's text from its mode, rate and timing flags, adding a "t" or "d"
 * suffix before the mode symbol.
 */
#include "ui/header/arp_label.h"

namespace zandiro {

std::string arpToggleLabel(ArpMode mode, ArpRate rate, bool triplet, bool dotted) {
  if (mode == ArpMode::Off) return "Arp";
  std::string label = "Arp " + std::string(arpRateLabel(rate));
  if (triplet)
    label += "t";
  else if (dotted)
    label += "d";
  return label + " " + std::string(arpModeSymbol(mode));
}

}  // namespace zandiro
