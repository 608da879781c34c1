#pragma once

#include <functional>
#include <vector>

#include "state/store.h"
#include "ui/kit/action_menu.h"

namespace zandiro {

// The action menu of one selected card, or of a selection of several cards.
// `run` wraps every action, so the caller can watch the store change it makes.
std::vector<MenuAction> cardMenuActions(Store& store, int index,
                                        const std::function<void(std::function<void()>)>& run);

// The shortcut badge in this platform's notation: "Mod+D" reads "Ctrl+D" or "⌘D".
juce::String shortcutBadge(std::string_view combination);

// Rests remember the quality they had; converting back restores it.
Chord asRest(const Chord& chord);
Chord asChord(const Chord& rest);

}  // namespace zandiro
