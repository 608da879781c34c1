// A Standard MIDI File reader that keeps only what the importer needs. It
// walks the file three times without building an event list: once to check
// its chunks and count its notes and tempo changes, once to collect the tempo
// map, once to pair notes. Memory stays a small multiple of the notes kept,
// whatever else the file holds.
#include "io/media/midi_file_reader.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <vector>

#include "io/count_limit_text.h"

namespace zandiro {

namespace {

uint32_t bigEndian32(const uint8_t* bytes) {
  return uint32_t{bytes[0]} << 24 | uint32_t{bytes[1]} << 16 | uint32_t{bytes[2]} << 8 | bytes[3];
}

uint16_t bigEndian16(const uint8_t* bytes) {
  return static_cast<uint16_t>(bytes[0] << 8 | bytes[1]);
}

// Bytes of a channel or system message after its status byte.
int dataBytesAfter(uint8_t status) {
  if (status < 0xF0) return (status & 0xE0) == 0xC0 ? 1 : 2;
  if (status == 0xF2) return 2;
  if (status == 0xF1 || status == 0xF3) return 1;
  return 0;
}

// One event of a track, as much of it as the reader looks at.
struct TrackEvent {
  uint64_t tick = 0;
  uint8_t status = 0;  // 0xFF for a meta event
  uint8_t data1 = 0;
  uint8_t data2 = 0;
  uint8_t metaType = 0;
  std::span<const uint8_t> metaData;  // what the track holds of it
  uint32_t declaredMetaLength = 0;
};

// Walks the events of one track chunk in order. Running status carries over
// meta and system events; a data byte with no status to run on, or an event
// cut off by the end of the chunk, ends the track.
class TrackWalker {
 public:
  explicit TrackWalker(std::span<const uint8_t> chunk) : bytes(chunk) {}

  bool next(TrackEvent& event) {
    std::optional<uint32_t> delta = variableLength();
    if (!delta || at >= bytes.size()) return false;
    tick += *delta;
    event = TrackEvent{};
    event.tick = tick;
    uint8_t status = bytes[at];
    if (status < 0x80) {
      if (runningStatus == 0) return false;
      status = runningStatus;
    } else {
      ++at;
    }
    event.status = status;
    if (status == 0xFF) return readMeta(event);
    if (status == 0xF0 || status == 0xF7) return skipSysex();
    const int needed = dataBytesAfter(status);
    if (bytes.size() - at < static_cast<size_t>(needed)) return false;
    if (needed > 0) event.data1 = bytes[at];
    if (needed > 1) event.data2 = bytes[at + 1];
    at += static_cast<size_t>(needed);
    if (status < 0xF0) runningStatus = status;
    return true;
  }

 private:
  // At most four bytes, as the file format allows.
  std::optional<uint32_t> variableLength() {
    uint32_t value = 0;
    for (int used = 0; used < 4 && at < bytes.size(); ++used) {
      const uint8_t byte = bytes[at++];
      value = value << 7 | (byte & 0x7F);
      if ((byte & 0x80) == 0) return value;
    }
    return std::nullopt;
  }

  bool readMeta(TrackEvent& event) {
    if (at >= bytes.size()) return false;
    event.metaType = bytes[at++];
    const std::optional<uint32_t> length = variableLength();
    if (!length) return false;
    event.declaredMetaLength = *length;
    const size_t held = std::min<size_t>(*length, bytes.size() - at);
    event.metaData = bytes.subspan(at, held);
    at += held;
    return true;
  }

  bool skipSysex() {
    const std::optional<uint32_t> length = variableLength();
    if (!length || *length > bytes.size() - at) return false;
    at += *length;
    return true;
  }

  std::span<const uint8_t> bytes;
  size_t at = 0;
  uint64_t tick = 0;
  uint8_t runningStatus = 0;
};

bool isNoteOn(const TrackEvent& e) { return (e.status & 0xF0) == 0x90 && e.data2 != 0; }
bool isNoteOff(const TrackEvent& e) {
  return (e.status & 0xF0) == 0x80 || ((e.status & 0xF0) == 0x90 && e.data2 == 0);
}
bool isTempo(const TrackEvent& e) { return e.status == 0xFF && e.metaType == 0x51; }

// The file's layout: its time division and the track chunks, in order.
struct FileLayout {
  uint16_t format = 0;
  int16_t division = 0;
  std::vector<std::span<const uint8_t>> tracks;
};

// A header chunk of exactly six bytes (found after a RIFF wrapper's first few
// words too), then the declared number of chunks, each within the file, and
// nothing after them.
std::optional<FileLayout> layoutOf(std::span<const uint8_t> bytes) {
  size_t at = 0;
  const auto word = [&]() -> std::optional<uint32_t> {
    if (bytes.size() - at < 4) return std::nullopt;
    const uint32_t value = bigEndian32(bytes.data() + at);
    at += 4;
    return value;
  };
  constexpr uint32_t kHeaderTag = 0x4D546864;  // "MThd"
  constexpr uint32_t kRiffTag = 0x52494646;    // "RIFF"
  constexpr uint32_t kTrackTag = 0x4D54726B;   // "MTrk"
  std::optional<uint32_t> tag = word();
  if (tag == kRiffTag)
    for (int k = 0; k < 8 && tag != kHeaderTag; ++k)
      if (!(tag = word())) return std::nullopt;
  if (tag != kHeaderTag) return std::nullopt;
  const std::optional<uint32_t> headerLength = word();
  if (headerLength != 6u || bytes.size() - at < 6) return std::nullopt;
  FileLayout layout;
  layout.format = bigEndian16(bytes.data() + at);
  const uint16_t chunks = bigEndian16(bytes.data() + at + 2);
  layout.division = static_cast<int16_t>(bigEndian16(bytes.data() + at + 4));
  at += 6;
  if (layout.format > 1 || (layout.format == 0 && chunks != 1)) return std::nullopt;
  for (uint16_t k = 0; k < chunks; ++k) {
    const std::optional<uint32_t> chunkTag = word();
    const std::optional<uint32_t> length = chunkTag ? word() : std::nullopt;
    if (!length || *length > bytes.size() - at) return std::nullopt;
    if (chunkTag == kTrackTag) layout.tracks.push_back(bytes.subspan(at, *length));
    at += *length;
  }
  if (at != bytes.size()) return std::nullopt;
  return layout;
}

// From its tick on, the file runs at one tempo.
struct TempoSegment {
  uint64_t tick = 0;
  double seconds = 0;  // at `tick`
  double secondsPerTick = 0;
};

// Seconds at a tick, piecewise linear between tempo changes.
class TempoMap {
 public:
  // Ticks per quarter note with the file's tempo changes (any track, any
  // order), or SMPTE frames, which ignore tempo events.
  static std::optional<TempoMap> build(int16_t division, std::vector<TempoSegment> changes) {
    TempoMap map;
    if (division < 0) {
      const int framesPerSecond = -(division >> 8);
      const int ticksPerFrame = division & 0xFF;
      if (framesPerSecond <= 0 || ticksPerFrame <= 0) return std::nullopt;
      map.segments.push_back({0, 0, 1.0 / (framesPerSecond * ticksPerFrame)});
      return map;
    }
    const int ticksPerQuarter = division & 0x7FFF;
    if (ticksPerQuarter <= 0) return std::nullopt;
    std::stable_sort(changes.begin(), changes.end(),
                     [](const TempoSegment& a, const TempoSegment& b) { return a.tick < b.tick; });
    if (!changes.empty())
      map.firstTempoBpm = 60.0 / (changes.front().secondsPerTick * ticksPerQuarter);
    // 120 BPM until told otherwise.
    changes.insert(changes.begin(), TempoSegment{0, 0, 0.5 / ticksPerQuarter});
    for (size_t k = 1; k < changes.size(); ++k) {
      const TempoSegment& last = changes[k - 1];
      changes[k].seconds =
          last.seconds + static_cast<double>(changes[k].tick - last.tick) * last.secondsPerTick;
    }
    map.segments = std::move(changes);
    return map;
  }

  double secondsAt(uint64_t tick) const {
    // The last segment starting at or before the tick.
    auto after = std::upper_bound(segments.begin(), segments.end(), tick,
                                  [](uint64_t t, const TempoSegment& s) { return t < s.tick; });
    const TempoSegment& segment = after == segments.begin() ? segments.front() : *(after - 1);
    return segment.seconds + static_cast<double>(tick - segment.tick) * segment.secondsPerTick;
  }

  std::optional<double> firstTempoBpm;

 private:
  std::vector<TempoSegment> segments;
};

// Seconds per quarter note of a tempo event. It needs its three data bytes
// and a tempo above zero; anything else makes the file unreadable.
std::optional<double> secondsPerQuarterOf(const TrackEvent& event) {
  if (event.declaredMetaLength != 3 || event.metaData.size() != 3) return std::nullopt;
  const uint32_t microseconds =
      uint32_t{event.metaData[0]} << 16 | uint32_t{event.metaData[1]} << 8 | event.metaData[2];
  if (microseconds == 0) return std::nullopt;
  return microseconds / 1'000'000.0;
}

// Pairs each note-on of a track with the first note-off of the same note and
// channel after it. A note-off at the very tick of a note-on ends only the
// notes begun before that tick.
void collectTrackNotes(std::span<const uint8_t> track, const TempoMap& tempo,
                       std::vector<MidiFileNote>& notes) {
  // Pending note-on ticks by channel and note; overlapping repeats of one note
  // all end at the same note-off.
  std::array<std::vector<uint64_t>, 16 * 128> pending;
  TrackWalker walker(track);
  TrackEvent event;
  while (walker.next(event)) {
    const bool on = isNoteOn(event);
    if (!on && !isNoteOff(event)) continue;
    const int channel = (event.status & 0x0F) + 1;
    const int note = event.data1;
    if (note > 127) continue;
    auto& starts = pending[static_cast<size_t>((channel - 1) * 128 + note)];
    if (on) {
      starts.push_back(event.tick);
      continue;
    }
    const auto endedHere = std::ranges::find(starts, event.tick);
    const double end = tempo.secondsAt(event.tick);
    for (auto start = starts.begin(); start != endedHere; ++start) {
      const double begin = tempo.secondsAt(*start);
      notes.push_back({begin, end - begin, note, channel});
    }
    starts.erase(starts.begin(), endedHere);
  }
}

}  // namespace

MidiFileReading readMidiFileReporting(std::span<const uint8_t> bytes) {
  if (bytes.empty()) return {};
  if (bytes.size() > kMaxMidiFileBytes)
    return {std::nullopt, tooManyText("bytes in the file", bytes.size(), kMaxMidiFileBytes)};
  std::optional<FileLayout> layout = layoutOf(bytes);
  if (!layout) return {};

  // First walk: the notes are counted, and the tempo changes too so that their
  // list is allocated once.
  size_t noteOns = 0;
  size_t tempoChanges = 0;
  TrackEvent event;
  for (std::span<const uint8_t> track : layout->tracks) {
    TrackWalker walker(track);
    while (walker.next(event)) {
      noteOns += isNoteOn(event) ? 1 : 0;
      tempoChanges += isTempo(event) ? 1 : 0;
    }
  }
  if (noteOns > kMaxMidiFileNotes)
    return {std::nullopt, tooManyText("notes", noteOns, kMaxMidiFileNotes)};

  std::vector<TempoSegment> changes;
  if (layout->division > 0) {
    const int ticksPerQuarter = layout->division;
    changes.reserve(tempoChanges);
    for (std::span<const uint8_t> track : layout->tracks) {
      TrackWalker walker(track);
      while (walker.next(event)) {
        if (!isTempo(event)) continue;
        const std::optional<double> secondsPerQuarter = secondsPerQuarterOf(event);
        if (!secondsPerQuarter) return {};
        changes.push_back({event.tick, 0, *secondsPerQuarter / ticksPerQuarter});
      }
    }
  }
  const std::optional<TempoMap> tempo = TempoMap::build(layout->division, std::move(changes));
  if (!tempo) return {};

  MidiNoteList list;
  list.firstTempoBpm = tempo->firstTempoBpm;
  list.notes.reserve(noteOns);
  for (std::span<const uint8_t> track : layout->tracks)
    collectTrackNotes(track, *tempo, list.notes);
  for (const MidiFileNote& note : list.notes)
    if (!std::isfinite(note.time) || !std::isfinite(note.duration)) return {};
  return {std::move(list), {}};
}

std::optional<MidiNoteList> readMidiFile(std::span<const uint8_t> bytes) {
  return readMidiFileReporting(bytes).notes;
}

ImportResult importMidiFile(std::span<const uint8_t> bytes, int anchor, Mode mood,
                            const UserVoicings& userVoicings) {
  MidiFileReading reading = readMidiFileReporting(bytes);
  if (!reading.notes) {
    if (!reading.problem.empty()) return ImportResult{{}, reading.problem};
    return ImportResult{{}, std::string(kUnreadableMidiFileMessage)};
  }
  return importNotes(*reading.notes, anchor, mood, userVoicings);
}

}  // namespace zandiro
