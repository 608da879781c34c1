// Feeds arbitrary bytes to the share-link reader as a fragment. Whatever it
// accepts must be a valid session: loading it into a store and sounding its
// chords must not crash, and writing it again must give a link that reads back.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/voicing.h"
#include "state/share_link.h"
#include "state/store.h"
#include "theory/quality_table.h"

namespace {

void check(bool condition) {
  if (!condition) __builtin_trap();
}

void checkChords(const zandiro::Progression& chords, const zandiro::UserVoicings& presets) {
  check(!chords.empty());
  for (const zandiro::Chord& chord : chords) {
    check(chord.root >= 0 && chord.root <= 11);
    check(chord.octave >= 0 && chord.octave <= 8);
    check(chord.durationBeats >= 1 && chord.durationBeats <= 16);
    check(chord.inversion >= 0 &&
          chord.inversion < std::max(zandiro::intervalCount(chord.type), 1));
    // Custom notes are kept as the link gives them (players clamp to the
    // keyboard); sounding them must still be safe.
    (void)zandiro::notesOf(chord, presets);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const auto link = zandiro::decodeShareLink(text);
  if (!link) return 0;

  const auto linkPresets = link->presets.value_or(std::vector<zandiro::VoicingPreset>{});
  checkChords(link->progression, zandiro::UserVoicings(linkPresets));
  check(link->anchor >= 0 && link->anchor <= 11);
  check(link->bpm >= 40 && link->bpm <= 240);
  if (link->locks) check(link->locks->size() == link->progression.size());

  const std::string again = zandiro::buildShareLink(
      link->progression, link->mood, link->anchor, link->bpm,
      link->locks.value_or(std::vector<bool>{}), link->arpMode.value_or(zandiro::ArpMode::Off),
      link->voicing.value_or("Close"), linkPresets);
  const auto reread = zandiro::decodePastedLink(again);
  check(reread && reread->progression.size() == link->progression.size());

  zandiro::Store store({.clock = [] { return int64_t{0}; }, .random = [] { return 0.5; }});
  zandiro::loadSharedSession(store, *link);
  checkChords(store.state().progression, store.state().userVoicings);
  check(store.state().locked.size() == store.state().progression.size());
  return 0;
}
