/*
 * Holds the fixed chord-quality vocabulary by complexity level and chord class, and derives five
 * facts about any quality name: its canonical spelling, complexity level, family, parallel
 * major/minor counterpart and identification weight. Each fact has a rule that works on a name
 * and, where needed, its intervals. For every name in kQualityTable the rules run once, on first
 * use, into derivedQualities. The public readers look a name up there and fall back to the rules,
 * or to the name itself, for names outside the table. A second index, built on first use, maps
 * each interval pitch-class set to the qualities that have exactly that set.
 */
#include "theory/quality.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <initializer_list>
#include <stdexcept>
#include <vector>

#include "model/pitch.h"

namespace zandiro {

namespace {

// A short ordered list of quality names, written inline in the tables below.
struct QualityList {
  // Sized to fit the longest list written below. A longer list throws in the constructor, and
  // because every list here is built in a constant expression, that throw stops compilation.
  static constexpr size_t kCapacity = 19;  // the longest list: the Sus/Add cycle

  std::array<std::string_view, kCapacity> names{};
  // Only the first count entries are names; the rest stay empty views that view and contains never
  // reach.
  size_t count = 0;

  constexpr QualityList(std::initializer_list<std::string_view> list) : count(list.size()) {
    if (list.size() > kCapacity) throw std::length_error("quality list longer than its capacity");
    std::copy(list.begin(), list.end(), names.begin());
  }

  constexpr std::span<const std::string_view> view() const { return {names.data(), count}; }

  constexpr bool contains(std::string_view name) const {
    return std::find(names.begin(), names.begin() + count, name) != names.begin() + count;
  }
};

// Indexed by the numeric value of a QualityFamily in qualityFamilyName, so its order must follow
// the enum's order.
constexpr std::array<std::string_view, 7> kQualityFamilyNames{
    "dyad", "suspended", "diminished", "augmented", "dominant", "minor", "major"};

// One row per complexity level, one column per chord class.
struct PaletteRow {
  Complexity level;
  QualityList major;
  QualityList minor;
  QualityList diminished;
  QualityList dominant;
};

// complexityPalette indexes this array directly by a level's numeric value. A name may sit in
// several columns, as "m11" does, and paletteLevelOf takes the first row that holds it.
constexpr PaletteRow kComplexityPalette[] = {
    {Complexity::Dyads,
     {"5", "maj3", "maj2", "maj6(no3,5)", "maj7(no3,5)", "Unison"},
     {"5", "min3", "min2", "m6(no3,5)", "m7(no3,5)", "Unison"},
     {"min3", "tritone", "Unison"},
     {"5", "maj3", "maj2", "m7(no3,5)", "tritone", "Unison"}},
    {Complexity::Triads,
     {"Major", "Augmented"},
     {"Minor"},
     {"Diminished"},
     {"Major", "Augmented", "maj(b5)"}},
    {Complexity::SusAdd,
     {"sus2", "sus4", "sus2/4", "add9", "add11", "6", "6add9", "add(#11)", "maj7b5(no3)",
      "maj7sus4(no5)", "add9(no5)", "sus2/4(no5)", "sus4(b3)"},
     {"sus2", "sus4", "m(add9)", "m(add11)", "m6", "m6add9", "m(addb9)", "maj7sus4(no5)",
      "add9(no5)", "sus2/4(no5)", "sus4(b3)"},
     {"sus4", "m(addb9)"},
     {"sus2", "sus4", "add(b9)", "add9", "maj7b5(no3)", "maj7sus4(no5)"}},
    {Complexity::Sevenths, {"maj7", "maj7#5"}, {"m7", "m(maj7)"}, {"m7b5", "dim7"}, {"7", "7sus4"}},
    {Complexity::Extensions,
     {"maj9", "maj11", "maj13"},
     {"m9", "m11", "m13"},
     {"m11"},
     {"dom9", "dom11", "dom13", "9sus4", "13sus4"}},
    {Complexity::Alterations,
     {"maj7#11"},
     {"m7b9"},
     {"alt"},
     {"7b5", "7#5", "7b9", "7#9", "7#11", "7b13", "7b9b13", "7b9#11", "7#9#11", "7#9b13", "alt"}},
};

// Rows are looked up by level, so they must follow the level order.
template <typename Row, size_t N>
constexpr bool rowsFollowLevelOrder(const Row (&rows)[N]) {
  if (N != kComplexityLevels.size()) return false;
  for (size_t i = 0; i < N; ++i)
    if (rows[i].level != kComplexityLevels[i]) return false;
  return true;
}
// Fails compilation if a row is missing or out of order, which would make a level index the wrong
// row.
static_assert(rowsFollowLevelOrder(kComplexityPalette));

// These are every dyad in the palette except "5", "maj3" and "min3". Readers reach the list
// through excludedDyads and isExcludedDyad.
constexpr QualityList kExcludedDyads{"maj2",        "min2",      "maj6(no3,5)", "m6(no3,5)",
                                     "maj7(no3,5)", "m7(no3,5)", "tritone",     "Unison"};

struct CycleRow {
  Complexity level;
  QualityList qualities;
};

// One ordered list per level, returned by typeCycleList and indexed by level like the palette. It
// is a single list across all chord classes and holds names such as "dom7" and "4" that no palette
// column has.
constexpr CycleRow kTypeCycleLists[] = {
    {Complexity::Dyads,
     {"5", "maj3", "min3", "maj2", "min2", "4", "tritone", "m6(no3,5)", "maj6(no3,5)", "m7(no3,5)",
      "maj7(no3,5)"}},
    {Complexity::Triads, {"Major", "Minor", "Diminished", "Augmented", "maj(b5)"}},
    {Complexity::SusAdd,
     {"sus2", "sus4", "sus2/4", "add9", "m(add9)", "add11", "m(add11)", "6", "m6", "6add9",
      "m6add9", "add(b9)", "m(addb9)", "add(#11)", "maj7b5(no3)", "maj7sus4(no5)", "add9(no5)",
      "sus2/4(no5)", "sus4(b3)"}},
    {Complexity::Sevenths, {"maj7", "m7", "dom7", "m7b5", "dim7", "m(maj7)", "maj7#5", "7sus4"}},
    {Complexity::Extensions,
     {"maj9", "m9", "dom9", "maj11", "m11", "dom11", "maj13", "m13", "dom13", "9sus4", "13sus4"}},
    {Complexity::Alterations,
     {"7b5", "7#5", "7b9", "7#9", "7#11", "7b13", "7b9b13", "7b9#11", "7#9#11", "7#9b13", "maj7#11",
      "m7b9", "alt"}},
};

static_assert(rowsFollowLevelOrder(kTypeCycleLists));

// A named group of qualities within one level, read back through qualitySubfamilies.
struct SubfamilyRow {
  Complexity level;
  std::string_view name;
  QualityList qualities;
};

// Grouped by level, levels in order, so each level's sub-families are one run.
constexpr SubfamilyRow kSubfamilyRows[] = {
    {Complexity::Dyads, "unison", {"Unison"}},
    {Complexity::Dyads, "fifth", {"5"}},
    {Complexity::Dyads, "third", {"maj3", "min3"}},
    {Complexity::Dyads, "second", {"maj2", "min2"}},
    {Complexity::Dyads, "sixth", {"maj6(no3,5)", "m6(no3,5)"}},
    {Complexity::Dyads, "seventh", {"maj7(no3,5)", "m7(no3,5)"}},
    {Complexity::Dyads, "tritone", {"tritone"}},
    {Complexity::Dyads, "fourth", {"4"}},
    {Complexity::Triads, "standard", {"Major", "Minor", "Diminished"}},
    {Complexity::Triads, "augmented", {"Augmented"}},
    {Complexity::Triads, "flatfive", {"maj(b5)"}},
    {Complexity::SusAdd, "sus2", {"sus2"}},
    {Complexity::SusAdd, "sus4", {"sus4"}},
    {Complexity::SusAdd, "sus24", {"sus2/4", "sus2/4(no5)"}},
    {Complexity::SusAdd, "add9", {"add9", "m(add9)", "add9(no5)"}},
    {Complexity::SusAdd, "add11", {"add11", "m(add11)"}},
    {Complexity::SusAdd, "sixth", {"6", "m6"}},
    {Complexity::SusAdd, "sixadd9", {"6add9", "m6add9"}},
    {Complexity::SusAdd, "addb9", {"add(b9)", "m(addb9)"}},
    {Complexity::SusAdd, "addsh11", {"add(#11)"}},
    {Complexity::SusAdd, "maj7b5no3", {"maj7b5(no3)"}},
    {Complexity::SusAdd, "maj7sus4no5", {"maj7sus4(no5)"}},
    {Complexity::SusAdd, "sus4b3", {"sus4(b3)"}},
    {Complexity::Sevenths, "maj7", {"maj7", "maj7#5"}},
    {Complexity::Sevenths, "m7", {"m7", "m(maj7)"}},
    {Complexity::Sevenths, "m7b5", {"m7b5"}},
    {Complexity::Sevenths, "dim7", {"dim7"}},
    {Complexity::Sevenths, "seven", {"7", "7sus4"}},
    {Complexity::Extensions, "ninth", {"maj9", "min9", "m9", "dom9", "9", "9sus4"}},
    {Complexity::Extensions, "eleventh", {"maj11", "min11", "m11", "dom11"}},
    {Complexity::Extensions, "thirteenth", {"maj13", "m13", "dom13", "13sus4"}},
    {Complexity::Alterations,
     "altered",
     {"alt", "7b5", "7#5", "7b9", "7#9", "7#11", "7b13", "7b9b13", "7b9#11", "7#9#11", "7#9b13",
      "maj7#11", "m7b9"}},
};

// Each level's sub-families must form one run, levels in order, none missing.
constexpr bool subfamiliesGroupedByLevel() {
  // Starting below the first level forces the first row to be Dyads. After that, each row may stay
  // on its level or move up by exactly one.
  int level = -1;
  for (const SubfamilyRow& row : kSubfamilyRows) {
    const int rowLevel = static_cast<int>(row.level);
    if (rowLevel != level && rowLevel != level + 1) return false;
    level = rowLevel;
  }
  // The last row must be on the last level, so no level is skipped at the end either.
  return level + 1 == static_cast<int>(kComplexityLevels.size());
}
static_assert(subfamiliesGroupedByLevel());

// Built at compile time. Each entry's span points into the names of the matching row in
// kSubfamilyRows, which lives for the whole program.
constexpr auto kQualitySubfamilies = [] {
  std::array<QualitySubfamily, std::size(kSubfamilyRows)> subfamilies{};
  for (size_t i = 0; i < subfamilies.size(); ++i)
    subfamilies[i] = {kSubfamilyRows[i].name, kSubfamilyRows[i].qualities.view()};
  return subfamilies;
}();

struct WeightRow {
  int weight;
  QualityList qualities;
};

constexpr int kDefaultWeight = 10;

// Searched from the top, and the first row holding a name wins. Names absent from every row get
// kDefaultWeight.
constexpr WeightRow kIdentificationWeights[] = {
    {25, {"maj7sus2"}},
    {20, {"Major", "Minor"}},
    {15,
     {"5", "Unison", "maj7", "m7", "7", "m7b5", "dim7", "maj9", "m9", "9", "min7no5", "maj7no5",
      "dom7no5"}},
    {12, {"maj7b5(no3)", "maj7sus4(no5)", "add9(no5)", "sus2/4(no5)", "sus4(b3)"}},
    {10, {"maj3", "min3", "tritone", "m6(no3,5)", "maj6(no3,5)", "m7(no3,5)", "maj7(no3,5)"}},
    {2, {"4", "maj2", "min2"}},
};

struct ParallelPair {
  std::string_view from;
  std::string_view to;
  bool bothWays;
};

// pairedPartner searches these rows in order. A row always maps from to to, and maps to back to
// from only when bothWays is set. So "maj7" gives "min7" and "min7" gives "maj7" through two
// one-way rows, while "dom7" gives "min7" but no row leads back to "dom7".
constexpr ParallelPair kParallelPairs[] = {
    {"Major", "Minor", true},
    {"maj2", "min2", true},
    {"maj3", "min3", true},
    {"maj7", "min7", false},
    {"min7", "maj7", false},
    {"dom7", "min7", false},
    {"dom9", "min9", false},
    {"maj9", "min9", true},
    {"maj11", "min11", true},
    {"maj13", "min13", true},
    {"maj_add9", "min_add9", true},
    {"maj_add11", "min_add11", true},
    {"maj_add13", "min_add13", true},
    {"add9", "madd9", true},
    {"add11", "madd11", true},
    {"add13", "madd13", true},
    {"maj6(no3,5)", "m6(no3,5)", true},
    {"maj7(no3,5)", "m7(no3,5)", true},
};

// Minor sevenths and upward are spelled "min..." in the parallel tables.
struct LongMinorName {
  std::string_view shortName;
  std::string_view longName;
};

// Short names are swapped for these long ones before the pair and prefix rules run, and a long
// answer is swapped back. So "m9" is looked up as "min9".
constexpr LongMinorName kLongMinorNames[] = {
    {"m7", "min7"}, {"m9", "min9"}, {"m11", "min11"}, {"m13", "min13"}};

// --- Case-insensitive text tests. Only ASCII letters fold, so "ø" stays intact.

constexpr char asciiLower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c; }

// `lowerNeedle` is already lower case.
bool startsWithLower(std::string_view name, std::string_view lowerNeedle) {
  // Only name is folded to lower case, so a needle holding a capital letter can never match.
  if (name.size() < lowerNeedle.size()) return false;
  for (size_t i = 0; i < lowerNeedle.size(); ++i)
    if (asciiLower(name[i]) != lowerNeedle[i]) return false;
  return true;
}

bool equalsLower(std::string_view name, std::string_view lowerNeedle) {
  return name.size() == lowerNeedle.size() && startsWithLower(name, lowerNeedle);
}

bool containsLower(std::string_view name, std::string_view lowerNeedle) {
  // Tries every start where the needle still fits; a name shorter than the needle gives false.
  for (size_t start = 0; start + lowerNeedle.size() <= name.size(); ++start)
    if (startsWithLower(name.substr(start), lowerNeedle)) return true;
  return false;
}

bool containsAnyLower(std::string_view name, std::initializer_list<std::string_view> needles) {
  return std::any_of(needles.begin(), needles.end(),
                     [&](std::string_view needle) { return containsLower(name, needle); });
}

bool hasInterval(std::span<const int8_t> intervals, int semitones) {
  return std::find(intervals.begin(), intervals.end(), semitones) != intervals.end();
}

// True for "m7" and "min9" alike and false for "maj7". Because the test folds case, "M7" also
// counts as minor here.
bool startsMinorByName(std::string_view name) {
  return startsWithLower(name, "m") && !startsWithLower(name, "maj");
}

// --- The rules, applied to any name. Known qualities go through the cache below.

int nameScore(std::string_view name) {
  // Higher is better. Every byte costs one, brackets and underscores cost two more each, and a
  // "maj_" or "min_" prefix costs five more. "m7" scores -2 against -4 for "min7", so "m7" wins;
  // "maj_add9" scores -8-2-5 = -15 against -4 for "add9".
  int score = -static_cast<int>(name.size());
  if (name.find_first_of("()") != std::string_view::npos) score -= 2;
  if (name.find('_') != std::string_view::npos) score -= 2;
  if (name.starts_with("maj_") || name.starts_with("min_")) score -= 5;
  return score;
}

// Candidates must have the same intervals in the same order and must agree on whether "add" is in
// the name, so an add chord never takes a spelling without "add". The quality's own name starts as
// the best, and only a strictly higher score replaces it, so on a tie the earlier name stays.
std::string_view canonicalByRule(const QualityDef& quality) {
  const bool hasAdd = quality.name.find("add") != std::string_view::npos;
  std::string_view best = quality.name;
  for (const QualityDef& other : kQualityTable) {
    if (other.name == quality.name) continue;
    if (!std::ranges::equal(other.intervals(), quality.intervals())) continue;
    if ((other.name.find("add") != std::string_view::npos) != hasAdd) continue;
    if (nameScore(other.name) > nameScore(best)) best = other.name;
  }
  return best;
}

// Rows are scanned in level order, so a name that appears in two rows takes the lower level.
std::optional<Complexity> paletteLevelOf(std::string_view quality) {
  for (const PaletteRow& row : kComplexityPalette)
    for (const QualityList* column : {&row.major, &row.minor, &row.diminished, &row.dominant})
      if (column->contains(quality)) return row.level;
  return std::nullopt;
}

Complexity complexityByRule(std::string_view quality) {
  if (quality == "Rest") return Complexity::Dyads;
  if (auto level = paletteLevelOf(quality)) return *level;
  // Names outside the palette are placed by the numbers and words they carry.
  if (containsAnyLower(quality, {"7", "ø"})) return Complexity::Sevenths;
  if (containsAnyLower(quality, {"9", "11", "13"})) return Complexity::Extensions;
  if (containsAnyLower(quality, {"b5", "#5", "b9", "#9", "#11", "alt"}))
    return Complexity::Alterations;
  if (containsAnyLower(quality, {"sus", "add", "6"})) return Complexity::SusAdd;
  // These names must match exactly, except "tritone", which ignores case.
  if (quality == "5" || quality == "4" || equalsLower(quality, "tritone")) return Complexity::Dyads;
  if (containsAnyLower(quality, {"maj3", "min3", "maj2", "min2", "(no3,5)"}))
    return Complexity::Dyads;
  // Any name that none of the tests above catches counts as a triad.
  return Complexity::Triads;
}

// Exactly two intervals always make a dyad, before any name test. The name tests then run in
// order, and the last test, a minor third without a major third, catches minor chords whose names
// give no sign. For unknown names qualityFamily passes no intervals, so only the name tests can
// match.
QualityFamily familyByRule(std::string_view quality, std::span<const int8_t> intervals) {
  if (intervals.size() == 2) return QualityFamily::Dyad;
  if (containsLower(quality, "sus")) return QualityFamily::Suspended;
  if (containsLower(quality, "dim") || quality == "m7b5") return QualityFamily::Diminished;
  if (containsLower(quality, "aug")) return QualityFamily::Augmented;
  if (startsWithLower(quality, "dom") || quality == "7#9" || quality == "7b9")
    return QualityFamily::Dominant;
  if (startsMinorByName(quality) || (hasInterval(intervals, 3) && !hasInterval(intervals, 4)))
    return QualityFamily::Minor;
  return QualityFamily::Major;
}

int weightByRule(std::string_view canonicalName) {
  for (const WeightRow& row : kIdentificationWeights)
    if (row.qualities.contains(canonicalName)) return row.weight;
  return kDefaultWeight;
}

// The first row that matches wins, in table order.
std::optional<std::string_view> pairedPartner(std::string_view working) {
  for (const ParallelPair& pair : kParallelPairs) {
    if (pair.from == working) return pair.to;
    if (pair.bothWays && pair.to == working) return pair.from;
  }
  return std::nullopt;
}

// The name a counterpart would have if it followed the usual spelling.
std::optional<std::string> derivedPartnerName(std::string_view working) {
  auto replacePrefix = [&](size_t length, std::string_view with) {
    return std::string(with) + std::string(working.substr(length));
  };
  // Order matters: "maj" and "m(add" are tested before the bare "m". So "maj9" becomes "min9",
  // "m(addb9)" becomes "add(b9)", "m6" becomes "6" and "add(b9)" becomes "m(addb9)". A name that
  // starts with a digit gains an "m", so "6" becomes "m6".
  if (working.starts_with("maj")) return replacePrefix(3, "min");
  if (working.starts_with("min")) return replacePrefix(3, "maj");
  if (working.starts_with("m(add")) return replacePrefix(5, "add(");
  if (working.starts_with("madd")) return replacePrefix(4, "add");
  if (working.starts_with("m")) return replacePrefix(1, "");
  if (working.starts_with("add(")) return replacePrefix(4, "m(add");
  if (working.starts_with("add")) return replacePrefix(3, "madd");
  if (!working.empty() && std::isdigit(static_cast<unsigned char>(working.front())))
    return "m" + std::string(working);
  // Names that start any other way, such as "sus2" or "Major", have no derived spelling.
  return std::nullopt;
}

// Sets one bit per pitch class, with each interval folded by pitchClass. {0, 4, 7} sets bits 0, 4
// and 7, which is 0x91.
uint16_t pitchClassMaskOf(std::span<const int8_t> intervals) {
  uint16_t mask = 0;
  for (int interval : intervals) mask |= static_cast<uint16_t>(1u << pitchClass(interval));
  return mask;
}

// Swaps the third and looks for the first quality of the same size that holds the result.
std::optional<std::string_view> partnerByIntervals(std::string_view working) {
  const std::span<const int8_t> intervals = intervalsOf(working);
  const bool hasMinorThird = hasInterval(intervals, 3);
  const bool hasMajorThird = hasInterval(intervals, 4);
  // Needs exactly one kind of third; with both thirds or neither, there is nothing to swap.
  if (hasMinorThird == hasMajorThird) return std::nullopt;

  uint16_t swapped = pitchClassMaskOf(intervals);
  // Clears both third bits and sets the other third, so a mask holding 4 ends up holding 3
  // instead.
  swapped &= static_cast<uint16_t>(~((1u << 3) | (1u << 4)));
  swapped |= static_cast<uint16_t>(1u << (hasMinorThird ? 4 : 3));

  // Takes the first quality in table order that has as many intervals and whose pitch classes
  // include the swapped set. Exempt names, such as sus or dim chords, are never picked.
  for (const QualityDef& other : kQualityTable) {
    if (other.name == working || other.intervalCount != static_cast<int>(intervals.size()))
      continue;
    if (parallelExempt(other.name)) continue;
    if ((pitchClassMaskOf(other.intervals()) & swapped) == swapped) return other.name;
  }
  return std::nullopt;
}

// Tries three sources in turn: the pair table, the prefix rewrite and the interval swap. It keeps
// the first answer that names a known quality.
std::optional<std::string_view> parallelByRule(std::string_view quality) {
  if (parallelExempt(quality)) return std::nullopt;

  std::string_view working = quality;
  for (const LongMinorName& spelling : kLongMinorNames)
    if (quality == spelling.shortName) working = spelling.longName;

  std::optional<std::string_view> partner;
  if (auto paired = pairedPartner(working); paired && isQuality(*paired)) partner = paired;
  if (!partner) {
    if (auto derived = derivedPartnerName(working)) {
      // The table's own copy of the name outlives the temporary text.
      if (const QualityDef* found = findQuality(*derived)) partner = found->name;
    }
  }
  if (!partner) partner = partnerByIntervals(working);
  if (!partner) return std::nullopt;

  // A partner spelled "min9" comes back as "m9".
  for (const LongMinorName& spelling : kLongMinorNames)
    if (*partner == spelling.longName) return spelling.shortName;
  return partner;
}

// --- Everything derived from the fixed vocabulary, worked out once.

struct DerivedQuality {
  std::string_view canonical;
  Complexity complexity = Complexity::Dyads;
  QualityFamily family = QualityFamily::Major;
  std::optional<std::string_view> parallel;
  int weight = kDefaultWeight;
};

// Built on the first call and kept for the life of the program; row i belongs to kQualityTable[i].
// The weight is read by canonical name, so an alias gets the weight of its canonical spelling.
const std::array<DerivedQuality, kQualityCount>& derivedQualities() {
  static const auto table = [] {
    std::array<DerivedQuality, kQualityCount> derived{};
    for (int i = 0; i < kQualityCount; ++i) {
      const QualityDef& quality = kQualityTable[i];
      DerivedQuality& row = derived[i];
      row.canonical = canonicalByRule(quality);
      row.complexity = complexityByRule(quality.name);
      row.family = familyByRule(quality.name, quality.intervals());
      row.parallel = parallelByRule(quality.name);
      row.weight = weightByRule(row.canonical);
    }
    return derived;
  }();
  return table;
}

// Null for names outside the table; each public reader then applies its rule to the raw name
// instead.
const DerivedQuality* derivedOf(std::string_view quality) {
  const std::optional<int> index = qualityIndex(quality);
  return index ? &derivedQualities()[*index] : nullptr;
}

// All twelve pitch-class bits set, which is the largest mask the index covers.
constexpr uint16_t kAllPitchClasses = 0xFFF;

// Pitch-class set -> qualities with exactly those interval pitch classes. Runs are
// kept as positions rather than spans so the index stays valid wherever it is copied.
struct PitchClassIndex {
  // The qualities of one mask, given as a start and a length within names. A mask that no quality
  // has keeps count 0 and so yields an empty span.
  struct Run {
    uint8_t first = 0;
    uint8_t count = 0;
  };
  std::array<std::string_view, kQualityCount> names{};  // grouped by set, table order inside
  // One entry for every possible 12-bit mask, 4096 in all.
  std::array<Run, kAllPitchClasses + 1> runs{};         // indexed by pitch-class mask
};

const PitchClassIndex& pitchClassIndex() {
  static const auto index = [] {
    std::vector<std::pair<uint16_t, int>> entries;  // (mask, table position)
    // Rest is left out, so the empty mask finds no quality.
    for (int i = 0; i < kQualityCount; ++i)
      if (kQualityTable[i].name != "Rest")
        entries.emplace_back(pitchClassMaskOf(kQualityTable[i].intervals()), i);
    // A stable sort on the mask alone keeps the qualities of one mask together and in table order,
    // so each mask's run is one unbroken stretch.
    std::ranges::stable_sort(entries, {}, &std::pair<uint16_t, int>::first);

    PitchClassIndex built;
    for (size_t i = 0; i < entries.size(); ++i) {
      const auto [mask, position] = entries[i];
      built.names[i] = kQualityTable[position].name;
      PitchClassIndex::Run& run = built.runs[mask];
      // The first entry with a mask fixes the run's start, and the sort places every later entry
      // with that mask directly after it.
      if (run.count == 0) run.first = static_cast<uint8_t>(i);
      ++run.count;
    }
    return built;
  }();
  return index;
}

}  // namespace

std::string_view qualityFamilyName(QualityFamily f) {
  return kQualityFamilyNames[static_cast<int>(f)];
}

std::span<const std::string_view> complexityPalette(Complexity level, ChordClass chordClass) {
  // Indexes the palette by level value, which relies on the row order that the static_assert
  // checks.
  const PaletteRow& row = kComplexityPalette[static_cast<int>(level)];
  switch (chordClass) {
    case ChordClass::Major:
      return row.major.view();
    case ChordClass::Minor:
      return row.minor.view();
    case ChordClass::Diminished:
      return row.diminished.view();
    case ChordClass::Dominant:
      return row.dominant.view();
  }
  // Reached only for a value outside the four chord classes.
  return {};
}

std::span<const std::string_view> excludedDyads() { return kExcludedDyads.view(); }

bool isExcludedDyad(std::string_view quality) { return kExcludedDyads.contains(quality); }

std::span<const std::string_view> typeCycleList(Complexity level) {
  return kTypeCycleLists[static_cast<int>(level)].qualities.view();
}

std::span<const QualitySubfamily> qualitySubfamilies(Complexity level) {
  size_t first = 0;
  while (first < std::size(kSubfamilyRows) && kSubfamilyRows[first].level != level) ++first;
  size_t end = first;
  while (end < std::size(kSubfamilyRows) && kSubfamilyRows[end].level == level) ++end;
  return std::span<const QualitySubfamily>(kQualitySubfamilies).subspan(first, end - first);
}

std::string_view canonicalQualityName(std::string_view quality) {
  const DerivedQuality* derived = derivedOf(quality);
  // An unknown name comes back unchanged, as a view of the caller's own text.
  return derived ? derived->canonical : quality;
}

std::string canonicalQuality(std::string_view quality) {
  return std::string(canonicalQualityName(quality));
}

Complexity complexityOf(std::string_view quality) {
  const DerivedQuality* derived = derivedOf(quality);
  return derived ? derived->complexity : complexityByRule(quality);
}

QualityFamily qualityFamily(std::string_view quality) {
  const DerivedQuality* derived = derivedOf(quality);
  return derived ? derived->family : familyByRule(quality, {});
}

Mode modeOfQuality(std::string_view quality) {
  const QualityFamily family = qualityFamily(quality);
  // Minor and diminished families read as minor; every other family, dyads and suspended chords
  // included, reads as major.
  return family == QualityFamily::Minor || family == QualityFamily::Diminished ? Mode::Minor
                                                                               : Mode::Major;
}

bool isMinorQuality(std::string_view quality) {
  const std::span<const int8_t> intervals = intervalsOf(quality);
  const bool hasMinorThird = hasInterval(intervals, 3);
  const bool hasMajorThird = hasInterval(intervals, 4);
  // When exactly one kind of third is present, it decides on its own.
  if (hasMinorThird != hasMajorThird) return hasMinorThird;
  // Both thirds or neither: the name decides ("min..." and "m..." alike, but not "maj...").
  return startsMinorByName(quality);
}

bool parallelExempt(std::string_view quality) {
  // The bare-interval dyads keep their counterparts although they name no third.
  if (quality.find("(no3,5)") != std::string_view::npos) return false;
  // So "maj7b5(no3)" and "sus4" have no counterpart, while "m6(no3,5)" does; the word tests ignore
  // case.
  return quality == "5" || containsAnyLower(quality, {"sus", "dim", "aug", "no3", "no5"});
}

std::optional<std::string> parallelQuality(std::string_view quality) {
  const DerivedQuality* derived = derivedOf(quality);
  const std::optional<std::string_view> partner =
      derived ? derived->parallel : parallelByRule(quality);
  if (!partner) return std::nullopt;
  return std::string(*partner);
}

int qualityWeight(std::string_view quality) {
  const DerivedQuality* derived = derivedOf(quality);
  // An unknown name is weighed as written rather than by a canonical spelling, so it gets a listed
  // weight only under its exact listed name.
  return derived ? derived->weight : weightByRule(quality);
}

std::span<const std::string_view> qualitiesForPitchClasses(uint16_t pitchClassMask) {
  // Masks with bits above the twelfth give an empty list.
  if (pitchClassMask > kAllPitchClasses) return {};
  const PitchClassIndex& index = pitchClassIndex();
  const PitchClassIndex::Run run = index.runs[pitchClassMask];
  // Returns the qualities whose interval pitch classes are exactly this set, not a superset of it.
  return std::span<const std::string_view>(index.names).subspan(run.first, run.count);
}

std::span<const std::string_view> qualitiesForPitchClasses(std::span<const int> pitchClasses) {
  uint16_t mask = 0;
  // Repeats and notes an octave apart set the same bit, so {0, 4, 7, 12} reads like {0, 4, 7}.
  for (int pc : pitchClasses) mask |= static_cast<uint16_t>(1u << pitchClass(pc));
  return qualitiesForPitchClasses(mask);
}

}  // namespace zandiro
