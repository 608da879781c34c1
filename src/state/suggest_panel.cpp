/*
 * Builds the Suggest Next panel's contents from the store. It picks an anchor chord and the chord
 * after it, asks suggestNext for continuations in the effective key, and files each one under its
 * section with the symbol it is shown by.
 */
#include "state/suggest_panel.h"

#include <algorithm>

#include "engine/identify.h"
#include "theory/chord_symbol.h"

namespace zandiro {

std::optional<SuggestPanelModel> suggestPanelModel(const Store& store) {
  const WorkbenchState& state = store.state();
  if (!state.suggestionsIndex) return std::nullopt;
  const Key key = store.effectiveKey();
  const Progression& chords = state.progression;
  const int count = static_cast<int>(chords.size());
  const std::optional<int> after = state.suggestionsIndex->afterIndex;

  // With no index the anchor is the last chord, so with four chords it is index 3. An index
  // outside the progression drops the anchor, and the panel then suggests a first chord.
  std::optional<int> anchor = after ? after : (count > 0 ? std::optional(count - 1) : std::nullopt);
  if (anchor && (*anchor < 0 || *anchor >= count)) anchor.reset();
  const Chord* previous = anchor ? &chords[static_cast<size_t>(*anchor)] : nullptr;
  const Chord* next = nullptr;
  if (after) {
    if (*after + 1 < count && *after + 1 >= 0) next = &chords[static_cast<size_t>(*after + 1)];
  } else if (count > 0) {
    next = &chords.front();
  }

  SuggestPanelModel model;
  model.stay = state.suggestionsStayMode;
  if (previous && !isRest(*previous)) {
    model.anchorIndex = anchor;
    model.anchorName =
        chordSymbol(resolveShownChord(*previous, key, state.userVoicings), state.accidentals);
    // The position counts from one: anchor index 1 of four chords reads "2/4".
    model.position = std::to_string(*anchor + 1) + "/" + std::to_string(count);
  }
  for (Suggestion& suggestion : suggestNext(key.mode, state.complexity, key.root, state.voicing,
                                            previous, next, state.userVoicings)) {
    const auto section = std::ranges::find(kSuggestionSections, suggestion.category);
    // A suggestion whose category is not one of the four sections is not shown.
    if (section == kSuggestionSections.end()) continue;
    std::string name = chordSymbol(suggestion.chord, state.accidentals);
    model.sections[static_cast<size_t>(section - kSuggestionSections.begin())].push_back(
        {std::move(suggestion), std::move(name)});
  }
  return model;
}

}  // namespace zandiro
