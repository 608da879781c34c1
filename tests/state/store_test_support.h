#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/chord_notes.h"
#include "state/store.h"

namespace zandiro::store_test {

// 36^3 ms: ids made by the store start with "c1000_".
inline constexpr int64_t kFixedNowMs = 46656;
inline constexpr const char* kFixedIdPrefix = "c1000_";

// Every draw is the same, so a test can ask the generator what the store got.
inline double constantDraw() { return 0.3; }

inline StoreServices fakeServices() {
  return {.clock = [] { return kFixedNowMs; }, .random = constantDraw};
}

inline Chord chordOf(std::string id, int root, std::string type, int beats = 4) {
  Chord c;
  c.id = std::move(id);
  c.root = root;
  c.type = std::move(type);
  c.durationBeats = beats;
  return makeChord(std::move(c));
}

// Chords "a", "b", "c" ... of the given lengths, all C major.
inline Progression chordsOfLengths(const std::vector<int>& beats) {
  Progression p;
  for (size_t k = 0; k < beats.size(); ++k)
    p.push_back(chordOf(std::string(1, static_cast<char>('a' + k)), 0, "Major", beats[k]));
  return p;
}

// The offsets of the store's preset of that name; none when it has none.
inline std::optional<std::vector<int>> presetOffsets(const Store& store, std::string_view name) {
  const std::vector<int>* offsets = store.state().userVoicings.find(name);
  if (offsets == nullptr) return std::nullopt;
  return *offsets;
}

inline std::vector<std::string> idsOf(const Progression& p) {
  std::vector<std::string> ids;
  for (const Chord& c : p) ids.push_back(c.id);
  return ids;
}

inline std::vector<int> durationsOf(const Progression& p) {
  std::vector<int> beats;
  for (const Chord& c : p) beats.push_back(c.durationBeats);
  return beats;
}

// Progressions whose key detection is unambiguous.
inline Progression ebMajorChords() {
  return {chordOf("eb", 3, "Major"), chordOf("ab", 8, "Major"), chordOf("bb7", 10, "7"),
          chordOf("eb2", 3, "Major")};
}
inline Progression aMinorChords() {
  return {chordOf("am", 9, "Minor"), chordOf("dm", 2, "Minor"), chordOf("e", 4, "Major"),
          chordOf("am2", 9, "Minor")};
}

}  // namespace zandiro::store_test
