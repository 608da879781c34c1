#include "io/midi_file_writer.h"

#include <algorithm>
#include <string_view>

#include "engine/chord_notes.h"
#include "engine/note_schedule.h"
#include "model/pitch.h"

namespace zandiro {

namespace {

constexpr int kFallbackBpm = 120;
constexpr std::uint32_t kLargestTempo = 0xFFFFFF;
constexpr std::uint8_t kVelocity = 76;

using Bytes = std::vector<std::uint8_t>;

struct NoteEvent {
  int tick;
  bool on;
  int note;
};

// The whole progression, chord by chord, within a chord in the order played.
std::vector<TimedNote> exportedNotes(const Progression& progression, const ArpSettings& arp) {
  std::vector<std::vector<int>> chordNotes;
  chordNotes.reserve(progression.size());
  for (const Chord& chord : progression) chordNotes.push_back(notesOf(chord));
  const std::vector<ChordSpan> spans = chordSpans(progression);
  const BeatRange whole{0, spans.empty() ? 0 : spans.back().end};
  return scheduleNotes(spans, chordNotes, arp, whole, kMidiFileSchedule);
}

int tickOf(double beat) { return roundHalfUp(beat * kMidiTicksPerQuarter); }

// In time order; a stable sort keeps ties in the order the notes were added,
// each note's on before its off.
std::vector<NoteEvent> noteEvents(const std::vector<TimedNote>& notes) {
  std::vector<NoteEvent> events;
  events.reserve(notes.size() * 2);
  for (const TimedNote& n : notes) {
    const int note = std::clamp(n.note, 0, 127);
    events.push_back({tickOf(n.startBeat), true, note});
    events.push_back({tickOf(n.startBeat + n.beats), false, note});
  }
  std::stable_sort(events.begin(), events.end(),
                   [](const NoteEvent& a, const NoteEvent& b) { return a.tick < b.tick; });
  return events;
}

void appendBigEndian(Bytes& out, std::uint32_t value, int byteCount) {
  for (int shift = (byteCount - 1) * 8; shift >= 0; shift -= 8)
    out.push_back(static_cast<std::uint8_t>(value >> shift));
}

// Seven bits per byte, most significant first, the high bit set on all but the last.
void appendVariableLength(Bytes& out, std::uint32_t value) {
  Bytes groups{static_cast<std::uint8_t>(value & 0x7F)};
  for (value >>= 7; value > 0; value >>= 7)
    groups.push_back(static_cast<std::uint8_t>(0x80 | (value & 0x7F)));
  out.insert(out.end(), groups.rbegin(), groups.rend());
}

void appendText(Bytes& out, std::string_view text) {
  out.insert(out.end(), text.begin(), text.end());
}

void appendChunk(Bytes& out, std::string_view type, const Bytes& body) {
  appendText(out, type);
  appendBigEndian(out, static_cast<std::uint32_t>(body.size()), 4);
  out.insert(out.end(), body.begin(), body.end());
}

// Both tracks open at delta 0 with an empty track name.
Bytes trackStart() { return {0x00, 0xFF, 0x03, 0x00}; }

void appendEndOfTrack(Bytes& track) { track.insert(track.end(), {0x00, 0xFF, 0x2F, 0x00}); }

Bytes tempoTrack(int bpm) {
  Bytes track = trackStart();
  track.insert(track.end(), {0x00, 0xFF, 0x51, 0x03});
  appendBigEndian(track, midiTempoMicroseconds(bpm), 3);
  appendEndOfTrack(track);
  return track;
}

Bytes noteTrack(const std::vector<NoteEvent>& events) {
  Bytes track = trackStart();
  track.insert(track.end(), {0x00, 0xC0, 0x00});  // channel 1, program 0
  int previousTick = 0;
  for (const NoteEvent& e : events) {
    appendVariableLength(track, static_cast<std::uint32_t>(e.tick - previousTick));
    previousTick = e.tick;
    // A status byte on every event: no running status.
    track.push_back(e.on ? 0x90 : 0x80);
    track.push_back(static_cast<std::uint8_t>(e.note));
    track.push_back(e.on ? kVelocity : 0);
  }
  appendEndOfTrack(track);
  return track;
}

}  // namespace

std::uint32_t midiTempoMicroseconds(int bpm) {
  const int tempo = bpm > 0 ? bpm : kFallbackBpm;
  return std::min<std::uint32_t>(kLargestTempo, roundHalfUp(60'000'000.0 / tempo));
}

std::vector<std::uint8_t> buildMidiFile(const ExportInputs& inputs) {
  Bytes header;
  appendBigEndian(header, 1, 2);  // format 1
  appendBigEndian(header, 2, 2);  // tracks
  appendBigEndian(header, kMidiTicksPerQuarter, 2);

  Bytes file;
  appendChunk(file, "MThd", header);
  appendChunk(file, "MTrk", tempoTrack(inputs.bpm));
  appendChunk(file, "MTrk", noteTrack(noteEvents(exportedNotes(inputs.progression, inputs.arp))));
  return file;
}

}  // namespace zandiro
