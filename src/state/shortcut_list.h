#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <initializer_list>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace zandiro {

// The shortcuts the help drawer lists, and how key combinations are written
// on each platform: in key caps, in tooltips and in menu badges.

// The tokens of one key combination, as listed: "Mod", "Shift", "Z".
class KeyTokens {
 public:
  constexpr KeyTokens() = default;
  constexpr KeyTokens(std::initializer_list<std::string_view> tokens)
      : count(std::min(tokens.size(), kMaxTokens)) {
    std::copy_n(tokens.begin(), count, items.begin());
  }

  constexpr std::span<const std::string_view> tokens() const { return {items.data(), count}; }
  constexpr bool empty() const { return count == 0; }

 private:
  static constexpr std::size_t kMaxTokens = 4;
  std::array<std::string_view, kMaxTokens> items{};
  std::size_t count = 0;
};

struct ShortcutEntry {
  KeyTokens keys;
  KeyTokens alternative;  // empty for none
  std::string_view label;
  std::string_view note;  // empty for none
};

struct ShortcutGroup {
  std::string_view title;
  std::span<const ShortcutEntry> entries;
};

inline constexpr std::string_view kShortcutIntroduction =
    "Transform, clipboard and locking shortcuts act on the selected chords.";

inline constexpr std::array<ShortcutEntry, 5> kPlaybackShortcuts{{
    {{"Space"}, {}, "Play / stop", ""},
    {{"Enter"}, {"P"}, "Audition selected chord", "Sounds for as long as the key is held."},
    {{"M"}, {}, "Mute / unmute", ""},
    {{"Shift", "M"}, {"K"}, "Metronome on / off", ""},
    {{"R"}, {}, "Arm MIDI step input", ""},
}};

inline constexpr std::array<ShortcutEntry, 4> kSelectionShortcuts{{
    {{"←/→"}, {}, "Previous / next chord", ""},
    {{"Shift", "←/→"}, {}, "Extend selection", ""},
    {{"Mod", "←/→"}, {}, "Jump to first / last chord", ""},
    {{"Mod", "A"}, {}, "Select all", ""},
}};

inline constexpr std::array<ShortcutEntry, 10> kEditingShortcuts{{
    {{"Mod", "Z"}, {}, "Undo", ""},
    {{"Mod", "Shift", "Z"}, {}, "Redo", ""},
    {{"Mod", "Enter"}, {}, "Regenerate", "Locked chords are kept."},
    {{"Mod", "D"}, {}, "Duplicate", ""},
    {{"Backspace"}, {"Delete"}, "Delete selected", ""},
    {{"Mod", "E"}, {}, "Split chord", ""},
    {{"Mod", "J"}, {}, "Join chords", ""},
    {{"T"}, {}, "Toggle the chord editor", ""},
    {{"Shift", "T"}, {}, "Jump to the type-in field", ""},
    {{"Mod", "Alt", "R"}, {}, "Reset progression", "Press twice within 3 seconds to confirm."},
}};

inline constexpr std::array<ShortcutEntry, 7> kClipboardShortcuts{{
    {{"Mod", "C"}, {}, "Copy chord", ""},
    {{"Mod", "X"}, {}, "Cut chord", ""},
    {{"Mod", "V"}, {}, "Paste over selection", ""},
    {{"Mod", "Shift", "V"}, {}, "Paste splice", "Inserts rather than overwriting."},
    {{"Mod", "Shift", "C"}, {}, "Copy whole progression", ""},
    {{"Mod", "Alt", "C"}, {}, "Copy Roman numeral", ""},
    {{"Mod", "Alt", "Shift", "C"}, {}, "Copy Roman numerals for the progression", ""},
}};

inline constexpr std::array<ShortcutEntry, 8> kTransformShortcuts{{
    {{"Mod", "↑/↓"}, {}, "Invert up / down", ""},
    {{"Alt", "↑/↓"}, {}, "Transpose by a semitone", ""},
    {{"Alt", "Shift", "↑/↓"}, {}, "Transpose by an octave", ""},
    {{"Mod", "Shift", "↑/↓"}, {}, "Transpose within the key", ""},
    {{"1–7"}, {}, "Set the scale degree", ""},
    {{"0"}, {}, "Toggle rest", ""},
    {{"["}, {}, "Shorten by one beat", ""},
    {{"]"}, {}, "Lengthen by one beat", ""},
}};

inline constexpr std::array<ShortcutEntry, 3> kLockingShortcuts{{
    {{"L"}, {}, "Lock against regeneration", ""},
    {{"Shift", "L"}, {}, "Lock the chord length", ""},
    {{"Mod", "L"}, {}, "Loop the selection", "Press again on the same selection to clear it."},
}};

inline constexpr std::array<ShortcutEntry, 1> kHelpShortcuts{{
    {{"?"}, {"F1"}, "Open Help & About", ""},
}};

inline constexpr std::array<ShortcutGroup, 7> kShortcutGroups{{
    {"Playback", kPlaybackShortcuts},
    {"Selection", kSelectionShortcuts},
    {"Editing", kEditingShortcuts},
    {"Clipboard", kClipboardShortcuts},
    {"Transform", kTransformShortcuts},
    {"Locking & loop", kLockingShortcuts},
    {"Help", kHelpShortcuts},
}};

// The keys of the listed shortcut with this label, so that a tooltip naming a
// combination reads it here instead of writing it a second time. A label the
// list does not hold fails to compile where the call is a constant expression.
constexpr const KeyTokens& shortcutKeys(std::string_view label) {
  for (const ShortcutGroup& group : kShortcutGroups)
    for (const ShortcutEntry& entry : group.entries)
      if (entry.label == label) return entry.keys;
  throw std::logic_error("no listed shortcut has this label");
}

// Written forms --------------------------------------------------------------------

enum class KeyPlatform { Apple, Other };

// Apple when the system's identification names a Mac, iPhone, iPad or iPod.
inline KeyPlatform keyPlatformFor(std::string_view systemIdentification) {
  for (std::string_view apple : {"Mac", "iPhone", "iPad", "iPod"})
    if (systemIdentification.find(apple) != std::string_view::npos) return KeyPlatform::Apple;
  return KeyPlatform::Other;
}

struct WrittenToken {
  std::string_view token;
  std::string_view apple;
  std::string_view other;
};

inline constexpr std::array<WrittenToken, 5> kWrittenTokens{{
    {"Mod", "⌘", "Ctrl"},
    {"Alt", "⌥", "Alt"},
    {"Shift", "⇧", "Shift"},
    {"Enter", "↵", "Enter"},
    {"Backspace", "⌫", "Backspace"},
}};

constexpr std::string_view writtenToken(std::string_view token, KeyPlatform platform) {
  for (const WrittenToken& written : kWrittenTokens)
    if (written.token == token)
      return platform == KeyPlatform::Apple ? written.apple : written.other;
  return token;
}

// Where a modifier goes among the modifiers: Ctrl, Alt, Shift, Mod on Apple
// platforms ("⌥⇧⌘"), Mod (written Ctrl), Alt, Shift elsewhere. Other keys
// have none and follow all modifiers.
constexpr int modifierRank(std::string_view token, KeyPlatform platform) {
  constexpr std::array<std::string_view, 4> kApple{"Ctrl", "Alt", "Shift", "Mod"};
  constexpr std::array<std::string_view, 4> kOther{"Mod", "Ctrl", "Alt", "Shift"};
  const auto& order = platform == KeyPlatform::Apple ? kApple : kOther;
  for (std::size_t k = 0; k < order.size(); ++k)
    if (order[k] == token) return static_cast<int>(k);
  return static_cast<int>(order.size());
}

// The written tokens in the order they are shown, one key cap each.
inline std::vector<std::string_view> writtenKeys(std::span<const std::string_view> tokens,
                                                 KeyPlatform platform) {
  std::vector<std::string_view> ordered(tokens.begin(), tokens.end());
  std::ranges::stable_sort(
      ordered, {}, [platform](std::string_view token) { return modifierRank(token, platform); });
  for (std::string_view& token : ordered) token = writtenToken(token, platform);
  return ordered;
}

// The combination in running text: "⌥⌘R" on Apple platforms, "Ctrl+Alt+R" elsewhere.
inline std::string inlineShortcut(std::span<const std::string_view> tokens, KeyPlatform platform) {
  const std::string_view separator = platform == KeyPlatform::Apple ? "" : "+";
  std::string text;
  for (std::string_view written : writtenKeys(tokens, platform)) {
    if (!text.empty()) text += separator;
    text += written;
  }
  return text;
}

// A tooltip with its shortcut: "Undo — Revert the last change made to your progression (⌘Z)".
inline std::string withShortcutHint(std::string_view text, std::span<const std::string_view> tokens,
                                    KeyPlatform platform) {
  return std::string(text) + " (" + inlineShortcut(tokens, platform) + ")";
}

}  // namespace zandiro
