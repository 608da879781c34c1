/*
 * Checks the chord text parser. splitChordTokens cuts typed text into tokens, and parseChordSymbol
 * reads one token such as Am7/C into a Chord. parseRomanNumerals reads numerals against a mode and
 * key root, and parseChordText and parseSingleChord choose between the two readings. romanQuality
 * picks a numeral's quality, enteredAccidentals decides whether the typed root names lean to flats
 * or sharps, and leadingSpelledNote reads the letter and signs at the start of a note name. The
 * last tests cover every spelling of a root and feed broken bytes and very long input through the
 * parsers.
 */
#include "theory/chord_text_parser.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zandiro {
namespace {

// "root type", plus "/inversion" when not in root position: short enough to
// compare whole progressions at once.
std::string summary(const Chord& c) {
  std::string text = std::to_string(c.root) + " " + c.type;
  // Root position is left out, so "0 Major" and "0 Major/1" differ only by the inversion.
  if (c.inversion != 0) text += "/" + std::to_string(c.inversion);
  return text;
}

std::vector<std::string> summaries(const std::vector<Chord>& chords) {
  std::vector<std::string> texts;
  for (const Chord& c : chords) texts.push_back(summary(c));
  return texts;
}

std::string symbolSummary(std::string_view token) {
  const auto chord = parseChordSymbol(token);
  // "none" marks a token the symbol parser refused, so a refusal compares like any other result.
  return chord ? summary(*chord) : "none";
}

struct TextCase {
  const char* text;
  const char* expected;
};

TEST(ChordTextParserTest, SplitsAtWhiteSpaceCommasAndArrows) {
  using Tokens = std::vector<std::string>;
  // →, > and a lone - separate tokens, as commas do, so six tokens come out.
  EXPECT_EQ(splitChordTokens("C → G → Am - F, Dm > G"), (Tokens{"C", "G", "Am", "F", "Dm", "G"}));
  EXPECT_EQ(splitChordTokens("\tCmaj7\n\nAm7,,Dm7\r\nG7 "), (Tokens{"Cmaj7", "Am7", "Dm7", "G7"}));
  // Pasted text brings no-break and ideographic spaces.
  EXPECT_EQ(splitChordTokens("C\u00A0G\u3000Am\u2009F"), (Tokens{"C", "G", "Am", "F"}));
  // Only a lone "-" goes; minus signs inside a token stay.
  EXPECT_EQ(splitChordTokens("C- - -7 --"), (Tokens{"C-", "-7", "--"}));
  // The > splits the text, and the - stays on the C it touches.
  EXPECT_EQ(splitChordTokens("C->G"), (Tokens{"C-", "G"}));
  EXPECT_TRUE(splitChordTokens("").empty());
  EXPECT_TRUE(splitChordTokens(" ,, → > - ").empty());
}

TEST(ChordTextParserTest, ChordSymbolsOfTheWorkedExamples) {
  // A slash bass that is not a chord tone is dropped: F# is not in C major, so C/F# stays in root
  // position. C is the fourth tone of Dm7, which gives inversion 3. C2 is refused, although 2
  // alone reads as Major among suffixes. x, R and rest each give a Rest at root 0.
  const TextCase cases[] = {
      {"C/E", "0 Major/1"},  {"G7/B", "7 7/1"},    {"C/F#", "0 Major"},     {"Dm7/C", "2 m7/3"},
      {"Gb", "6 Major"},     {"F#m", "6 Minor"},   {"C♯", "1 Major"},       {"Cmaj7", "0 maj7"},
      {"CΔ7", "0 maj7"},     {"Bø", "11 m7b5"},    {"Bm7b5", "11 m7b5"},    {"C6/9", "0 6add9"},
      {"C7#5b9", "0 alt"},   {"C13b9", "0 dom13"}, {"C9#11", "0 dom11"},    {"Cmaj7b5", "0 7b5"},
      {"C2", "none"},        {"C4", "0 4"},        {"Cm(add9)", "0 madd9"}, {"Csus", "0 sus4"},
      {"C+", "0 Augmented"}, {"x", "0 Rest"},      {"R", "0 Rest"},         {"rest", "0 Rest"},
  };
  for (const TextCase& c : cases) EXPECT_EQ(symbolSummary(c.text), c.expected) << c.text;
}

TEST(ChordTextParserTest, MajorSignsAndHalfDiminishedSeventhsReadAsMusiciansMeanThem) {
  // Capital M after the root means major and lower-case m means minor. ø and Ø with 7 both give
  // m7b5, and 69 reads as six-nine.
  const TextCase cases[] = {
      {"CM7", "0 maj7"},  {"CM9", "0 maj9"},  {"CM", "0 Major"},
      {"Cm7", "0 m7"},    {"Cm", "0 Minor"},  {"Bø7", "11 m7b5"},
      {"BØ7", "11 m7b5"}, {"C69", "0 6add9"}, {"Cm69", "0 m6add9"},
  };
  for (const TextCase& c : cases) EXPECT_EQ(symbolSummary(c.text), c.expected) << c.text;
}

TEST(ChordTextParserTest, ChordSymbolRootsAndRejectedTokens) {
  // Lower-case letters name roots too, and a capital B after the letter is still a flat, so DB is
  // 1. Signs wrap around: Cb is 11 and E# is 5. The parser refuses H, mixed signs, three flats, a
  // suffix that names no quality and roman numerals, and it trims surrounding spaces.
  const TextCase cases[] = {
      {"bbm7", "10 m7"},    {"DB", "1 Major"},      {"Bdim", "11 Diminished"},
      {"Ebmaj", "3 Major"}, {"C Major", "0 Major"}, {"cmin7", "0 m7"},
      {"Cb", "11 Major"},   {"E#", "5 Major"},      {"H7", "none"},
      {"C#b", "none"},      {"Cbbb", "none"},       {"Eb#m", "none"},
      {"Cfoo", "none"},     {"C(maj)", "none"},     {"/E", "none"},
      {"C/", "none"},       {"", "none"},           {"   ", "none"},
      {"I", "none"},        {"vi", "none"},         {"  Am7  ", "9 m7"},
  };
  for (const TextCase& c : cases) EXPECT_EQ(symbolSummary(c.text), c.expected) << c.text;
}

TEST(ChordTextParserTest, SlashBassPicksTheInversionOfAChordNote) {
  // The bass must be a chord tone to set the inversion. C7 holds C, E, G and Bb, so Bb is
  // inversion 3, while Bb under plain C is dropped. Only the last slash names a bass, so 6/9 and
  // sus2/4 keep their own slashes. A bass with more text after it, as in Ebm, is dropped.
  const TextCase cases[] = {
      {"Am/C", "9 Minor/1"},   {"C7/Bb", "0 7/3"},          {"C/e", "0 Major/1"},
      {"C/G", "0 Major/2"},    {"C/Bb", "0 Major"},         {"C6/9/E", "0 6add9/1"},
      {"Csus2/4", "0 sus2/4"}, {"Csus2/4/D", "0 sus2/4/1"}, {"Cmaj13/A", "0 maj13/6"},
      {"C / E", "0 Major/1"},  {"C/Ebm", "0 Major"},        {"C/E♭", "0 Major"},
      {"Cm/E♭", "0 Minor/1"},
  };
  for (const TextCase& c : cases) EXPECT_EQ(symbolSummary(c.text), c.expected) << c.text;
}

TEST(ChordTextParserTest, ParsedChordsCarryTheRecordDefaults) {
  // The parsed chord carries the record defaults, and each parse makes a new id, so two parses of
  // F differ.
  const auto chord = parseChordSymbol("Fmin7");
  ASSERT_TRUE(chord);
  EXPECT_EQ(chord->type, "m7");  // the canonical name of min7
  EXPECT_EQ(chord->octave, 4);
  EXPECT_EQ(chord->voicing, "Close");
  EXPECT_EQ(chord->durationBeats, 4);
  EXPECT_FALSE(chord->id.empty());
  EXPECT_NE(parseChordSymbol("F")->id, parseChordSymbol("F")->id);
}

// Reads numerals in C major unless told otherwise and returns summaries for comparison.
std::vector<std::string> romans(std::string_view text, Mode mood = Mode::Major, int keyRoot = 0) {
  return summaries(parseRomanNumerals(text, mood, keyRoot));
}

TEST(ChordTextParserTest, RomanNumeralsOfTheWorkedExamples) {
  using S = std::vector<std::string>;
  EXPECT_EQ(romans("I vi IV V"), (S{"0 Major", "9 Minor", "5 Major", "7 Major"}));
  EXPECT_EQ(romans("ii7 V7 Imaj7"), (S{"2 m7", "7 7", "0 maj7"}));
  EXPECT_EQ(romans("IV7 Imaj"), (S{"5 7", "0 maj7"}));
  // ° gives diminished, ø half-diminished, and °7 the diminished seventh, whatever the numeral's
  // case.
  EXPECT_EQ(romans("vii° viiø VII°7"), (S{"11 Diminished", "11 m7b5", "11 dim7"}));
  EXPECT_EQ(romans("bVII #iv°"), (S{"10 Major", "6 Diminished"}));
  // IX is no numeral and is dropped while bV still reads. With b#V mixing signs, nothing is left.
  EXPECT_EQ(romans("bV IX"), (S{"6 Major"}));
  EXPECT_EQ(romans("IX b#V"), S{});
  // The part after the slash in V/V is ignored, leaving the major chord on the fifth degree.
  EXPECT_EQ(romans("V/V"), (S{"7 Major"}));
  // In minor with root 9, bare III, VI and VII sit 3, 8 and 10 semitones up: 9+3 = 12 gives 0, 9+8
  // = 17 gives 5, and 9+10 = 19 gives 7.
  EXPECT_EQ(romans("III VI VII vii°", Mode::Minor, 9),
            (S{"0 Major", "5 Major", "7 Major", "7 Diminished"}));
}

TEST(ChordTextParserTest, DiminishedSignsOnLowerCaseNumeralsAreNotMadeMinor) {
  using S = std::vector<std::string>;
  // o, dim and their half-diminished forms after a lower-case numeral keep the chord diminished
  // instead of making it minor.
  EXPECT_EQ(romans("vii°7 viiø7 viio7 viidim7 viihalfdim7 viio"),
            (S{"11 dim7", "11 m7b5", "11 dim7", "11 dim7", "11 m7b5", "11 Diminished"}));
  // A capital M after an upper-case numeral reads as maj7 or maj9, as it does in symbols.
  EXPECT_EQ(romans("IM7 IM VM9"), (S{"0 maj7", "0 Major", "7 maj9"}));
  // Lower case still means minor where no sign says otherwise, even around an "o".
  EXPECT_EQ(romans("ii7no5 vi9 iii(add9) iim7"), (S{"2 min7no5", "9 m9", "4 madd9", "2 m7"}));
}

TEST(ChordTextParserTest, RomanNumeralsFollowTheKeyAndItsAccidentals) {
  using S = std::vector<std::string>;
  // Degrees are added to the key root and wrap: IV in D is 2+5 = 7.
  EXPECT_EQ(romans("I IV V", Mode::Major, 2), (S{"2 Major", "7 Major", "9 Major"}));
  // A key root outside 0 to 11 wraps too: 14 gives 2 and -1 gives 11.
  EXPECT_EQ(romans("I", Mode::Major, 14), (S{"2 Major"}));
  EXPECT_EQ(romans("I", Mode::Major, -1), (S{"11 Major"}));
  EXPECT_EQ(romans("♭VII ♯iv ♭III7"), (S{"10 Major", "6 Minor", "3 7"}));
  // The enharmonic spellings beside the twelve degrees.
  EXPECT_EQ(romans("bI #I bIV #V #VI #VII"),
            (S{"11 Major", "1 Major", "4 Major", "8 Major", "10 Major", "0 Major"}));
  // An explicit accidental is kept in minor; the natural degrees need "#".
  EXPECT_EQ(romans("bIII iii #vi ii", Mode::Minor, 0),
            (S{"3 Major", "3 Minor", "10 Minor", "2 Minor"}));
  // x and rest give rests at root 0 wherever they fall.
  EXPECT_EQ(romans("I x V rest"), (S{"0 Major", "0 Rest", "7 Major", "0 Rest"}));
  // Repeated numerals, mixed signs, letter names and xi are all refused, leaving nothing.
  EXPECT_EQ(romans("IIII VV b#II C Am xi"), S{});
}

TEST(ChordTextParserTest, RomanQualityFallsBackOnSignsCaseAndDegree) {
  struct Case {
    const char* suffix;
    const char* numeral;
    int semitones;
    Mode mood;
    const char* quality;
  };
  // "7flatfive" names no quality, so the seventh is read from the degree.
  const Case cases[] = {
      {"", "I", 0, Mode::Major, "Major"},
      {"", "vi", 9, Mode::Major, "Minor"},
      {"maj", "I", 0, Mode::Major, "maj7"},
      {"7flatfive", "I", 0, Mode::Major, "maj7"},
      {"7flatfive", "IV", 5, Mode::Major, "maj7"},
      {"7flatfive", "V", 7, Mode::Major, "dom7"},
      {"7flatfive", "III", 3, Mode::Minor, "maj7"},
      {"7flatfive", "VII", 10, Mode::Minor, "maj7"},
      {"7flatfive", "V", 7, Mode::Minor, "dom7"},
      {"7flatfive", "ii", 2, Mode::Major, "min7"},
      {"6flatfive", "vi", 9, Mode::Major, "m6"},
      {"6flatfive", "IV", 5, Mode::Major, "6"},
      {"flatfiveø", "vii", 11, Mode::Major, "m7b5"},
      {"/V", "V", 7, Mode::Major, "Major"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(romanQuality(c.suffix, c.numeral, c.semitones, c.mood), c.quality)
        << c.numeral << c.suffix;
}

TEST(ChordTextParserTest, ChordTextPrefersSymbolsThenRomanNumerals) {
  using S = std::vector<std::string>;
  auto text = [](std::string_view t, Mode mood = Mode::Major, int keyRoot = 0) {
    return summaries(parseChordText(t, mood, keyRoot));
  };
  EXPECT_EQ(text("Cmaj7 Am7 Dm7 G7"), (S{"0 maj7", "9 m7", "2 m7", "7 7"}));
  EXPECT_EQ(text("C → G → Am"), (S{"0 Major", "7 Major", "9 Minor"}));
  EXPECT_EQ(text("I vi IV V", Mode::Major, 7), (S{"7 Major", "4 Minor", "0 Major", "2 Major"}));
  EXPECT_EQ(text("C x G"), (S{"0 Major", "0 Rest", "7 Major"}));
  // One token that is no symbol sends the whole text to the roman reading...
  EXPECT_EQ(text("C Am ii"), (S{"2 Minor"}));
  // ...and when that finds nothing, the symbols that did parse are kept.
  EXPECT_EQ(text("Dm7 | G7 | Cmaj7"), (S{"2 m7", "7 7", "0 maj7"}));
  // No token reads either way, so the result is empty.
  EXPECT_EQ(text("foo bar"), S{});
  EXPECT_EQ(text(""), S{});
}

TEST(ChordTextParserTest, SingleChordReadsTheWholeTextFirst) {
  auto single = [](std::string_view t, Mode mood = Mode::Major, int keyRoot = 0) {
    const auto chord = parseSingleChord(t, mood, keyRoot);
    return chord ? summary(*chord) : "none";
  };
  EXPECT_EQ(single("Am7"), "9 m7");
  EXPECT_EQ(single(" C maj7 "), "0 maj7");
  EXPECT_EQ(single("Cm6(no3,5)"), "0 m6(no3,5)");  // a comma inside one symbol
  EXPECT_EQ(single("REST"), "0 Rest");
  EXPECT_EQ(single("ii7", Mode::Major, 7), "9 m7");
  EXPECT_EQ(single("I V"), "0 Major");
  EXPECT_EQ(single("foo ii"), "2 Minor");
  EXPECT_EQ(single("foo"), "none");
  EXPECT_EQ(single(""), "none");
}

TEST(ChordTextParserTest, EnteredAccidentalsFollowTheMajorityOfSpelledNames) {
  using Tokens = std::vector<std::string>;
  // Two flats against one sharp give Flat. In the next case, the sharps of F#m and c#7 outvote the
  // one flat in Bbmaj7.
  EXPECT_EQ(enteredAccidentals(Tokens{"Bb", "Eb", "F#"}), Accidentals::Flat);
  EXPECT_EQ(enteredAccidentals(Tokens{"F#m", "c#7", "Bbmaj7"}), Accidentals::Sharp);
  EXPECT_EQ(enteredAccidentals(Tokens{"ab", "eb7"}), Accidentals::Flat);
  // A tie gives no preference.
  EXPECT_EQ(enteredAccidentals(Tokens{"Bb", "F#"}), std::nullopt);
  // Only spelled note names count: roman numerals, the non-note Hb and a bare b carry no sign.
  EXPECT_EQ(enteredAccidentals(Tokens{"C", "Am", "bVII", "#iv", "Hb", "b"}), std::nullopt);
  EXPECT_EQ(enteredAccidentals(Tokens{}), std::nullopt);
}

TEST(ChordTextParserTest, ArbitraryBytesNeverBreakTheParsers) {
  using S = std::vector<std::string>;
  // A cut-off arrow or no-break space is text, not a separator, and takes nothing with it.
  EXPECT_EQ(summaries(parseChordText("C \xE2\x86", Mode::Major, 0)), (S{"0 Major"}));
  // An incomplete byte sequence stays inside its token.
  EXPECT_EQ(splitChordTokens("C\xC2"), (std::vector<std::string>{"C\xC2"}));
  EXPECT_EQ(symbolSummary("C\xC2"), "none");
  EXPECT_EQ(symbolSummary("B\xC3"), "none");  // half of "Ø"
  // The stray byte after vii is an unknown suffix, so lower case alone makes the chord minor.
  EXPECT_EQ(romans("vii\xC2"), (S{"11 Minor"}));
  // NUL bytes are ordinary characters.
  EXPECT_EQ(summaries(parseChordText(std::string("C\0G Am", 6), Mode::Major, 0)), (S{"9 Minor"}));
  EXPECT_EQ(summaries(parseChordText("\xFF\xFE\x80 \xC0\xAF", Mode::Minor, 5)), S{});

  // A hundred thousand sevens after C still read as the dominant seventh.
  const std::string longToken = "C" + std::string(100000, '7');
  EXPECT_EQ(symbolSummary(longToken), "0 7");
  std::string manyTokens;
  for (int i = 0; i < 20000; ++i) manyTokens += "ii7 ";
  // Twenty thousand numerals give twenty thousand chords, with none dropped.
  EXPECT_EQ(parseChordText(manyTokens, Mode::Major, 0).size(), 20000u);
}

}  // namespace
}  // namespace zandiro

namespace zandiro {
namespace {

// Roots written with music signs or with flats and sharps beyond the twelve
// common names read as the pitch they name, in every form of chord text.
TEST(ChordTextSpelling, EveryRootSpellingReadsAsThePitchItNames) {
  struct Case {
    const char* typed;
    int root;
    const char* type;
    int inversion;
  };
  // Music flats and sharps and their doubles each count as one or two steps: Bbb is 11-2 = 9 and
  // D𝄫 is 2-2 = 0. A bass spelled this way must still be a chord tone: Fb is E, the third of C,
  // but Cb is B, which is not a note of A flat major.
  const std::vector<Case> cases{
      {"B♭7", 10, "7", 0},
      {"F♯m7♭5", 6, "m7b5", 0},
      {"E♭maj7", 3, "maj7", 0},
      {"C♯dim", 1, "Diminished", 0},
      {"Cb", 11, "Major", 0},
      {"Cbmaj7", 11, "maj7", 0},
      {"Fb", 4, "Major", 0},
      {"E#dim", 5, "Diminished", 0},
      {"B#", 0, "Major", 0},
      {"Bbb", 9, "Major", 0},
      {"Bbb7", 9, "7", 0},
      {"C##", 2, "Major", 0},
      {"D𝄫m", 0, "Minor", 0},
      {"F𝄪", 7, "Major", 0},
      {"G♭♭", 5, "Major", 0},
      {"C/Fb", 0, "Major", 1},
      {"Ab/Cb", 8, "Major", 0},  // Cb is B, no note of A flat major
      {"Abm/Cb", 8, "Minor", 1},
      {"C/E#", 0, "Major", 0},
      // Spellings read before keep their reading.
      {"Bb", 10, "Major", 0},
      {"bbm", 10, "Minor", 0},
      {"EB", 3, "Major", 0},
      {"C#b5", 1, "Major", 0},
      {"Gb7b9", 6, "7b9", 0},
      {"Ab6", 8, "6", 0},
  };
  for (const Case& test : cases) {
    const std::optional<Chord> chord = parseChordSymbol(test.typed);
    // C#b5 stays in the list but is checked for refusal, as a root with signs going both
    // directions.
    if (std::string_view(test.typed) == "C#b5") {
      EXPECT_FALSE(chord) << test.typed;  // mixed signs name no root: as before
      continue;
    }
    ASSERT_TRUE(chord) << test.typed;
    EXPECT_EQ(chord->root, test.root) << test.typed;
    EXPECT_EQ(chord->type, test.type) << test.typed;
    EXPECT_EQ(chord->inversion, test.inversion) << test.typed;
  }
}

TEST(ChordTextSpelling, NumeralsTakeEveryAccidentalAndKeepTheirOldReadings) {
  struct Case {
    const char* typed;
    int root;  // in C major
  };
  // Each numeral is read in C major, so its root is the degree plus its signs, wrapped: bI is 0-1
  // → 11 and ##IV is 5+2 = 7.
  const std::vector<Case> cases{
      {"bVII", 10}, {"♭VI", 8}, {"#IV", 6},   {"♯iv", 6},  {"bI", 11},  {"#VII", 0},
      {"bV", 6},    {"#II", 3}, {"bbVII", 9}, {"𝄫VII", 9}, {"##IV", 7}, {"IV", 5},
  };
  for (const Case& test : cases) {
    const std::vector<Chord> chords = parseRomanNumerals(test.typed, Mode::Major, 0);
    ASSERT_EQ(chords.size(), 1u) << test.typed;
    EXPECT_EQ(chords[0].root, test.root) << test.typed;
  }
  EXPECT_TRUE(parseRomanNumerals("IX", Mode::Major, 0).empty());
  EXPECT_TRUE(parseRomanNumerals("b#IV", Mode::Major, 0).empty());
  // A minor key's bare VII is its own flat seventh; a sign says otherwise.
  EXPECT_EQ(parseRomanNumerals("VII", Mode::Minor, 9)[0].root, 7);
  EXPECT_EQ(parseRomanNumerals("#VII", Mode::Minor, 9)[0].root, 9);
}

TEST(ChordTextSpelling, MusicSignsCountAsFlatsAndSharpsOfTheEnteredText) {
  const std::vector<std::string> flats{"B♭7", "E♭", "C"};
  // Two music flats against no sharps give Flat, since C carries no sign.
  EXPECT_EQ(enteredAccidentals(flats), Accidentals::Flat);
  const std::vector<std::string> sharps{"F♯m", "C♯", "Bb"};
  // Two music sharps outvote the one letter flat in Bb.
  EXPECT_EQ(enteredAccidentals(sharps), Accidentals::Sharp);
}

TEST(SpelledNote, TakesUpToTwoSignsOfOneDirection) {
  struct Case {
    const char* text;
    int semitonesFromC;
    size_t length;
  };
  const std::vector<Case> cases{
      {"Cb4", -1, 2},  {"B#3", 12, 2}, {"bbb", 9, 3}, {"e#", 5, 2}, {"C#b", 1, 2},
      {"Cbbb", -2, 3}, {"A♭", 8, 4},   {"g𝄪", 9, 5},  {"D", 2, 1},
  };
  // semitonesFromC is not wrapped, so Cb is -1 and B# is 12. length counts bytes: A♭ is 1+3 = 4
  // and g𝄪 is 1+4 = 5. At most two signs of one direction are taken, so Cbbb stops after 3 bytes
  // and C#b after 2.
  for (const Case& test : cases) {
    const std::optional<SpelledNote> note = leadingSpelledNote(test.text);
    ASSERT_TRUE(note) << test.text;
    EXPECT_EQ(note->semitonesFromC, test.semitonesFromC) << test.text;
    EXPECT_EQ(note->length, test.length) << test.text;
  }
  // A name must start with a note letter from A to G, so H, empty text and a leading sign give
  // nothing.
  EXPECT_FALSE(leadingSpelledNote("H"));
  EXPECT_FALSE(leadingSpelledNote(""));
  EXPECT_FALSE(leadingSpelledNote("#C"));
}

}  // namespace
}  // namespace zandiro
