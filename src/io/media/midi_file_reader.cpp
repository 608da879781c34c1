#include "io/media/midi_file_reader.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <vector>

namespace zandiro {

namespace {

// Seconds at a tick, piecewise linear between tempo changes.
class TempoMap {
 public:
  // Ticks per quarter note (metrical time) or SMPTE frames; none when unusable.
  static std::optional<TempoMap> fromFile(const juce::MidiFile& file) {
    const int timeFormat = file.getTimeFormat();
    TempoMap map;
    if (timeFormat > 0) {
      map.ticksPerQuarter = timeFormat & 0x7fff;
    } else if (timeFormat < 0) {
      const int framesPerSecond = -(timeFormat >> 8);
      const int ticksPerFrame = timeFormat & 0xff;
      if (framesPerSecond <= 0 || ticksPerFrame <= 0) return std::nullopt;
      map.segments.push_back({0, 0, 1.0 / (framesPerSecond * ticksPerFrame)});
      return map;
    }
    if (map.ticksPerQuarter <= 0) return std::nullopt;

    std::vector<std::pair<double, double>> changes;  // tick, seconds per quarter
    for (int t = 0; t < file.getNumTracks(); ++t) {
      const juce::MidiMessageSequence& track = *file.getTrack(t);
      for (const juce::MidiMessageSequence::MidiEventHolder* event : track) {
        const juce::MidiMessage& message = event->message;
        if (!message.isTempoMetaEvent()) continue;
        // A tempo needs its three data bytes; anything else is a broken file.
        if (message.getMetaEventLength() != 3) return std::nullopt;
        const double secondsPerQuarter = message.getTempoSecondsPerQuarterNote();
        if (!(secondsPerQuarter > 0)) return std::nullopt;
        changes.emplace_back(message.getTimeStamp(), secondsPerQuarter);
      }
    }
    std::stable_sort(changes.begin(), changes.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    if (!changes.empty()) map.firstTempoBpm = 60.0 / changes.front().second;

    double secondsPerTick = 0.5 / map.ticksPerQuarter;  // 120 BPM until told otherwise
    map.segments.push_back({0, 0, secondsPerTick});
    for (const auto& [tick, secondsPerQuarter] : changes) {
      const Segment& last = map.segments.back();
      const double seconds = last.seconds + (tick - last.tick) * last.secondsPerTick;
      map.segments.push_back({tick, seconds, secondsPerQuarter / map.ticksPerQuarter});
    }
    return map;
  }

  double secondsAt(double tick) const {
    // The last segment starting at or before the tick.
    auto after = std::upper_bound(segments.begin(), segments.end(), tick,
                                  [](double t, const Segment& s) { return t < s.tick; });
    const Segment& segment = after == segments.begin() ? segments.front() : *(after - 1);
    return segment.seconds + (tick - segment.tick) * segment.secondsPerTick;
  }

  std::optional<double> firstTempoBpm;

 private:
  struct Segment {
    double tick;
    double seconds;
    double secondsPerTick;
  };
  int ticksPerQuarter = 0;
  std::vector<Segment> segments;
};

// Pairs each note-on of a track with the first note-off of the same note and
// channel after it. Returns false when the file holds too many notes.
bool collectTrackNotes(const juce::MidiMessageSequence& track, const TempoMap& tempo,
                       std::vector<MidiFileNote>& notes) {
  // Pending note-on times by channel and note; overlapping repeats of one note
  // all end at the same note-off.
  std::array<std::vector<double>, 16 * 128> pending;
  for (const juce::MidiMessageSequence::MidiEventHolder* event : track) {
    const juce::MidiMessage& message = event->message;
    if (!message.isNoteOnOrOff()) continue;
    const int channel = message.getChannel();
    const int note = message.getNoteNumber();
    if (channel < 1 || channel > 16 || note < 0 || note > 127) continue;
    auto& starts = pending[static_cast<size_t>((channel - 1) * 128 + note)];
    const double seconds = tempo.secondsAt(message.getTimeStamp());
    if (message.isNoteOn()) {
      starts.push_back(seconds);
      continue;
    }
    for (double start : starts) {
      if (notes.size() >= kMaxMidiFileNotes) return false;
      notes.push_back({start, seconds - start, note, channel});
    }
    starts.clear();
  }
  return true;
}

// The header chunk holds exactly six bytes of fields. The reader takes them
// whatever length the chunk declares, so a wrong length is refused here.
bool headerLengthIsSix(std::span<const uint8_t> bytes) {
  if (bytes.size() < 8 || std::memcmp(bytes.data(), "MThd", 4) != 0) return true;
  return bytes[4] == 0 && bytes[5] == 0 && bytes[6] == 0 && bytes[7] == 6;
}

}  // namespace

std::optional<MidiNoteList> readMidiFile(std::span<const uint8_t> bytes) {
  if (bytes.empty() || bytes.size() > kMaxMidiFileBytes) return std::nullopt;
  if (!headerLengthIsSix(bytes)) return std::nullopt;
  juce::MemoryInputStream stream(bytes.data(), bytes.size(), false);
  juce::MidiFile file;
  int format = -1;
  if (!file.readFrom(stream, /*createMatchingNoteOffs=*/false, &format)) return std::nullopt;
  if (format != 0 && format != 1) return std::nullopt;
  std::optional<TempoMap> tempo = TempoMap::fromFile(file);
  if (!tempo) return std::nullopt;

  MidiNoteList list;
  list.firstTempoBpm = tempo->firstTempoBpm;
  for (int t = 0; t < file.getNumTracks(); ++t)
    if (!collectTrackNotes(*file.getTrack(t), *tempo, list.notes)) return std::nullopt;
  for (const MidiFileNote& note : list.notes)
    if (!std::isfinite(note.time) || !std::isfinite(note.duration)) return std::nullopt;
  return list;
}

ImportResult importMidiFile(std::span<const uint8_t> bytes, int anchor, Mode mood,
                            const UserVoicings& userVoicings) {
  std::optional<MidiNoteList> notes = readMidiFile(bytes);
  if (!notes) return ImportResult{{}, std::string(kUnreadableMidiFileMessage)};
  return importNotes(*notes, anchor, mood, userVoicings);
}

}  // namespace zandiro
