/*
 * Maps chord-suffix text to quality names for the lookups declared in chord_suffix_quality.h.
 * kChordSuffixAliases is matched against the whole cleaned suffix, so its keys are already lower
 * case with plain "b" and "#", and several spellings share one quality. kChordSuffixPatterns is
 * scanned in order for the first text the suffix contains, which is why "m7b5" stands before "7b5"
 * and "maj7no5" before "maj7": in the other order "maj7no5" would read as maj7.
 * kAlteredDominantMarks repeats the first eight entries of kAlterationMarks.
 */
#pragma once

#include <array>
#include <string_view>

namespace zandiro {

// A text found in a chord suffix and the quality it names.
struct SuffixQuality {
  // The text to find, written in cleaned form. The aliases compare it with the whole suffix, while
  // the patterns look for it anywhere inside. A short pattern text such as "9" therefore catches
  // any suffix that holds it and that no earlier entry took. Both members view string literals,
  // which live for the whole program.
  std::string_view text;
  // The quality name handed back, which is not always a key itself: "m(maj7)" and "sus4_13" are
  // names only, and one name may sit under several texts. Names are kept as written, so "m7" and
  // "min7" stay two qualities, while "m9" and "min9" both give "min9".
  std::string_view quality;
};

// Every way of writing a quality that is read exactly as typed, once the suffix
// is cleaned (lower case, no brackets or underscores, plain "b" and "#").
// One line per quality.
// clang-format off
inline constexpr std::array<SuffixQuality, 185> kChordSuffixAliases{{
    {"unison", "Unison"}, {"unis", "Unison"}, {"octave", "Unison"}, {"oct", "Unison"},
    {"5", "5"}, {"power", "5"},
    {"maj3", "maj3"}, {"major3rd", "maj3"},
    {"min3", "min3"}, {"minor3rd", "min3"}, {"m3", "min3"},
    {"maj2", "maj2"}, {"major2nd", "maj2"},
    {"min2", "min2"}, {"minor2nd", "min2"}, {"m2", "min2"},
    {"4", "4"},
    {"tritone", "tritone"},
    {"m6no3,5", "m6(no3,5)"}, {"m6no3no5", "m6(no3,5)"}, {"m6no35", "m6(no3,5)"},
    {"min6no3,5", "m6(no3,5)"}, {"min6no3no5", "m6(no3,5)"}, {"min6no35", "m6(no3,5)"},
    {"maj6no3,5", "maj6(no3,5)"}, {"maj6no3no5", "maj6(no3,5)"}, {"maj6no35", "maj6(no3,5)"},
    {"major6no3,5", "maj6(no3,5)"}, {"major6no3no5", "maj6(no3,5)"}, {"major6no35", "maj6(no3,5)"},
    {"m7no3,5", "m7(no3,5)"}, {"m7no3no5", "m7(no3,5)"}, {"m7no35", "m7(no3,5)"},
    {"min7no3,5", "m7(no3,5)"}, {"min7no3no5", "m7(no3,5)"}, {"min7no35", "m7(no3,5)"},
    {"maj7no3,5", "maj7(no3,5)"}, {"maj7no3no5", "maj7(no3,5)"}, {"maj7no35", "maj7(no3,5)"},
    {"major7no3,5", "maj7(no3,5)"}, {"major7no3no5", "maj7(no3,5)"}, {"major7no35", "maj7(no3,5)"},
    {"", "Major"}, {"maj", "Major"}, {"major", "Major"}, {"δ", "Major"},
    {"m", "Minor"}, {"min", "Minor"}, {"minor", "Minor"}, {"-", "Minor"},
    {"dim", "Diminished"}, {"°", "Diminished"}, {"o", "Diminished"},
    {"aug", "Augmented"}, {"+", "Augmented"},
    {"majb5", "maj(b5)"}, {"majorb5", "maj(b5)"}, {"flatfive", "maj(b5)"},
    {"maj7b5", "7b5"}, {"7b5", "7b5"}, {"7-5", "7b5"},
    {"sus2", "sus2"},
    {"sus4", "sus4"}, {"sus", "sus4"},
    {"sus2/4", "sus2/4"}, {"sus24", "sus2/4"}, {"sus2sus4", "sus2/4"},
    {"maj7", "maj7"}, {"major7", "maj7"}, {"δ7", "maj7"},
    {"m7", "m7"}, {"-7", "m7"},
    {"min7", "min7"}, {"minor7", "min7"},
    {"dom7", "dom7"},
    {"7", "7"},
    {"6", "6"}, {"maj6", "6"},
    {"m6", "m6"}, {"min6", "m6"}, {"minor6", "m6"},
    {"m7b5", "m7b5"}, {"min7b5", "m7b5"}, {"ø", "m7b5"}, {"halfdim", "m7b5"},
    {"dim7", "dim7"}, {"°7", "dim7"}, {"o7", "dim7"},
    {"mmaj7", "m(maj7)"}, {"minmaj7", "m(maj7)"}, {"mδ7", "m(maj7)"},
    {"maj7#5", "maj7#5"}, {"maj7+5", "maj7#5"}, {"+maj7", "maj7#5"},
    {"7sus4", "7sus4"}, {"7sus", "7sus4"},
    {"maj7no5", "maj7no5"},
    {"min7no5", "min7no5"}, {"m7no5", "min7no5"},
    {"dom7no5", "dom7no5"}, {"7no5", "dom7no5"},
    {"maj7no3", "maj7no3"},
    {"7no3", "7no3"},
    {"maj7b5no3", "maj7b5(no3)"},
    {"maj7sus4no5", "maj7sus4(no5)"},
    {"add9no5", "add9(no5)"},
    {"sus2/4no5", "sus2/4(no5)"}, {"sus24no5", "sus2/4(no5)"},
    {"sus4b3", "sus4(b3)"},
    {"maj7sus2", "maj7sus2"},
    {"7sus2", "7sus2"},
    {"7#9", "7#9"}, {"7+9", "7#9"},
    {"7b9", "7b9"}, {"7-9", "7b9"},
    {"7#5", "7#5"}, {"7+5", "7#5"},
    {"7#11", "7#11"}, {"7+11", "7#11"},
    {"7b13", "7b13"}, {"7-13", "7b13"},
    {"7b9b13", "7b9b13"},
    {"7b9#11", "7b9#11"},
    {"7#9#11", "7#9#11"},
    {"7#9b13", "7#9b13"},
    {"maj7#11", "maj7#11"}, {"maj7+11", "maj7#11"}, {"lydian", "maj7#11"},
    {"maj9#11", "maj9#11"},
    {"m7b9", "m7b9"}, {"min7b9", "m7b9"}, {"phrygian", "m7b9"},
    {"alt", "alt"}, {"7alt", "alt"},
    {"m6add9", "m6add9"}, {"m6/9", "m6add9"}, {"min6/9", "m6add9"}, {"min6add9", "m6add9"},
    {"6add9", "6add9"}, {"6/9", "6add9"}, {"maj6/9", "6add9"}, {"maj6add9", "6add9"},
    {"13sus4", "sus4_13"}, {"13sus", "sus4_13"}, {"sus413", "sus4_13"},
    {"9sus4", "9sus4"}, {"9sus", "9sus4"},
    {"sus49", "sus4_9"},
    {"maddb9", "m(addb9)"}, {"minaddb9", "m(addb9)"},
    {"addb9", "add(b9)"}, {"majaddb9", "add(b9)"},
    {"madd13", "madd13"}, {"minadd13", "madd13"}, {"minoradd13", "madd13"},
    {"add13", "add13"}, {"majadd13", "add13"},
    {"maj13", "maj13"}, {"major13", "maj13"},
    {"m13", "m13"}, {"minor13", "m13"},
    {"min13", "min13"},
    {"13", "dom13"},
    {"add#11", "add(#11)"}, {"add+11", "add(#11)"},
    {"madd11", "madd11"}, {"minadd11", "madd11"},
    {"add11", "add11"}, {"majadd11", "add11"},
    {"maj11", "maj11"}, {"major11", "maj11"},
    {"m11", "min11"}, {"min11", "min11"}, {"minor11", "min11"},
    {"11", "dom11"},
    {"madd9", "madd9"}, {"minadd9", "madd9"},
    {"add9", "add9"}, {"majadd9", "add9"},
    {"maj9", "maj9"}, {"major9", "maj9"},
    {"m9", "min9"}, {"min9", "min9"}, {"minor9", "min9"},
    {"9", "dom9"},
}};
// clang-format on

// Fallback readings for suffixes that are neither an alias nor inferred from
// their numbers: the first text the cleaned suffix contains wins, so longer and
// more specific texts come first.
// clang-format off
inline constexpr std::array<SuffixQuality, 74> kChordSuffixPatterns{{
    {"7b9b13", "7b9b13"}, {"7b9#11", "7b9#11"}, {"7#9#11", "7#9#11"}, {"7#9b13", "7#9b13"},
    {"maj9#11", "maj9#11"}, {"maj7#11", "maj7#11"}, {"13sus4", "13sus4"}, {"min6add9", "m6add9"},
    {"minor6/9", "m6add9"}, {"maj6add9", "6add9"}, {"major6/9", "6add9"}, {"minoradd13", "madd13"},
    {"maddb9", "m(addb9)"}, {"addb9", "add(b9)"}, {"major13", "maj13"}, {"minor13", "m13"},
    {"m6add9", "m6add9"}, {"6add9", "6add9"}, {"9sus4", "9sus4"}, {"9sus", "9sus4"},
    {"7sus4", "7sus4"}, {"madd13", "madd13"}, {"add13", "add13"}, {"maj13", "maj13"},
    {"min13", "min13"}, {"madd11", "madd11"}, {"add11", "add11"}, {"maj11", "maj11"},
    {"min11", "min11"}, {"madd9", "madd9"}, {"add9", "add9"}, {"maj9", "maj9"}, {"min9", "min9"},
    {"mmaj7", "m(maj7)"}, {"δ7", "maj7"}, {"maj7no5", "maj7no5"}, {"phrygian", "m7b9"},
    {"min7no5", "min7no5"}, {"dom7no5", "dom7no5"}, {"maj7no3", "maj7no3"}, {"7no3", "7no3"},
    {"maj7sus2", "maj7sus2"}, {"7sus2", "7sus2"}, {"7#11", "7#11"}, {"7b13", "7b13"},
    {"maj7#5", "maj7#5"}, {"m7b5", "m7b5"}, {"7b5", "7b5"}, {"7#5", "7#5"}, {"m7b9", "m7b9"},
    {"7b9", "7b9"}, {"7#9", "7#9"}, {"lydian", "maj7#11"}, {"add#11", "add(#11)"}, {"maj7", "maj7"},
    {"min7", "min7"}, {"dim7", "dim7"}, {"sus2/4", "sus2/4"}, {"sus2", "sus2"}, {"sus4", "sus4"},
    {"maj3", "maj3"}, {"min3", "min3"}, {"m3", "min3"}, {"maj2", "maj2"}, {"min2", "min2"},
    {"m2", "min2"}, {"dim", "Diminished"}, {"aug", "Augmented"}, {"alt", "alt"}, {"m6", "m6"},
    {"13", "dom13"}, {"11", "dom11"}, {"9", "dom9"}, {"-7", "min7"},
}};
// clang-format on

// Altered tones: a suffix holding one of these is never read from its numbers.
inline constexpr std::array<std::string_view, 14> kAlterationMarks{
    "b9", "#9", "#11", "b5", "#5", "b13", "+5", "alt", "flatfive", "+9", "-9", "-5", "+11", "-13"};

// Marks of an altered dominant; two different ones on a dominant make it "alt".
inline constexpr std::array<std::string_view, 8> kAlteredDominantMarks{"b9", "#9",  "#11", "b5",
                                                                       "#5", "b13", "+5",  "alt"};

}  // namespace zandiro
