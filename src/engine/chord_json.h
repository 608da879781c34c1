#pragma once

#include <nlohmann/json.hpp>
#include <optional>

#include "engine/chord_notes.h"

namespace zandiro {

// Objects keep their members in the order written, so stored sessions and the
// command line's output list fields in the record's own order.
using Json = nlohmann::ordered_json;

// The record as stored in sessions and printed by the command line, with the
// record's own field names in field order; absent optional fields are omitted.
Json chordToJson(const Chord& c);

// Repairs any stored value into a valid record, or none when it cannot be one.
// The octave is fitted to the notes the record sounds with those user voicings.
std::optional<Chord> normalizeChord(const Json& value, const UserVoicings& userVoicings = {});

}  // namespace zandiro
