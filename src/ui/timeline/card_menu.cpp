/*
 * Builds the entries of a card's action menu from the store's current state, plus the helpers
 * those entries use: the platform shortcut badge and the conversion between a chord and a rest.
 * cardMenuActions picks a single-card set or a selection set by how many cards are selected. Each
 * action's work is handed to the caller's `run`, so the caller sees the store change it makes. A
 * rest keeps its former type in originalType, and asChord reads it back.
 */
#include "ui/timeline/card_menu.h"

#include <algorithm>
#include <numeric>

#include "ui/timeline/selection_rules.h"
#include "ui/tooltip/tooltip_text.h"

namespace zandiro {

namespace {

// The type asChord gives to a rest whose originalType is empty.
constexpr const char* kMajor = "Major";

// Every entry goes through here, so labels are read as UTF-8 and shortcuts become platform badges
// in one place.
MenuAction action(std::string key, const char* label, std::optional<LineIcon> icon,
                  std::string_view shortcut, bool disabled, std::function<void()> run) {
  return {
      std::move(key), juce::String::fromUTF8(label), icon, shortcutBadge(shortcut), disabled, false,
      std::move(run)};
}

}  // namespace

// Formats the combination after an empty text with the tooltip formatter, so badges match
// tooltips. It then keeps what lies between the last '(' and the last ')'. If no such pair is
// found, the raw combination is shown instead.
juce::String shortcutBadge(std::string_view combination) {
  const std::string written = tooltipWithShortcut("", combination);
  const auto open = written.rfind('(');
  const auto close = written.rfind(')');
  // close < open covers a last ')' that comes before the last '('; without it the substring length
  // below would wrap around.
  if (open == std::string::npos || close == std::string::npos || close < open)
    return juce::String::fromUTF8(std::string(combination).c_str());
  return juce::String::fromUTF8(written.substr(open + 1, close - open - 1).c_str());
}

Chord asRest(const Chord& chord) {
  // An existing rest is returned unchanged, so a second conversion can't overwrite its saved
  // originalType with the rest type.
  if (isRest(chord)) return chord;
  Chord rest = chord;
  rest.originalType = chord.type;
  rest.type = std::string(kRest);
  return rest;
}

Chord asChord(const Chord& rest) {
  // A chord that is not a rest is returned as is; on a converted rest, originalType stays set.
  if (!isRest(rest)) return rest;
  Chord chord = rest;
  chord.type = rest.originalType.value_or(kMajor);
  return chord;
}

// index is only read on the single-card path, where it must be a valid progression position
// because at() throws otherwise. With several cards selected, the actions work on the whole
// selection instead.
std::vector<MenuAction> cardMenuActions(Store& store, int index,
                                        const std::function<void(std::function<void()>)>& run) {
  const WorkbenchState& state = store.state();
  // Each closure keeps its own copy of `run`, so the menu's actions can outlive this call.
  // Invoking one hands its work to `run` rather than touching the store directly.
  const auto wrap = [&run](std::function<void()> work) {
    return [run, work = std::move(work)] { run(work); };
  };
  std::vector<MenuAction> actions;
  // The actions capture the store pointer, not `state`, so each reads the progression when it runs
  // rather than when the menu was built.
  Store* target = &store;
  // Zero or one selected card takes the single-card path, built around index.
  if (state.selected.size() <= 1) {
    const Chord& chord = state.progression.at(static_cast<size_t>(index));
    const bool rest = isRest(chord);
    actions.push_back(action("duplicate", "Duplicate", LineIcon::Duplicate, "Mod+D", false,
                             wrap([target, index] { target->duplicateAt(index); })));
    // Split is disabled for a chord shorter than 2 beats.
    actions.push_back(action("split", "Split", LineIcon::Split, "Mod+E", chord.durationBeats < 2,
                             wrap([target] { target->splitSelected(); })));
    actions.push_back(
        action("convert", rest ? "Convert to Chord" : "Convert to Rest", std::nullopt, "0", false,
               wrap([target, index, rest] {
                 // The chord is re-read at run time. The direction `rest` was fixed when the menu
                 // was built.
                 const Chord& now = target->state().progression.at(static_cast<size_t>(index));
                 if (rest) {
                   const Chord chord = asChord(now);
                   // The history text names the restored type; for example, a rest with no
                   // originalType gives "Converted Rest back to Major".
                   target->updateAt(index, chord, "Converted Rest back to " + chord.type);
                 } else {
                   target->updateAt(index, asRest(now), "Converted to Rest");
                 }
               })));
    // Disabled while the progression holds one chord or none, so the menu cannot remove the last
    // card.
    MenuAction remove =
        action("delete", "Delete", LineIcon::Trash, "Backspace", state.progression.size() <= 1,
               wrap([target, index] { target->deleteAt(index); }));
    remove.danger = true;
    actions.push_back(std::move(remove));
    return actions;
  }

  // Sorted copy of the selection; isConsecutive and transformAt receive indices in ascending
  // order.
  const std::vector<int> selected = ascending(state.selected);
  const auto beatsOf = [&state](int i) {
    return state.progression.at(static_cast<size_t>(i)).durationBeats;
  };
  // Split is disabled only when every selected card is under 2 beats; one card of 2 or more
  // enables it.
  const bool noneSplittable =
      std::all_of(selected.begin(), selected.end(), [&](int i) { return beatsOf(i) < 2; });
  // Total beats of the selection. For example, 4+4+8 = 16 can join, while 4+4+8+4 = 20 cannot.
  const int joinedLength = std::accumulate(selected.begin(), selected.end(), 0,
                                           [&](int sum, int i) { return sum + beatsOf(i); });
  const bool joinable = selected.size() >= 2 && isConsecutive(selected) && joinedLength <= 16;
  // Only an all-rest selection converts to chords; a mixed selection converts everything to rests.
  const bool allRests = std::all_of(selected.begin(), selected.end(), [&](int i) {
    return isRest(state.progression.at(static_cast<size_t>(i)));
  });

  actions.push_back(action("duplicate", "Duplicate", LineIcon::Duplicate, "Mod+D", false,
                           wrap([target] { target->duplicateSelected(); })));
  actions.push_back(action("split", "Split", LineIcon::Split, "Mod+E", noneSplittable,
                           wrap([target] { target->splitSelected(); })));
  actions.push_back(action("join", "Join", LineIcon::Join, "Mod+J", !joinable,
                           wrap([target] { target->joinSelectedChords(); })));
  actions.push_back(action(
      "convert", allRests ? "Convert to Chords" : "Convert to Rests", std::nullopt, "0", false,
      wrap([target, selected, allRests] {
        if (allRests)
          target->transformAt(
              selected, [](const Chord& c, const Chord*, const Chord*) { return asChord(c); },
              "Convert to Chords");
        else
          target->transformAt(
              selected, [](const Chord& c, const Chord*, const Chord*) { return asRest(c); },
              "Convert to Rests");
      })));
  // Unlike the single-card Delete, this one is never disabled.
  MenuAction remove = action("delete", "Delete", LineIcon::Trash, "Backspace", false,
                             wrap([target] { target->deleteSelected(); }));
  remove.danger = true;
  actions.push_back(std::move(remove));
  return actions;
}

}  // namespace zandiro
