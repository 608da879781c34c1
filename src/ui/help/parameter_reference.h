#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "state/shortcut_list.h"
#include "ui/help/help_search.h"
#include "ui/help/help_texts.h"

namespace zandiro {

// The help drawer's parameter reference: every entry is a control's own
// tooltip text, split at its first " — " into label and description.

inline constexpr std::string_view kReferenceIntroduction =
    "Each description is the same text the control’s own tooltip shows.";
inline constexpr std::string_view kTooltipSeparator = " — ";

struct ReferenceEntrySpec {
  std::string_view text;              // a tooltip text, "Label — Description"
  std::string_view description = {};  // replaces the tooltip's description when set
  std::span<const std::string_view> children = {};
  std::string_view shortcut = {};  // the key combination its control's tooltip names, as "Mod+D"
  KeyTokens keys = {};             // or those keys as the shortcut list holds them
};

struct ReferenceGroupSpec {
  std::string_view title;
  std::string_view where;
  std::span<const ReferenceEntrySpec> entries;
};

std::span<const ReferenceGroupSpec> parameterReferenceGroups();

struct ReferenceItem {
  std::string label;
  std::string description;
  std::vector<ReferenceItem> children;
};

struct ReferenceGroup {
  std::string title;
  std::string where;
  std::vector<ReferenceItem> items;
};

// Splits a tooltip text (with its shortcut hint, when it has one) at its first " — ";
// nothing for a text without one.
std::optional<ReferenceItem> splitTooltipText(std::string_view text);

// The reference built from a table of groups, or, when a text in it has no
// " — ", no groups and the failure naming that text: a programming error that
// stops the interface.
struct ParameterReference {
  std::vector<ReferenceGroup> groups;
  std::optional<std::string> failure;
};

ParameterReference parameterReference(
    std::span<const ReferenceGroupSpec> table = parameterReferenceGroups());

// One search entry per reference entry and one per child entry.
std::vector<HelpEntry> parameterReferenceEntries(const std::vector<ReferenceGroup>& groups);

}  // namespace zandiro
