// Feeds arbitrary bytes to the path a MIDI device's bytes take: the inbox,
// the stream parser and the input router in every mode, and step entry into a
// store. The first byte picks the settings; the rest arrive in packets whose
// sizes the data itself chooses, as a driver would hand them over.
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "midi/midi_inbox.h"
#include "midi/midi_input.h"
#include "midi/midi_input_actions.h"
#include "state/store.h"

namespace {

void check(bool condition) {
  if (!condition) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  const uint8_t choice = data[0];
  zandiro::MidiInputSettings settings;
  settings.channel = choice & 0x0F ? (choice & 0x0F) : 0;
  settings.mode = static_cast<zandiro::MidiInMode>((choice >> 4) % 3);
  settings.armed = (choice & 0x40) != 0;
  settings.editing = (choice & 0x80) != 0;

  zandiro::Store store({.clock = [] { return int64_t{0}; }, .random = [] { return 0.5; }});
  size_t cardCount = store.state().progression.size();
  zandiro::MidiInputRouter router({
      .readSettings = [&] { return settings; },
      .onInputActivity = [] {},
      .onStepChord =
          [&](std::vector<int> notes) {
            for (size_t k = 0; k < notes.size(); ++k) {
              check(notes[k] >= 0 && notes[k] <= 127);
              if (k > 0) check(notes[k - 1] < notes[k]);
            }
            zandiro::enterStepChord(store, notes);
          },
      .onTrigger = [&](int index, bool) { check(index >= 0); },
  });

  zandiro::MidiInbox inbox;
  zandiro::MidiStreamParser parser;
  size_t at = 1;
  while (at < size) {
    // The packet length: the next byte's low bits, at least one byte.
    const size_t packet = std::min<size_t>(size - at, 1 + (data[at] & 0x1F));
    const std::span<const uint8_t> bytes(data + at, packet);
    parser.feed(bytes, [&](std::span<const uint8_t> message) {
      check(!message.empty());
      inbox.push("Fuzz Keys", message);
    });
    router.receive(bytes);
    at += packet;
  }
  check(inbox.size() <= zandiro::MidiInbox::kHardLimit + zandiro::MidiInbox::kMostNotes);
  for (const zandiro::MidiMessage& message : inbox.takeAll()) {
    check(message.port == "Fuzz Keys");
    router.receive(message.data);
  }
  check(store.state().progression.size() >= cardCount);
  check(store.state().locked.size() == store.state().progression.size());
  return 0;
}
