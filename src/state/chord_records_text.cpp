#include "state/chord_records_text.h"

#include "engine/chord_json.h"
#include "state/bounded_json.h"
#include "state/stored_value_limits.h"

namespace zandiro {

namespace {

constexpr std::string_view kUnreadable = "--records is not readable JSON";
// A chord record has about a dozen members; an object far wider is no record.
constexpr size_t kWidestRecord = 64;

}  // namespace

ChordRecordsReading readChordRecords(std::string_view text) {
  const size_t mostBytes = mostCarried(Carried::RecordsBytes);
  if (text.size() > mostBytes) return {{}, {}, tooManyCarried(Carried::RecordsBytes, text.size())};
  if (jsonNestsDeeperThan(text, kMaxJsonDepth)) return {{}, {}, std::string(kUnreadable)};
  // Counted before parsing, so a hostile list costs one pass over the text.
  if (const size_t records = outermostItemCount(text); records > mostCarried(Carried::Chords))
    return {{}, {}, tooManyCarried(Carried::Chords, records)};
  if (innerObjectWiderThan(text, kWidestRecord)) return {{}, {}, std::string(kUnreadable)};

  const std::optional<Json> value = parseBoundedJson(text, mostBytes);
  if (!value) return {{}, {}, std::string(kUnreadable)};
  if (!value->is_array()) return {{}, {}, "--records must be a JSON array of chord records"};
  ChordRecordsReading reading;
  reading.progression.reserve(value->size());
  for (size_t i = 0; i < value->size(); ++i) {
    if (std::optional<Chord> chord = normalizeChord((*value)[i]))
      reading.progression.push_back(std::move(*chord));
    else
      reading.droppedRecords.push_back(i + 1);
  }
  return reading;
}

}  // namespace zandiro
