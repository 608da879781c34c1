/*
 * Builds share links and reads them back, then applies a read link to the store. buildShareLink
 * writes a payload of version, header, chord items and optional extras separated by '~',
 * percent-encodes it and appends it after '#'. readShareLink undoes this: it checks the length and
 * version, counts chords and presets on the raw text against the limits table, and only then
 * parses the extras, chords and header. loadSharedSession takes the resulting SharedSession and
 * applies it through the store's actions, renaming link presets whose names the workbench already
 * uses.
 */
#include "state/share_link.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <string_view>
#include <utility>

#include "engine/voicing.h"
#include "io/utf8_text.h"
#include "state/share_link_chord.h"
#include "state/stored_value_limits.h"

namespace zandiro {

namespace {

constexpr std::string_view kLoadedLabel = "Loaded from shared link";
// Presets read from a link are named by position, "USER 1", "USER 2" and so on; renamed presets
// continue the same numbering.
constexpr std::string_view kPresetPrefix = "USER ";
constexpr double kDefaultTempo = 100;

// What URI component encoding leaves as it is; a payload holds nothing else.
bool isUnreserved(unsigned char c) {
  // Only ASCII letters, digits and these nine marks pass; each byte of a non-ASCII character is
  // escaped.
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
         std::string_view("-_.!~*'()").find(static_cast<char>(c)) != std::string_view::npos;
}

// Every separator the payload uses ('~', '_', '*', '\'', '!', '.') is unreserved and stays
// literal. Any other byte becomes '%' and two uppercase hex digits, high nibble first; a space,
// 0x20, becomes "%20".
std::string percentEncoded(std::string_view text) {
  constexpr std::string_view kHexDigits = "0123456789ABCDEF";
  std::string encoded;
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (isUnreserved(byte)) {
      encoded += c;
    } else {
      encoded += '%';
      encoded += kHexDigits[byte >> 4];
      encoded += kHexDigits[byte & 0xF];
    }
  }
  return encoded;
}

// Both cases are accepted, so "%7e" and "%7E" decode alike.
std::optional<int> hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return std::nullopt;
}

// Decodes like a URI component: an escape that is cut short, not hex, or
// that spells no UTF-8 text makes the whole text invalid.
std::optional<std::string> percentDecoded(std::string_view text) {
  std::string decoded;
  for (size_t k = 0; k < text.size(); ++k) {
    if (text[k] != '%') {
      decoded += text[k];
      continue;
    }
    // The escape needs two characters after the '%'. In "ab%4" (size 4) k is 2, and k + 2 = 4 is
    // not below the size, so the whole text is rejected.
    if (k + 2 >= text.size()) return std::nullopt;
    const std::optional<int> high = hexValue(text[k + 1]);
    const std::optional<int> low = hexValue(text[k + 2]);
    if (!high || !low) return std::nullopt;
    // Bytes are rebuilt one at a time, so a multi-byte character is only judged whole, by the
    // UTF-8 check after the loop.
    decoded += static_cast<char>(*high * 16 + *low);
    k += 2;
  }
  if (!isValidUtf8(decoded)) return std::nullopt;
  return decoded;
}

std::vector<std::string> namesOf(std::span<const VoicingPreset> presets) {
  std::vector<std::string> names;
  for (const Store::VoicingPreset& preset : presets) names.push_back(preset.name);
  return names;
}

// The separator goes only between parts; no parts give an empty text.
std::string joined(const std::vector<std::string>& parts, char separator) {
  std::string text;
  for (size_t k = 0; k < parts.size(); ++k) {
    if (k > 0) text += separator;
    text += parts[k];
  }
  return text;
}

// {-1, 0, 2} becomes "-1!0!2".
std::string offsetsText(const std::vector<int>& offsets) {
  std::vector<std::string> parts;
  for (int offset : offsets) parts.push_back(std::to_string(offset));
  return joined(parts, '!');
}

// A non-finite tempo is written as "100". Major with anchor 5 gives "M5." followed by the tempo
// text.
std::string headerText(Mode mood, int anchor, double bpm) {
  const std::string tempo = std::isfinite(bpm) ? wholeNumberText(bpm) : "100";
  return (mood == Mode::Minor ? "m" : "M") + std::to_string(anchor) + "." + tempo;
}

struct Header {
  Mode mood = Mode::Major;
  int anchor = 0;
  double bpm = kDefaultTempo;
};

// The caller rejects an empty header field, so front() has a character. Any first letter other
// than 'm' reads as major. An unreadable root leaves 0, and an unreadable or zero tempo leaves
// kDefaultTempo.
Header readHeader(std::string_view header) {
  Header read;
  read.mood = header.front() == 'm' ? Mode::Minor : Mode::Major;
  const std::vector<std::string_view> numbers = splitAt(header.substr(1), '.');
  if (std::optional<double> root = readLinkNumber(numbers[0])) read.anchor = keyRootFrom(*root);
  if (numbers.size() > 1)
    if (std::optional<double> tempo = readLinkNumber(numbers[1]); tempo && *tempo != 0)
      read.bpm = tempoFrom(*tempo);
  return read;
}

// The extra items of a version 2 link, before the chords are read.
struct Extras {
  std::optional<std::vector<bool>> lockFlags;
  std::optional<ArpMode> arpMode;
  // The outer optional is set when a V item appears; the inner one is empty when its value is not
  // a number.
  std::optional<std::optional<double>> voicingIndex;  // read, but perhaps not a number
  std::optional<std::vector<Store::VoicingPreset>> presets;
};

// Unreadable offsets are skipped, so a part with none still yields a preset, with no offsets.
// "0!1'-1" gives two presets, the first from 0 and 1, the second from -1.
std::vector<Store::VoicingPreset> readPresets(std::string_view item) {
  std::vector<Store::VoicingPreset> presets;
  for (std::string_view part : splitAt(item, '\'')) {
    Store::VoicingPreset preset{std::string(kPresetPrefix) + std::to_string(presets.size() + 1),
                                {}};
    for (std::string_view number : splitAt(part, '!'))
      if (std::optional<double> offset = readLinkNumber(number))
        preset.offsets.push_back(octaveOffsetFrom(*offset));
    presets.push_back(std::move(preset));
  }
  return presets;
}

// Each item is chosen by its first letter. A later item with the same letter overwrites an earlier
// one, and unknown letters are ignored.
Extras readExtras(std::string_view field) {
  Extras extras;
  for (std::string_view item : splitAt(field, '*')) {
    if (item.empty()) continue;
    const std::string_view value = item.substr(1);
    switch (item.front()) {
      case 'L': {
        std::vector<bool> flags;
        for (const char c : value) flags.push_back(c == '1');
        extras.lockFlags = std::move(flags);
        break;
      }
      case 'A': {
        const std::optional<double> position = readLinkNumber(value);
        // An A value that names no position clears any earlier A item instead of keeping it.
        extras.arpMode.reset();
        for (size_t k = 0; k < kArpModes.size(); ++k)
          if (position && *position == static_cast<double>(k)) extras.arpMode = kArpModes[k];
        break;
      }
      case 'V':
        extras.voicingIndex = readLinkNumber(value);
        break;
      case 'U':
        extras.presets = readPresets(value);
        break;
      default:
        break;
    }
  }
  return extras;
}

// Counts separators plus one without reading the items: "a_b_c" gives 3 and an empty text gives 1.
size_t separatedCount(std::string_view text, char separator) {
  return static_cast<size_t>(std::ranges::count(text, separator)) + 1;
}

// The presets of the U item, however many extras fields name one (the last wins).
size_t presetCountOf(std::string_view extrasField) {
  size_t presets = 0;
  for (std::string_view item : splitAt(extrasField, '*'))
    if (item.starts_with('U')) presets = separatedCount(item.substr(1), '\'');
  return presets;
}

// Items that decodeChordItem rejects are dropped, so the result can be shorter than the reserved
// count.
Progression readChords(std::string_view field, const std::vector<std::string>& presetNames) {
  Progression chords;
  chords.reserve(separatedCount(field, '_'));
  for (std::string_view item : splitAt(field, '_'))
    if (std::optional<Chord> chord = decodeChordItem(item, presetNames))
      chords.push_back(std::move(*chord));
  return chords;
}

// The link's presets under names that clash with none the workbench has,
// and what each renamed preset was called in the link.
struct IncomingPresets {
  std::vector<Store::VoicingPreset> presets;
  std::map<std::string, std::string> renamed;

  // Names that were not renamed pass through unchanged.
  std::string nameFor(const std::string& linkName) const {
    auto it = renamed.find(linkName);
    return it == renamed.end() ? linkName : it->second;
  }
};

// taken holds the workbench names and the link's own names, so a new name clashes with neither.
// With workbench presets "USER 1" and "USER 2" and a link holding the same two names, numbering
// starts at 3: they become "USER 3" and "USER 4", and renamed maps the old names to the new ones.
IncomingPresets withFreeNames(const std::vector<Store::VoicingPreset>& linkPresets,
                              const UserVoicings& registered) {
  std::set<std::string> taken;
  for (const VoicingPreset& preset : registered.presets()) taken.insert(preset.name);
  for (const Store::VoicingPreset& preset : linkPresets) taken.insert(preset.name);

  IncomingPresets incoming;
  size_t number = registered.size() + 1;
  for (const Store::VoicingPreset& preset : linkPresets) {
    if (!registered.contains(preset.name)) {
      incoming.presets.push_back(preset);
      continue;
    }
    std::string name;
    do name = std::string(kPresetPrefix) + std::to_string(number++);
    while (taken.contains(name));
    taken.insert(name);
    incoming.renamed.emplace(preset.name, name);
    incoming.presets.push_back({name, preset.offsets});
  }
  return incoming;
}

}  // namespace

// Extras hold only non-default values: L when at least one chord is locked, A when the arpeggiator
// is on, V for a positive voicing index, and U when there are presets.
std::string buildShareLink(const Progression& progression, Mode mood, int anchor, double bpm,
                           const std::vector<bool>& locked, ArpMode arpMode,
                           std::string_view voicing, std::span<const VoicingPreset> presets,
                           std::string_view pageAddress) {
  const std::vector<std::string> presetNames = namesOf(presets);

  std::vector<std::string> items;
  for (const Chord& chord : progression) items.push_back(encodeChordItem(chord, presetNames));

  std::vector<std::string> extras;
  const std::vector<bool> locks = locksFor(locked, progression.size());
  if (std::ranges::find(locks, true) != locks.end()) {
    std::string flags = "L";
    for (bool lock : locks) flags += lock ? '1' : '0';
    extras.push_back(std::move(flags));
  }
  if (arpMode != ArpMode::Off) extras.push_back("A" + std::to_string(static_cast<int>(arpMode)));
  if (const int index = voicingIndex(voicing, presetNames); index > 0)
    extras.push_back("V" + std::to_string(index));
  if (!presets.empty()) {
    std::vector<std::string> offsets;
    for (const Store::VoicingPreset& preset : presets)
      offsets.push_back(offsetsText(preset.offsets));
    extras.push_back("U" + joined(offsets, '\''));
  }

  // Version 2 is always written; the extras field is left out when no extra applies.
  std::string payload = "2~" + headerText(mood, anchor, bpm) + "~" + joined(items, '_');
  if (!extras.empty()) payload += "~" + joined(extras, '*');
  return std::string(pageAddress) + "#" + percentEncoded(payload);
}

// A leading '#' is optional. An empty reading means invalid with no message; a reading with a
// message names the limit that was passed.
ShareLinkReading readShareLink(std::string_view fragment) {
  if (fragment.starts_with('#')) fragment.remove_prefix(1);
  // The length is checked on the still-encoded text, before any decoding work.
  if (fragment.size() > mostCarried(Carried::LinkCharacters))
    return {std::nullopt, tooManyCarried(Carried::LinkCharacters, fragment.size())};
  const std::optional<std::string> payload = percentDecoded(fragment);
  if (!payload) return {};
  const std::vector<std::string_view> fields = splitAt(*payload, '~');
  const std::string_view version = fields[0];
  // Version 1 links carry no extras: any fourth field is ignored.
  if (version != "1" && version != "2") return {};
  if (fields.size() < 3 || fields[1].empty() || fields[2].empty()) return {};

  // Counted on the text, before a single item is read or registered.
  if (const size_t chords = separatedCount(fields[2], '_'); chords > mostCarried(Carried::Chords))
    return {std::nullopt, tooManyCarried(Carried::Chords, chords)};
  Extras extras;
  if (version == "2" && fields.size() > 3) {
    if (const size_t presets = presetCountOf(fields[3]);
        presets > mostCarried(Carried::VoicingPresets))
      return {std::nullopt, tooManyCarried(Carried::VoicingPresets, presets)};
    extras = readExtras(fields[3]);
  }
  const std::vector<std::string> presetNames =
      extras.presets ? namesOf(*extras.presets) : std::vector<std::string>{};

  SharedSession link;
  link.progression = readChords(fields[2], presetNames);
  // A link with no decodable chord counts as invalid.
  if (link.progression.empty()) return {};
  const Header header = readHeader(fields[1]);
  link.mood = header.mood;
  link.anchor = header.anchor;
  link.bpm = header.bpm;
  if (extras.lockFlags) link.locks = locksFor(*extras.lockFlags, link.progression.size());
  link.arpMode = extras.arpMode;
  // The V index is resolved against the link's own preset names, not the workbench's.
  if (extras.voicingIndex) link.voicing = voicingAtIndex(*extras.voicingIndex, presetNames);
  link.presets = std::move(extras.presets);
  return {std::move(link), {}};
}

// Everything from the first '#' on is read as the fragment; text without '#' is invalid.
ShareLinkReading readPastedLink(std::string_view text) {
  const size_t hash = text.find('#');
  if (hash == std::string_view::npos) return {};
  return readShareLink(text.substr(hash));
}

std::optional<SharedSession> decodeShareLink(std::string_view fragment) {
  return readShareLink(fragment).session;
}

std::optional<SharedSession> decodePastedLink(std::string_view text) {
  return readPastedLink(text).session;
}

// Presets are registered before the progression, so chord voicings renamed by nameFor refer to
// presets that already exist.
void loadSharedSession(Store& store, const SharedSession& link) {
  if (link.progression.empty()) return;
  // Locking the key first keeps the later setAnchor and setMood from being changed by the
  // chord-setting calls.
  store.lockKeyQuietly();

  IncomingPresets incoming;
  if (link.presets) {
    incoming = withFreeNames(*link.presets, store.state().userVoicings);
    store.restoreUserVoicings(incoming.presets);
  }
  // The link's progression is copied so that voicing names can be rewritten to the renamed
  // presets.
  Progression chords = link.progression;
  for (Chord& chord : chords) chord.voicing = incoming.nameFor(chord.voicing);

  store.setProgression(std::move(chords), std::string(kLoadedLabel));
  // The key is locked, so both keep the link's values.
  store.setAnchor(link.anchor);
  store.setMood(link.mood);
  store.setBpm(link.bpm);
  if (link.locks) store.setLocked(*link.locks);
  if (link.arpMode) store.setArpMode(*link.arpMode);
  if (link.voicing) store.setVoicing(incoming.nameFor(*link.voicing));
  // setMood and setVoicing wrote their own status texts.
  store.setLastAction(std::string(kLoadedLabel));
}

}  // namespace zandiro
