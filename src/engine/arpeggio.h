#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace zandiro {

// Off holds block chords; Up, Down and UpDown play one note per step; Stack
// strikes the whole chord on every step.
enum class ArpMode { Off, Up, Down, UpDown, Stack };

// The step length before the triplet or dotted modifier.
enum class ArpRate { Half, Quarter, Eighth, Sixteenth, ThirtySecond };

inline constexpr std::array<ArpMode, 5> kArpModes{ArpMode::Off, ArpMode::Up, ArpMode::Down,
                                                  ArpMode::UpDown, ArpMode::Stack};
inline constexpr std::array<ArpRate, 5> kArpRates{ArpRate::Half, ArpRate::Quarter, ArpRate::Eighth,
                                                  ArpRate::Sixteenth, ArpRate::ThirtySecond};

// The names stored in sessions and share links.
inline constexpr std::array<std::string_view, 5> kArpModeNames{"Off", "Up", "Down", "UpDown",
                                                               "Stack"};
inline constexpr std::array<std::string_view, 5> kArpRateNames{"2n", "4n", "8n", "16n", "32n"};
// How the controls show a rate.
inline constexpr std::array<std::string_view, 5> kArpRateLabels{"1/2", "1/4", "1/8", "1/16",
                                                                "1/32"};
// A step of each rate in quarter-note beats.
inline constexpr std::array<double, 5> kArpRateBeats{2, 1, 0.5, 0.25, 0.125};

constexpr std::string_view arpModeName(ArpMode m) { return kArpModeNames[static_cast<int>(m)]; }
constexpr std::string_view arpRateName(ArpRate r) { return kArpRateNames[static_cast<int>(r)]; }
constexpr std::string_view arpRateLabel(ArpRate r) { return kArpRateLabels[static_cast<int>(r)]; }

// Exact, case-sensitive readers of the stored names.
constexpr std::optional<ArpMode> parseArpMode(std::string_view text) {
  for (ArpMode m : kArpModes)
    if (arpModeName(m) == text) return m;
  return std::nullopt;
}
constexpr std::optional<ArpRate> parseArpRate(std::string_view text) {
  for (ArpRate r : kArpRates)
    if (arpRateName(r) == text) return r;
  return std::nullopt;
}

// The arpeggiator as the workbench holds it.
struct ArpSettings {
  ArpMode mode = ArpMode::Off;
  ArpRate rate = ArpRate::Eighth;
  bool triplet = false;
  bool dotted = false;
  // Restart the pattern at every chord and cut steps at chord and loop ends;
  // off = free-run across chords.
  bool retrigger = true;
  friend bool operator==(const ArpSettings&, const ArpSettings&) = default;
};

// One arpeggiator step in beats: the rate's length, x 2/3 for a triplet,
// otherwise x 1.5 when dotted (triplet wins when both are set).
double stepLengthBeats(ArpRate rate, bool triplet, bool dotted);

// The notes in the order the steps play them: ascending, descending for Down,
// and for UpDown ascending then back down without repeating either end
// (60 64 67 72 -> 60 64 67 72 67 64). Off, Up and Stack give ascending.
std::vector<int> arpOrder(std::span<const int> notes, ArpMode mode);

// Where in `notes` (in any order, not empty) the note of pattern step
// `stepIndex` sits: the note arpOrder(notes, mode)[stepIndex mod its length],
// found without building the order, so a scheduler can pick it without the heap.
size_t arpNotePosition(std::span<const int> notes, ArpMode mode, long stepIndex);

}  // namespace zandiro
