#include "theory/note_list.h"

#include <string>

#include "theory/note_names.h"
#include "theory/text_scan.h"

namespace zandiro {

namespace {

constexpr int kHighestMidiNote = 127;
// More digits than this can only be out of range; stopping early keeps the
// arithmetic far from overflow whatever is pasted.
constexpr size_t kMostDigits = 4;

bool isSeparatorByte(char c) { return c == ',' || c == ';' || c == '-'; }

bool isDigit(char c) { return c >= '0' && c <= '9'; }

std::optional<int> numberOf(std::string_view digits) {
  if (digits.empty() || digits.size() > kMostDigits) return std::nullopt;
  int value = 0;
  for (char c : digits) {
    if (!isDigit(c)) return std::nullopt;
    value = value * 10 + (c - '0');
  }
  return value;
}

std::optional<int> inRange(int note) {
  if (note < 0 || note > kHighestMidiNote) return std::nullopt;
  return note;
}

// One token, already in lower case.
std::optional<int> noteOf(std::string_view token, int defaultOctave) {
  if (std::optional<int> midi = numberOf(token)) return inRange(*midi);
  size_t letterLength = 1;
  if (token.size() > 1 && (token[1] == '#' || token[1] == 'b')) letterLength = 2;
  // "b" alone is the note B; "bb" is B flat.
  std::optional<int> pitchClass = noteLetterPitchClass(token.substr(0, letterLength));
  if (!pitchClass) return std::nullopt;
  const std::string_view octaveText = token.substr(letterLength);
  int octave = defaultOctave;
  if (!octaveText.empty()) {
    const std::optional<int> written = numberOf(octaveText);
    if (!written) return std::nullopt;
    octave = *written;
  }
  return inRange(12 * (octave + 1) + *pitchClass);
}

}  // namespace

std::optional<std::vector<int>> parseNoteList(std::string_view text, int defaultOctave) {
  text = trimWhiteSpace(text);
  if (text.empty()) return std::nullopt;
  const std::string lower = lowerCase(text);
  const std::string_view all = lower;

  std::vector<int> notes;
  size_t at = 0;
  while (at < all.size()) {
    // Skip a run of separators.
    if (const size_t blank = whiteSpaceLength(all, at); blank > 0) {
      at += blank;
      continue;
    }
    if (isSeparatorByte(all[at])) {
      ++at;
      continue;
    }
    size_t end = at;
    while (end < all.size() && !isSeparatorByte(all[end]) && whiteSpaceLength(all, end) == 0) ++end;
    const std::optional<int> note = noteOf(all.substr(at, end - at), defaultOctave);
    if (!note) return std::nullopt;
    notes.push_back(*note);
    at = end;
  }
  return notes;
}

}  // namespace zandiro
