/*
 * Defines the fixed vocabulary of chord qualities and looks names up in it. Each row is built by
 * q() or rest() when the table is initialised. A name-to-position hash map is built on the first
 * lookup and shared by every lookup function after that. Each function resolves a name through
 * that map and returns a pointer, an index or an interval view into the table. An unknown name
 * yields null, none, an empty span, a count of 0 or a mask of 0.
 */
#include "theory/quality_table.h"

#include <unordered_map>

namespace zandiro {

namespace {

// Builds a row whose intervalCount is the list length N; N may not exceed seven, the size of
// intervalData, and maj13 uses all seven slots.
template <size_t N>
constexpr QualityDef q(std::string_view name, const int (&iv)[N]) {
  QualityDef def{name, {}, static_cast<int8_t>(N)};
  for (size_t i = 0; i < N; ++i) def.intervalData[i] = static_cast<int8_t>(iv[i]);
  return def;
}

// Rest has no intervals, so intervalsOf, intervalCount and intervalPitchClassMask give an empty
// span, 0 and 0 for it, just as for an unknown name.
constexpr QualityDef rest() { return QualityDef{"Rest", {}, 0}; }

}  // namespace

// Several rows share interval lists under different names, such as min7 and m7 or 7 and dom7;
// lookups go by exact name, so each name keeps its own row and position.
const std::array<QualityDef, kQualityCount> kQualityTable{{
    q("4", {0, 5}),
    q("5", {0, 7}),
    q("6", {0, 4, 7, 9}),
    q("7", {0, 4, 7, 10}),
    q("9", {0, 4, 7, 10, 14}),
    rest(),
    q("Unison", {0}),
    q("maj3", {0, 4}),
    q("min3", {0, 3}),
    q("maj2", {0, 2}),
    q("min2", {0, 1}),
    q("tritone", {0, 6}),
    q("m6(no3,5)", {0, 8}),
    q("maj6(no3,5)", {0, 9}),
    q("m7(no3,5)", {0, 10}),
    q("maj7(no3,5)", {0, 11}),
    q("Major", {0, 4, 7}),
    q("Minor", {0, 3, 7}),
    q("Diminished", {0, 3, 6}),
    q("Augmented", {0, 4, 8}),
    q("maj(b5)", {0, 4, 6}),
    q("sus2", {0, 2, 7}),
    q("sus4", {0, 5, 7}),
    q("sus2/4", {0, 2, 5, 7}),
    q("7sus2", {0, 2, 7, 10}),
    q("maj7sus2", {0, 2, 7, 11}),
    q("maj7", {0, 4, 7, 11}),
    q("min7", {0, 3, 7, 10}),
    q("m7", {0, 3, 7, 10}),
    q("dom7", {0, 4, 7, 10}),
    q("m6", {0, 3, 7, 9}),
    q("m7b5", {0, 3, 6, 10}),
    q("dim7", {0, 3, 6, 9}),
    q("7#9", {0, 3, 4, 7, 10}),
    q("7b9", {0, 1, 4, 7, 10}),
    q("m(maj7)", {0, 3, 7, 11}),
    q("maj7#5", {0, 4, 8, 11}),
    q("7sus4", {0, 5, 7, 10}),
    q("maj9", {0, 4, 7, 11, 14}),
    q("min9", {0, 3, 7, 10, 14}),
    q("m9", {0, 3, 7, 10, 14}),
    q("dom9", {0, 4, 7, 10, 14}),
    q("add9", {0, 2, 4, 7}),
    q("maj_add9", {0, 2, 4, 7}),
    q("m(add9)", {0, 3, 7, 14}),
    q("madd9", {0, 3, 7, 14}),
    q("min_add9", {0, 3, 7, 14}),
    q("sus4_9", {0, 5, 7, 14}),
    q("maj11", {0, 4, 7, 11, 14, 17}),
    q("min11", {0, 3, 7, 10, 14, 17}),
    q("m11", {0, 3, 7, 10, 14, 17}),
    q("dom11", {0, 4, 7, 10, 14, 17}),
    q("add11", {0, 4, 5, 7}),
    q("maj_add11", {0, 4, 5, 7}),
    q("m(add11)", {0, 3, 5, 7}),
    q("madd11", {0, 3, 5, 7}),
    q("min_add11", {0, 3, 5, 7}),
    q("maj13", {0, 4, 7, 11, 14, 17, 21}),
    q("m13", {0, 3, 7, 10, 14, 17, 21}),
    q("dom13", {0, 4, 7, 10, 14, 17, 21}),
    q("add13", {0, 4, 7, 9}),
    q("maj_add13", {0, 4, 7, 9}),
    q("madd13", {0, 3, 7, 9}),
    q("min_add13", {0, 3, 7, 9}),
    q("6add9", {0, 4, 7, 9, 14}),
    q("m6add9", {0, 3, 7, 9, 14}),
    q("add(b9)", {0, 4, 7, 13}),
    q("m(addb9)", {0, 3, 7, 13}),
    q("add(#11)", {0, 4, 7, 18}),
    q("9sus4", {0, 5, 7, 10, 14}),
    q("13sus4", {0, 5, 7, 10, 14, 21}),
    q("7b5", {0, 4, 6, 10}),
    q("7#5", {0, 4, 8, 10}),
    q("7#11", {0, 4, 7, 10, 14, 18}),
    q("7b13", {0, 4, 7, 10, 14, 20}),
    q("7b9b13", {0, 4, 7, 10, 13, 20}),
    q("7b9#11", {0, 4, 7, 10, 13, 18}),
    q("7#9#11", {0, 4, 7, 10, 15, 18}),
    q("7#9b13", {0, 4, 7, 10, 15, 20}),
    q("maj7#11", {0, 4, 7, 11, 14, 18}),
    q("m7b9", {0, 3, 7, 10, 13}),
    q("alt", {0, 4, 8, 10, 13}),
    q("7no3", {0, 7, 10}),
    q("maj7no3", {0, 7, 11}),
    q("min7no5", {0, 3, 10}),
    q("maj7no5", {0, 4, 11}),
    q("dom7no5", {0, 4, 10}),
    q("maj9#11", {0, 4, 7, 11, 14, 18}),
    q("min13", {0, 3, 7, 10, 14, 21}),
    q("sus4_13", {0, 5, 7, 10, 14, 21}),
    q("maj7b5(no3)", {0, 6, 11}),
    q("maj7sus4(no5)", {0, 5, 11}),
    q("add9(no5)", {0, 2, 4}),
    q("sus2/4(no5)", {0, 2, 5}),
    q("sus4(b3)", {0, 3, 5}),
}};

namespace {

const std::unordered_map<std::string_view, int>& nameIndex() {
  // Built once, on the first lookup, and then reused. The keys are views of the table's
  // string-literal names, which live as long as the program. emplace keeps the first row should a
  // name ever repeat.
  static const auto index = [] {
    std::unordered_map<std::string_view, int> map;
    map.reserve(kQualityCount * 2);
    for (int i = 0; i < kQualityCount; ++i) map.emplace(kQualityTable[i].name, i);
    return map;
  }();
  return index;
}

}  // namespace

const QualityDef* findQuality(std::string_view name) {
  const auto& index = nameIndex();
  auto it = index.find(name);
  return it == index.end() ? nullptr : &kQualityTable[it->second];
}

std::optional<int> qualityIndex(std::string_view name) {
  const auto& index = nameIndex();
  auto it = index.find(name);
  if (it == index.end()) return std::nullopt;
  return it->second;
}

bool isQuality(std::string_view name) { return findQuality(name) != nullptr; }

std::span<const int8_t> intervalsOf(std::string_view name) {
  const QualityDef* def = findQuality(name);
  return def ? def->intervals() : std::span<const int8_t>{};
}

int intervalCount(std::string_view name) { return static_cast<int>(intervalsOf(name).size()); }

uint16_t intervalPitchClassMask(std::string_view name) {
  uint16_t mask = 0;
  // Folding by 12 maps compound intervals onto their pitch class and merges repeats. For 9,
  // {0,4,7,10,14} sets bits 0, 4, 7 and 10, plus bit 2 from 14, giving 0x495.
  for (int iv : intervalsOf(name)) mask |= static_cast<uint16_t>(1u << (iv % 12));
  return mask;
}

}  // namespace zandiro
