/*
 * Holds pure decision functions over EntryView snapshots, with no component access. The registry
 * builds those snapshots for each press or Escape and acts on the indices these functions return.
 */
#include "ui/kit/dismissal_rules.h"

#include <algorithm>
#include <numeric>

namespace zandiro {

PressDecision decidePress(const std::vector<EntryView>& entries, bool shiftCommandOrControl) {
  std::vector<std::size_t> order(entries.size());
  std::iota(order.begin(), order.end(), std::size_t{0});
  // Highest priority first; registration order within a priority.
  std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
    return entries[a].priority > entries[b].priority;
  });
  for (std::size_t index : order) {
    const EntryView& entry = entries[index];
    if (!entry.active) continue;
    // A held Shift, Command or Control keeps entries below priority 0 open, and the search moves
    // on to the next entry in order.
    if (entry.priority < 0 && shiftCommandOrControl) continue;
    if (entry.inside) continue;
    return {index, entry.swallowClick};
  }
  return {};
}

std::vector<std::size_t> entriesForEscape(const std::vector<EntryView>& entries) {
  std::vector<std::size_t> chosen;
  bool any = false;
  int top = 0;
  for (const EntryView& entry : entries) {
    if (!entry.active) continue;
    // The first active entry seeds top, so all-negative priorities still work. With no active
    // entry nothing matches below, and the result is empty.
    top = any ? std::max(top, entry.priority) : entry.priority;
    any = true;
  }
  for (std::size_t i = 0; i < entries.size(); ++i)
    if (entries[i].active && entries[i].priority == top) chosen.push_back(i);
  return chosen;
}

}  // namespace zandiro
