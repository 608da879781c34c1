/*
 * Writes and reads the JSON envelope a plugin instance stores in the host's project.
 * pluginStateText puts the format name, version, tempo and sound switch around the session, which
 * is embedded as a JSON object. readPluginState checks the format and version first, then takes
 * each remaining field that has the expected type, and turns the session object back into text for
 * the session reader.
 */
#include "state/plugin_state.h"

#include <algorithm>
#include <cmath>

#include "state/bounded_json.h"
#include "state/session.h"
#include "state/stored_value_limits.h"

namespace zandiro {

namespace {
// The format name, version, tempo and switch around the session.
constexpr size_t kEnvelopeBytes = 4096;

PluginStateRead unreadable() { return {std::nullopt, PluginStateProblem::Unreadable}; }
}  // namespace

std::string pluginStateText(const PluginState& state) {
  nlohmann::ordered_json value;
  value["format"] = kPluginStateFormat;
  value["version"] = kPluginStateVersion;
  value["bpm"] = state.bpm;
  value["sound"] = state.sound;
  if (!state.sessionText.empty()) {
    // The session goes in as the value it is, not as a text within a text.
    auto session = parseBoundedJson(state.sessionText, kMaxSessionBytes);
    // A session text that does not parse within the limit, or is not an object, is left out, so
    // reading the result back gives an empty sessionText.
    if (session && session->is_object()) value["session"] = std::move(*session);
  }
  return value.dump();
}

PluginStateRead readPluginState(std::string_view text) {
  const auto value = parseBoundedJson(text, kMaxSessionBytes + kEnvelopeBytes);
  if (!value || !value->is_object()) return unreadable();
  const auto format = value->find("format");
  if (format == value->end() || !format->is_string() ||
      format->get<std::string>() != kPluginStateFormat)
    return unreadable();
  const auto version = value->find("version");
  if (version == value->end() || !version->is_number_integer()) return unreadable();
  // Checked before the lower bound so the two refusals differ: version 2 gives NewerVersion,
  // version 0 gives Unreadable.
  if (version->get<long long>() > kPluginStateVersion)
    return {std::nullopt, PluginStateProblem::NewerVersion};
  if (version->get<long long>() < 1) return unreadable();

  PluginState state;
  // A missing or non-numeric tempo keeps the default of 100; a value out of range is clamped to
  // the workbench's slowest or fastest tempo.
  if (const auto bpm = value->find("bpm"); bpm != value->end() && bpm->is_number()) {
    const double wanted = bpm->get<double>();
    if (std::isfinite(wanted)) state.bpm = std::clamp(wanted, kSlowestTempo, kFastestTempo);
  }
  if (const auto sound = value->find("sound"); sound != value->end() && sound->is_boolean())
    state.sound = sound->get<bool>();
  if (const auto session = value->find("session"); session != value->end()) {
    // A session member of any other type refuses the whole state rather than dropping only the
    // session.
    if (!session->is_object()) return unreadable();
    state.sessionText = session->dump();
  }
  return {std::move(state), PluginStateProblem::None};
}

}  // namespace zandiro
