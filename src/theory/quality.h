#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "theory/music_types.h"
#include "theory/quality_table.h"

namespace zandiro {

// The families a quality belongs to, as written in the quality table.
enum class QualityFamily { Dyad, Suspended, Diminished, Augmented, Dominant, Minor, Major };
std::string_view qualityFamilyName(QualityFamily f);  // "dyad", "suspended", ...

// The palette of qualities the generator may put on a degree of a chord class.
std::span<const std::string_view> complexityPalette(Complexity level, ChordClass chordClass);

// Dyads that the generator and the complexity cycle never pick from the palette.
std::span<const std::string_view> excludedDyads();
bool isExcludedDyad(std::string_view quality);

// The ordered list the chord-type cycle steps through at a level.
std::span<const std::string_view> typeCycleList(Complexity level);

// Named groups of qualities per level, used to keep a chord's kind on a new degree.
struct QualitySubfamily {
  std::string_view name;
  std::span<const std::string_view> qualities;
};
std::span<const QualitySubfamily> qualitySubfamilies(Complexity level);

// The preferred name among qualities with identical intervals; unknown names come back as given.
std::string canonicalQuality(std::string_view quality);
// The same without a copy: a view into the table, or `quality` itself when unknown.
std::string_view canonicalQualityName(std::string_view quality);

Complexity complexityOf(std::string_view quality);
// Family of a known quality (Rest has none and reads as Major here).
QualityFamily qualityFamily(std::string_view quality);
Mode modeOfQuality(std::string_view quality);
bool isMinorQuality(std::string_view quality);
bool parallelExempt(std::string_view quality);
// The major/minor counterpart, or none.
std::optional<std::string> parallelQuality(std::string_view quality);
// Preference among qualities naming the same notes; looked up by canonical name, default 10.
int qualityWeight(std::string_view quality);

// Qualities whose distinct interval pitch classes form exactly `pitchClassMask`
// (bit k = pitch class k above the root), in table order; empty when none.
std::span<const std::string_view> qualitiesForPitchClasses(uint16_t pitchClassMask);
std::span<const std::string_view> qualitiesForPitchClasses(std::span<const int> pitchClasses);

}  // namespace zandiro
