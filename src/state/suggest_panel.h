#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/suggestions.h"
#include "state/store.h"

namespace zandiro {

inline constexpr std::string_view kSuggestingAfter = "Suggesting after:";
inline constexpr std::string_view kSuggestingFirst = "Suggesting first chord";
inline constexpr std::string_view kSuggestSeparator = "•";
inline constexpr std::string_view kAppendModeCaption = "Append mode:";
inline constexpr std::string_view kAppendModeCaptionTooltip =
    "Append Mode — Whether suggestions follow each chord you add, or stay where they are";
inline constexpr std::string_view kAppendModeTooltip =
    "Append Mode — Follow keeps suggesting after each chord you add; Stay keeps suggesting from "
    "the same spot, so several alternates can be added from it";
inline constexpr std::string_view kFollowLabel = "Follow";
inline constexpr std::string_view kFollowTooltip =
    "Follow — after adding a chip, suggest what comes after it (chains forward)";
inline constexpr std::string_view kStayLabel = "Stay";
inline constexpr std::string_view kStayTooltip =
    "Stay — after adding a chip, keep suggesting from this same anchor (stacks alternates)";
inline constexpr std::string_view kCloseSuggestionsLabel = "Close";
inline constexpr std::string_view kCloseSuggestionsTooltip =
    "Close Suggestions — Return to editing the selected chord";
inline constexpr std::string_view kNotApplicableChip = "N/A";
inline constexpr std::string_view kNoSuggestionsTooltip =
    "No Suggestions — No applicable continuations for the selected chord";
inline constexpr std::string_view kPreviewTooltipStart = "Preview — Hold to hear ";
inline constexpr std::string_view kPreviewTooltipEnd = " without adding it";
inline constexpr std::string_view kPreviewNameStart = "Hold to preview: ";
inline constexpr std::string_view kAddTooltipStart = "Add Chord — Insert ";
inline constexpr std::string_view kAddTooltipEnd = " into the progression";
inline constexpr std::string_view kAddNameStart = "Add to progression: ";
inline constexpr std::string_view kAddLabel = "+";

// The four sections in the order they are shown: two lines of two columns.
inline constexpr std::array<std::string_view, 4> kSuggestionSections{"Scale & Key", "Voice-Led",
                                                                     "Chromatic", "Parallel"};

struct OfferedChord {
  Suggestion suggestion;
  std::string name;  // the chord's symbol in the preferred accidentals
};

// Everything the Suggest Next panel shows, worked out from the store.
struct SuggestPanelModel {
  std::optional<int> anchorIndex;  // none when suggesting a first chord
  std::string anchorName;
  std::string position;  // "2/4"
  bool stay = false;
  std::array<std::vector<OfferedChord>, 4> sections;  // in kSuggestionSections order
};

// The anchor is the chord at the panel's index, or the last chord when the
// index is empty; the chord after it is the next one, or the first chord when
// the index is empty. A missing anchor or a rest suggests a first chord.
// Nothing while the panel is closed.
std::optional<SuggestPanelModel> suggestPanelModel(const Store& store);

}  // namespace zandiro
