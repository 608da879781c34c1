#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace zandiro {

// One chord quality: its exact name and its intervals in semitones above the
// root, ascending (compound intervals above 11 are ninths, elevenths, ...).
struct QualityDef {
  std::string_view name;
  std::array<int8_t, 7> intervalData{};
  int8_t intervalCount = 0;

  constexpr std::span<const int8_t> intervals() const {
    return {intervalData.data(), static_cast<size_t>(intervalCount)};
  }
};

inline constexpr int kQualityCount = 95;

// The whole vocabulary in its fixed order. A quality's position is the code
// share links store, so rows are never reordered; plain-number names come first.
extern const std::array<QualityDef, kQualityCount> kQualityTable;

// Looks a quality up by its exact name (case-sensitive); null when unknown.
const QualityDef* findQuality(std::string_view name);

// 0-based position in the table, or none for an unknown name.
std::optional<int> qualityIndex(std::string_view name);

bool isQuality(std::string_view name);

// The quality's intervals; an empty span for an unknown name or Rest.
std::span<const int8_t> intervalsOf(std::string_view name);

// Number of intervals (0 for Rest and unknown names).
int intervalCount(std::string_view name);

// Bitmask of the distinct pitch classes of the quality's intervals (bit k = pc k).
uint16_t intervalPitchClassMask(std::string_view name);

}  // namespace zandiro
