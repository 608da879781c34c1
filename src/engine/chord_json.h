#pragma once

#include <nlohmann/json.hpp>
#include <optional>

#include "engine/chord.h"

namespace zandiro {

// The record as stored in sessions and printed by the command line, with the
// record's own field names; absent optional fields are omitted.
nlohmann::json chordToJson(const Chord& c);

// Repairs any stored value into a valid record, or none when it cannot be one.
std::optional<Chord> normalizeChord(const nlohmann::json& value);

}  // namespace zandiro
