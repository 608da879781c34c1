#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "model/chord.h"

namespace zandiro {

// Card colours; entry k of the dark palette is the darker partner of entry k of the light one.
inline constexpr std::array<std::string_view, 8> kLightPalette{
    "#FFADAD", "#FFD6A5", "#FDFFB6", "#CAFFBF", "#9BF6FF", "#A0C4FF", "#BDB2FF", "#FFC6FF"};
inline constexpr std::array<std::string_view, 8> kDarkPalette{
    "#B85C67", "#B47742", "#A29342", "#5E9865", "#468E99", "#557BB5", "#7867AD", "#A65F98"};

// 32-bit FNV-1a, one step per character.
std::uint32_t fnv1a32(std::string_view text);

// What a card's colour is chosen by: root pitch class and the sorted intervals, "2-0,3,7,10".
// Names with the same intervals (m7, min7) share it; inversion and voicing are not in it.
std::string chordColorKey(const Chord& c);

std::string_view chordColorLight(const Chord& c);
std::string_view chordColorDark(const Chord& c);

}  // namespace zandiro
