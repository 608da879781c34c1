/*
 * Reads chords from text. splitChordTokens cuts the text into tokens, and each token is read
 * either as a chord symbol or as a roman numeral. A chord symbol is a spelled root, a suffix
 * passed to qualityFromSuffix and an optional slash bass that sets the inversion. A roman numeral
 * is made of signs, numeral letters and a suffix, which romanQuality reads together with the
 * numeral's case and the key's mode. parseChordText tries symbols first and turns to numerals only
 * when some token failed. Every chord, rests included, is built by parsedChord through makeChord.
 */
#include "theory/chord_text_parser.h"

#include <algorithm>
#include <array>
#include <cstdlib>

#include "model/pitch.h"
#include "theory/quality_table.h"
#include "theory/roman_numeral_spellings.h"
#include "theory/text_scan.h"

namespace zandiro {

namespace {

constexpr std::string_view kMajor = "Major";
constexpr std::string_view kArrow = "→";

// Gives the byte length of the separator starting at at, or 0 when there is none. A white-space
// run is checked first, then "," or ">", then the multi-byte "→", which must be skipped whole. "-"
// is not a separator, so "C-7" stays one token.
std::size_t separatorLength(std::string_view text, std::size_t at) {
  if (std::size_t space = whiteSpaceLength(text, at)) return space;
  if (text[at] == ',' || text[at] == '>') return 1;
  if (text.substr(at).starts_with(kArrow)) return kArrow.size();
  return 0;
}

// Every parsed chord starts from the record's defaults (octave 4, "Close", 4 beats).
Chord parsedChord(int root, std::string type, int inversion = 0) {
  Chord fields;
  fields.root = root;
  fields.type = std::move(type);
  fields.inversion = inversion;
  return makeChord(std::move(fields));
}

Chord restChord() { return parsedChord(0, std::string(kRest)); }

bool isNoteLetter(char c) { return c >= 'a' && c <= 'g'; }
bool isNoteLetterAnyCase(char c) { return isNoteLetter(c) || (c >= 'A' && c <= 'G'); }

// The first position of the bass among the chord's notes, or root position
// when the bass is not a chord note.
int inversionForBass(int root, std::string_view type, int bass) {
  const auto intervals = intervalsOf(type);
  for (std::size_t position = 0; position < intervals.size(); ++position)
    if (pitchClass(root + intervals[position]) == bass) return static_cast<int>(position);
  return 0;
}

// Only upper-case "X" counts as a numeral letter; a lower-case "x" is a rest word instead.
bool isNumeralLetter(char c) { return c == 'I' || c == 'V' || c == 'i' || c == 'v' || c == 'X'; }

struct RomanToken {
  bool hasAccidental = false;
  int accidentalSemitones = 0;  // -2..2
  std::string_view numeral;     // the letters as typed
  std::string_view suffix;
};

// Reads leading signs from kNumeralSigns while they keep one direction and their semitone total
// stays within kMostNumeralSigns. A sign that breaks either rule ends the prefix, and the numeral
// letters must start right there. A token with no numeral letter, such as "b7", gives none. The
// suffix is whatever follows the letters, so "Imaj7" splits into "I" and "maj7".
std::optional<RomanToken> splitRomanToken(std::string_view token) {
  RomanToken parts;
  std::size_t at = 0;
  int signs = 0;
  while (at < token.size()) {
    const std::string_view rest = token.substr(at);
    const auto sign = std::ranges::find_if(
        kNumeralSigns, [&](const NumeralSign& s) { return rest.starts_with(s.spelling); });
    if (sign == kNumeralSigns.end()) break;
    const bool sameDirection =
        parts.accidentalSemitones == 0 || (parts.accidentalSemitones < 0) == (sign->semitones < 0);
    if (!sameDirection || signs + std::abs(sign->semitones) > kMostNumeralSigns) break;
    signs += std::abs(sign->semitones);
    parts.accidentalSemitones += sign->semitones;
    parts.hasAccidental = true;
    at += sign->spelling.size();
  }
  std::size_t end = at;
  while (end < token.size() && isNumeralLetter(token[end])) ++end;
  if (end == at) return std::nullopt;
  parts.numeral = token.substr(at, end - at);
  parts.suffix = token.substr(end);
  return parts;
}

std::string upperCase(std::string_view ascii) {
  std::string upper(ascii);
  for (char& c : upper)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return upper;
}

// Lower case means none of "I", "V" or "X" appears, so a mixed "Vi" counts as upper case.
bool isLowerCaseNumeral(std::string_view numeral) {
  return numeral.find_first_of("IVX") == std::string_view::npos;
}

// A diminished or half-diminished sign already names the third, so a
// lower-case numeral must not have an "m" put in front of it ("vii°7" is dim7).
bool carriesDiminishedSign(std::string_view suffix) {
  const std::string t = cleanChordSuffix(suffix);
  // A bare "o" is the sign only in front; inside "no5" or "sus" it is not.
  return t.starts_with('o') || containsAny(t, {"°", "ø", "dim", "half"});
}

// The degrees whose seventh chord is a major seventh in the key.
bool hasMajorSeventhDegree(int semitones, Mode mood) {
  // semitones is the degree above the key root: in major the degrees 0 and 5, in minor 3, 8 and
  // 10.
  if (mood == Mode::Major) return semitones == 0 || semitones == 5;
  return semitones == 3 || semitones == 8 || semitones == 10;
}

// The quality when the suffix named none: read from the signs it holds and the
// case of the numeral.
std::string_view romanFallbackQuality(std::string_view suffix, bool lower, int semitones,
                                      Mode mood) {
  // The checks run in this order, so a half-diminished sign wins over a diminished one, and a "6"
  // wins over a "7". "M7" is looked for in the suffix as typed, because t has lost its case. An
  // empty suffix gives Minor for a lower-case numeral and Major otherwise.
  const std::string t = lowerCase(suffix);
  if (containsAny(t, {"ø", "m7b5", "half"})) return "m7b5";
  if (containsAny(t, {"°", "o", "dim"})) return contains(t, "7") ? "dim7" : "Diminished";
  if (containsAny(t, {"maj7", "maj"}) || contains(suffix, "M7")) return "maj7";
  if (containsAny(t, {"min7", "m7"})) return "min7";
  if (contains(t, "6")) return lower ? "m6" : "6";
  if (contains(t, "7")) {
    if (lower) return "min7";
    return hasMajorSeventhDegree(semitones, mood) ? "maj7" : "dom7";
  }
  if (lower) return "Minor";
  if (containsAny(t, {"+", "aug"})) return "Augmented";
  return kMajor;
}

std::optional<Chord> parseRomanToken(std::string_view token, Mode mood, int keyRoot) {
  if (isRestWord(token)) return restChord();
  const auto parts = splitRomanToken(token);
  if (!parts) return std::nullopt;
  const std::string upperNumeral = upperCase(parts->numeral);
  int accidental = parts->accidentalSemitones;
  // A minor key's own third, sixth and seventh are the flat ones.
  if (!parts->hasAccidental && mood == Mode::Minor &&
      (upperNumeral == "III" || upperNumeral == "VI" || upperNumeral == "VII"))
    accidental = -1;
  // numeralSemitones refuses letters that spell no numeral, and the token is then skipped.
  const auto semitones = numeralSemitones(upperNumeral, accidental);
  if (!semitones) return std::nullopt;
  // The degree's offset is added to the key root and wrapped to a pitch class: with key root 2 and
  // 7 semitones, the root is 9.
  return parsedChord(pitchClass(*semitones + keyRoot),
                     romanQuality(trimWhiteSpace(parts->suffix), parts->numeral, *semitones, mood));
}

std::vector<Chord> romanChords(std::span<const std::string> tokens, Mode mood, int keyRoot) {
  std::vector<Chord> chords;
  for (const std::string& token : tokens)
    if (auto chord = parseRomanToken(token, mood, keyRoot)) chords.push_back(std::move(*chord));
  return chords;
}

}  // namespace

// Scans byte by byte. Each separator closes the token that began after the previous one, and the
// text after the last separator is taken at the end. Each piece is trimmed before the checks for
// empty and lone "-".
std::vector<std::string> splitChordTokens(std::string_view text) {
  std::vector<std::string> tokens;
  std::size_t start = 0;
  auto takeTokenEndingAt = [&](std::size_t end) {
    const std::string_view token = trimWhiteSpace(text.substr(start, end - start));
    if (!token.empty() && token != "-") tokens.emplace_back(token);
  };
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t separator = separatorLength(text, at);
    if (separator == 0) {
      ++at;
      continue;
    }
    takeTokenEndingAt(at);
    at += separator;
    start = at;
  }
  takeTokenEndingAt(text.size());
  return tokens;
}

bool isRestWord(std::string_view token) {
  const std::string word = lowerCase(trimWhiteSpace(token));
  return word == "rest" || word == "r" || word == "x";
}

std::optional<Chord> parseChordSymbol(std::string_view token) {
  token = trimWhiteSpace(token);
  if (token.empty()) return std::nullopt;
  if (isRestWord(token)) return restChord();

  // A slash starts a bass only before a note letter; "6/9" and "sus2/4" keep theirs.
  std::string_view body = token;
  std::string bass;
  // Only the last slash is tried, so "C6/9/E" keeps "C6/9" as the body and "e" as the bass.
  if (const std::size_t slash = token.rfind('/'); slash != std::string_view::npos) {
    std::string after = lowerCase(trimWhiteSpace(token.substr(slash + 1)));
    if (!after.empty() && isNoteLetter(after.front())) {
      bass = std::move(after);
      body = token.substr(0, slash);
    }
  }
  if (body.empty()) return std::nullopt;

  const auto root = leadingSpelledNote(body);
  if (!root) return std::nullopt;
  const std::string suffix = removeWhiteSpace(body.substr(root->length));
  std::string type = qualityFromSuffix(suffix);
  // Text that reads as nothing is not a chord, although nothing also means major.
  if (!suffix.empty() && type == kMajor && !namesPlainMajor(suffix)) return std::nullopt;

  int inversion = 0;
  if (auto bassNote = leadingSpelledNote(bass))
    inversion = inversionForBass(root->pitchClass, type, bassNote->pitchClass);
  return parsedChord(root->pitchClass, std::move(type), inversion);
}

std::string romanQuality(std::string_view suffix, std::string_view numeral, int semitones,
                         Mode mood) {
  const bool lower = isLowerCaseNumeral(numeral);
  const std::string folded = lowerCase(suffix);
  // A lower-case numeral is minor: "ii7" reads as "m7" unless the suffix says otherwise.
  const bool saysMinor = folded.starts_with('m') || folded.starts_with('-');
  // With "ii7", the suffix "7" becomes "m7" and reads as m7. A suffix that already says minor or
  // diminished is left alone: "vii°7" reads "°7", the dim7 alias. If the text with "m" in front
  // reads as nothing, the suffix is read as typed below.
  if (lower && !suffix.empty() && !saysMinor && !carriesDiminishedSign(suffix)) {
    std::string quality = qualityFromSuffix("m" + std::string(suffix));
    if (quality != kMajor) return quality;
  }
  std::string quality = qualityFromSuffix(suffix);
  if (quality != kMajor) return quality;
  // Also reached with an empty suffix: "vi" reads "" as Major, so the fallback makes it Minor.
  return std::string(romanFallbackQuality(suffix, lower, semitones, mood));
}

std::vector<Chord> parseRomanNumerals(std::string_view text, Mode mood, int keyRoot) {
  return romanChords(splitChordTokens(text), mood, keyRoot);
}

// Empty text gives no tokens and returns the empty symbol list at once. In "C V" only C reads as a
// symbol, so the numerals are tried and give just V. In "C G xyz" no token is a numeral, so C and
// G come back.
std::vector<Chord> parseChordText(std::string_view text, Mode mood, int keyRoot) {
  const std::vector<std::string> tokens = splitChordTokens(text);
  std::vector<Chord> symbols;
  for (const std::string& token : tokens)
    if (auto chord = parseChordSymbol(token)) symbols.push_back(std::move(*chord));
  if (symbols.size() == tokens.size()) return symbols;
  std::vector<Chord> romans = romanChords(tokens, mood, keyRoot);
  return romans.empty() ? symbols : romans;
}

std::optional<Chord> parseSingleChord(std::string_view text, Mode mood, int keyRoot) {
  // Rest words are chord symbols too.
  if (auto chord = parseChordSymbol(text)) return chord;
  std::vector<Chord> romans = parseRomanNumerals(text, mood, keyRoot);
  if (romans.empty()) return std::nullopt;
  return std::move(romans.front());
}

// Only the character right after a leading note letter is read, so "Cm7" counts for neither side,
// and a one-letter token is skipped.
std::optional<Accidentals> enteredAccidentals(std::span<const std::string> tokens) {
  int flats = 0;
  int sharps = 0;
  for (const std::string& token : tokens) {
    if (token.size() < 2 || !isNoteLetterAnyCase(token[0])) continue;
    const std::string_view sign = std::string_view(token).substr(1);
    if (sign.starts_with('b') || sign.starts_with("♭") || sign.starts_with("𝄫")) ++flats;
    if (sign.starts_with('#') || sign.starts_with("♯") || sign.starts_with("𝄪")) ++sharps;
  }
  // A tie, including the case of no signed tokens at all, gives none.
  if (flats == sharps) return std::nullopt;
  return flats > sharps ? Accidentals::Flat : Accidentals::Sharp;
}

}  // namespace zandiro
