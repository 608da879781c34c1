/*
 * The fixed English strings of the Help & About drawer: its title, accessible names, placeholder,
 * tooltip, introduction, tagline, privacy note and the link rows shown at its foot.
 */
#pragma once

#include <array>
#include <string_view>

namespace zandiro {

// What the Help & About drawer says.

inline constexpr std::string_view kHelpDrawerTitle = "Help & About";
inline constexpr std::string_view kHelpCloseName = "Close";
inline constexpr std::string_view kProductName = "Zandiro";
inline constexpr std::string_view kVersionPrefix = "v";
inline constexpr std::string_view kTagline =
    "Chord progression workbench. Generate, transform and voice harmony.";
inline constexpr std::string_view kSearchPlaceholder = "Search…";
inline constexpr std::string_view kSearchName = "Search help";
inline constexpr std::string_view kClearSearchName = "Clear search";
// Written in the "Name — description" form of the other tooltips.
inline constexpr std::string_view kClearSearchTooltip =
    "Clear Search — Show the Help chapters again";
inline constexpr std::string_view kShortcutsIntroduction =
    "Transform, clipboard and locking shortcuts act on the selected chords.";
inline constexpr std::string_view kOrWord = "or";
// Joins a reference group's title and an item label into a child entry's section, as in "Header ›
// Complexity".
inline constexpr std::string_view kChapterPathSeparator = " › ";
inline constexpr std::string_view kExternalMark = "↗";
inline constexpr std::string_view kWebsiteLinkName = "Zandiro website";
inline constexpr std::string_view kCommunityLinkName = "Discord community";
inline constexpr std::string_view kPrivacyNote =
    "Zandiro collects no data. No accounts, no cookies, no analytics. No progressions ever leave "
    "your device.";

// Marks whether a row's target is a document address or something to look up elsewhere.
enum class HelpLinkKind { External, Document };

struct HelpLinkRow {
  std::string_view label;
  HelpLinkKind kind;
  std::string_view target;  // a document's address; external ones are settings
};

// The rows appear in this order. The array size must equal the rows listed, or trailing rows are
// value-initialized.
inline constexpr std::array<HelpLinkRow, 4> kHelpLinkRows{{
    {"Contact & Support", HelpLinkKind::External, ""},
    {"Privacy Policy", HelpLinkKind::Document, "./legal/privacy-policy.html"},
    {"Terms of Use", HelpLinkKind::Document, "./legal/terms-of-use.html"},
    {"Third-Party Licenses", HelpLinkKind::Document, "./legal/third-party-notices.txt"},
}};

}  // namespace zandiro
