/*
 * Checks the harmonic-function tables and how they are read. The tests cover the degree and chord
 * class pairs each function holds in each mode, the first- and second-order transition weights,
 * the lookup from a bare degree to a function, and the role label roleOf gives a chord in a key.
 * Each test loops over a table of expected rows and streams the mode, function, degree or chord
 * into the failure message, so a broken row names itself. roleOf is fed through the local chord
 * helper, which sets only root and type.
 */
#include "theory/harmonic_function.h"

#include <gtest/gtest.h>

#include <numeric>
#include <vector>

namespace zandiro {
namespace {

// The short aliases keep each expected DegreeClass pair in the table below on one line, written as
// a brace pair of degree and class.
constexpr ChordClass kMaj = ChordClass::Major;
constexpr ChordClass kMin = ChordClass::Minor;
constexpr ChordClass kDim = ChordClass::Diminished;
constexpr ChordClass kDom = ChordClass::Dominant;

// Builds a Chord with only root and type set, leaving every other field as default construction
// sets it, so roleOf works from those two alone.
Chord chord(int root, std::string type) {
  Chord c;
  c.root = root;
  c.type = std::move(type);
  return c;
}

// Each table is compared in order with its expected pairs, so a reordering fails as surely as a
// wrong entry. The minor Dominant row expects {7, kDom} twice, so repeated entries are kept and
// checked too.
TEST(HarmonicFunctionTest, FunctionTablesAreReadFromTheNumerals) {
  struct Row {
    Mode mode;
    HarmonicFunction function;
    std::vector<DegreeClass> pairs;
  };
  const Row rows[] = {
      {Mode::Major, HarmonicFunction::Tonic, {{0, kMaj}, {4, kMin}, {9, kMin}}},
      {Mode::Major, HarmonicFunction::Subdominant, {{5, kMaj}, {2, kMin}}},
      {Mode::Major, HarmonicFunction::Dominant, {{7, kMaj}, {7, kDom}, {11, kDim}}},
      {Mode::Minor, HarmonicFunction::Tonic, {{0, kMin}, {3, kMaj}}},
      {Mode::Minor,
       HarmonicFunction::Subdominant,
       {{5, kMin}, {5, kMaj}, {2, kDim}, {2, kMin}, {8, kMaj}}},
      {Mode::Minor,
       HarmonicFunction::Dominant,
       {{7, kMin}, {7, kDom}, {7, kMaj}, {7, kDom}, {10, kMaj}, {10, kDim}}},
  };
  for (const Row& row : rows) {
    // The returned table is copied into a vector so EXPECT_EQ can compare it element by element
    // and print both sides.
    const auto table = functionTable(row.mode, row.function);
    EXPECT_EQ(std::vector<DegreeClass>(table.begin(), table.end()), row.pairs)
        << modeName(row.mode) << " " << harmonicFunctionName(row.function);
  }
}

// functionTransitions takes the last function, and functionTransitions2 takes the one before it
// and then the last. The lopsided pairs fix that argument order: Subdominant then Dominant puts
// 0.9 first, while Dominant then Subdominant puts 0.7 last.
TEST(HarmonicFunctionTest, TransitionWeightsAreIndexedFromThenTo) {
  using enum HarmonicFunction;
  // Exact equality holds because the expected arrays use the same literals the tables should hold.
  // The sums below need a tolerance instead.
  EXPECT_EQ(functionTransitions(Dominant), (std::array<double, 3>{0.7, 0.1, 0.2}));
  EXPECT_EQ(functionTransitions(Subdominant), (std::array<double, 3>{0.3, 0.2, 0.5}));
  EXPECT_EQ(functionTransitions2(Subdominant, Dominant), (std::array<double, 3>{0.9, 0.05, 0.05}));
  EXPECT_EQ(functionTransitions2(Dominant, Subdominant), (std::array<double, 3>{0.1, 0.2, 0.7}));
  EXPECT_EQ(functionTransitions2(Tonic, Subdominant), (std::array<double, 3>{0.1, 0.3, 0.6}));
  EXPECT_EQ(functionTransitions2(Subdominant, Tonic), (std::array<double, 3>{0.3, 0.4, 0.3}));

  // Every row is a probability distribution for the generator's draw.
  for (HarmonicFunction last : kHarmonicFunctions) {
    // Summing in binary floating point need not give exactly 1.0, for example 0.7 + 0.1 + 0.2,
    // hence the 1e-12 tolerance.
    const auto first = functionTransitions(last);
    EXPECT_NEAR(std::accumulate(first.begin(), first.end(), 0.0), 1.0, 1e-12);
    // The nested loop checks the second-order row for every ordered pair drawn from
    // kHarmonicFunctions, not only the pairs pinned above.
    for (HarmonicFunction beforeLast : kHarmonicFunctions) {
      const auto second = functionTransitions2(beforeLast, last);
      EXPECT_NEAR(std::accumulate(second.begin(), second.end(), 0.0), 1.0, 1e-12);
    }
  }
}

TEST(HarmonicFunctionTest, FunctionOfDegreeTakesTheFirstFunctionHoldingIt) {
  using enum HarmonicFunction;
  struct Case {
    int degree;
    Mode mode;
    std::optional<HarmonicFunction> function;
  };
  const Case cases[] = {
      {0, Mode::Major, Tonic},        {4, Mode::Major, Tonic},
      {2, Mode::Major, Subdominant},  {7, Mode::Major, Dominant},
      {6, Mode::Major, std::nullopt}, {10, Mode::Major, std::nullopt},
      {10, Mode::Minor, Dominant},    {11, Mode::Minor, std::nullopt},
      {3, Mode::Minor, Tonic},        {8, Mode::Minor, Subdominant},
      {-5, Mode::Major, Dominant},    {23, Mode::Major, Dominant},
  };
  for (const Case& c : cases)
    EXPECT_EQ(functionOfDegree(c.degree, c.mode), c.function)
        << c.degree << " in " << modeName(c.mode);
}

// Key root 0 in major, so each chord root is its degree. The type name is first mapped to a
// guessed chord class, and a chord missing from the diatonic tables falls through to labels such
// as V/V, Borrowed and Tritone Sub. A chord matching none of them is Chromatic. Root 0 shows the
// effect of the guess: "7" guesses Major and is found as Tonic, while "dom7" guesses Dominant,
// fits no tonic pair, and falls to V/IV.
TEST(HarmonicFunctionTest, RolesInCMajor) {
  struct Case {
    int root;
    const char* type;
    const char* role;
  };
  const Case cases[] = {
      {0, "Major", "Tonic"},
      {0, "6", "Tonic"},         // guessed Major
      {9, "m7", "Tonic"},        // guessed Minor on degree 9
      {7, "7", "Dominant"},      // the name guesses Major, found on degree 7
      {11, "m7b5", "Dominant"},  // guessed Diminished
      {2, "7", "V/V"},
      {10, "Major", "Borrowed (bVII)"},
      {5, "Minor", "Borrowed (iv)"},
      {1, "Major", "Neapolitan (bII)"},
      {1, "dom7", "Tritone Sub"},  // "dom" guesses Dominant
      {0, "dom7", "V/IV"},
      {0, "7", "Tonic"},
      {3, "Minor", "Chromatic"},
      // Suspended names try Major and Minor in every function before any chromatic
      // table, so D sus2 is the ii chord rather than V/V.
      {2, "sus2", "Subdominant"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(roleOf(chord(c.root, c.type), Mode::Major, 0), c.role) << c.root << " " << c.type;
}

// The last four cases move the key root. In G major, root 2 is degree 7 and so Dominant, while
// root 9 is degree 2 and gives V/V. In A minor, root 4 is degree 7 and root 0 is degree 3, which
// the minor Tonic table holds as a major chord.
TEST(HarmonicFunctionTest, RolesInMinorAndInOtherKeys) {
  // In minor "vii°" sits on degree 10, so the diminished chord on the leading tone is chromatic.
  EXPECT_EQ(roleOf(chord(11, "Diminished"), Mode::Minor, 0), "Chromatic");
  EXPECT_EQ(roleOf(chord(10, "Diminished"), Mode::Minor, 0), "Dominant");
  EXPECT_EQ(roleOf(chord(2, "m7b5"), Mode::Minor, 0), "Subdominant");
  EXPECT_EQ(roleOf(chord(7, "7"), Mode::Minor, 0), "Dominant");

  // Degrees are counted from the key root: G major, A minor.
  EXPECT_EQ(roleOf(chord(2, "7"), Mode::Major, 7), "Dominant");
  EXPECT_EQ(roleOf(chord(9, "7"), Mode::Major, 7), "V/V");
  EXPECT_EQ(roleOf(chord(4, "Major"), Mode::Minor, 9), "Dominant");
  EXPECT_EQ(roleOf(chord(0, "Major"), Mode::Minor, 9), "Tonic");
}

}  // namespace
}  // namespace zandiro
