#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace zandiro {

// What a plugin instance keeps in the host's project: the session as the
// desktop stores it, plus the tempo and the sound switch, under a format
// name and a version so that a later Zandiro can tell what it reads.
inline constexpr std::string_view kPluginStateFormat = "zandiro-plugin-state";
inline constexpr int kPluginStateVersion = 1;

inline constexpr std::string_view kUnreadablePluginStateStatus =
    "⚠️ The saved plugin state could not be read: started a fresh progression";
inline constexpr std::string_view kNewerPluginStateStatus =
    "⚠️ The saved plugin state is from a newer Zandiro: started a fresh progression";

struct PluginState {
  std::string sessionText;  // the stored session's JSON text; empty: none
  double bpm = 100;
  bool sound = true;  // the built-in synthesizer plays

  bool operator==(const PluginState&) const = default;
};

std::string pluginStateText(const PluginState& state);

enum class PluginStateProblem { None, Unreadable, NewerVersion };

struct PluginStateRead {
  std::optional<PluginState> state;  // none when there is a problem
  PluginStateProblem problem = PluginStateProblem::None;
};

// Reads a state from the host, which may be anything: refused whole when it
// is over the session's byte limit plus room for the rest, nests too deep,
// does not parse, names another format, carries a version newer than this
// one, or holds a session that is no object. The tempo is kept in the
// workbench's range; the session text is read later like a stored one.
PluginStateRead readPluginState(std::string_view text);

}  // namespace zandiro
