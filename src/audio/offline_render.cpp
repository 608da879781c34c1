#include "audio/offline_render.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <queue>
#include <stdexcept>
#include <string>
#include <utility>

#include "audio/synth_renderer.h"
#include "engine/note_schedule.h"

#ifdef __linux__
#include <sys/mman.h>
#endif

namespace zandiro {

namespace {

constexpr double kMinimumRangeBeats = 0.1;
constexpr int kRenderBlock = 1024;
// The reverb hides its processing delay in a pre-delay of at least a few
// hundred samples, which needs a rate like a sound device's.
constexpr int kLowestSampleRate = 22050;
constexpr int kHighestSampleRate = 192000;

BeatRange rangeOf(const ExportInputs& inputs) {
  if (inputs.loopBracketsEnabled)
    return {static_cast<double>(inputs.loopStart), static_cast<double>(inputs.loopEnd)};
  double total = 0;
  for (const Chord& chord : inputs.progression) total += durationOf(chord);
  return {0, total};
}

// A render of a few minutes fills tens of megabytes; in 4 KiB pages the
// kernel's page faults cost as much as a good part of the synthesis.
void adviseHugePages(void* memory, size_t bytes) {
#ifdef __linux__
  constexpr uintptr_t kHugePage = 2 << 20;
  const auto begin = (reinterpret_cast<uintptr_t>(memory) + kHugePage - 1) & ~(kHugePage - 1);
  const auto end = (reinterpret_cast<uintptr_t>(memory) + bytes) & ~(kHugePage - 1);
  if (end > begin) madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE);
#endif
}

}  // namespace

std::vector<RenderNote> renderNotes(const ExportInputs& inputs) {
  const BeatRange range = rangeOf(inputs);
  const double secondsPerBeat = 60.0 / inputs.bpm;
  std::vector<std::vector<int>> chordNotes;
  chordNotes.reserve(inputs.progression.size());
  for (const Chord& chord : inputs.progression)
    chordNotes.push_back(notesOf(chord, inputs.userVoicings));
  const std::vector<TimedNote> scheduled = scheduleNotes(chordSpans(inputs.progression), chordNotes,
                                                         inputs.arp, range, kWavRenderSchedule);
  std::vector<RenderNote> rendered;
  rendered.reserve(scheduled.size());
  for (const TimedNote& n : scheduled)
    rendered.push_back(
        {n.note, (n.startBeat - range.start) * secondsPerBeat, n.beats * secondsPerBeat});
  return rendered;
}

double renderLengthSeconds(const ExportInputs& inputs) {
  const BeatRange range = rangeOf(inputs);
  return std::max(kMinimumRangeBeats, range.end - range.start) * 60.0 / inputs.bpm +
         kRenderTailSeconds;
}

std::int64_t renderFrameCount(const ExportInputs& inputs, int sampleRate) {
  return std::llround(renderLengthSeconds(inputs) * sampleRate);
}

namespace {

// The note events of the render in the order the renderer takes them, made
// as the render reaches them: note-ons in order of start, each note-off kept
// waiting until its sample comes up. Memory is that of the notes, not of a
// list of every event.
class RenderEvents {
 public:
  RenderEvents(std::vector<RenderNote> notes, int sampleRate)
      : notes(std::move(notes)), rate(sampleRate) {
    std::stable_sort(this->notes.begin(), this->notes.end(),
                     [](const RenderNote& a, const RenderNote& b) { return a.start < b.start; });
  }

  // The next event, or none when every note has ended.
  const SynthEvent* peek() {
    if (!current) current = make();
    return current ? &*current : nullptr;
  }
  void pop() { current.reset(); }

 private:
  std::optional<SynthEvent> make() {
    const bool onsLeft = nextNote < notes.size();
    const std::int64_t nextOn = onsLeft ? sampleOf(notes[nextNote].start) : 0;
    // A release on the same sample as a start goes first: its note began earlier.
    if (!pendingOffs.empty() && (!onsLeft || pendingOffs.top().sample <= nextOn)) {
      const Off off = pendingOffs.top();
      pendingOffs.pop();
      return noteOffEvent(off.sample, VoiceGroup::Chord, off.note, off.tag);
    }
    if (!onsLeft) return std::nullopt;
    const RenderNote& note = notes[nextNote++];
    const auto tag = static_cast<std::uint32_t>(nextNote);
    pendingOffs.push({sampleOf(note.start + note.duration), tag, note.note});
    return noteOnEvent(nextOn, VoiceGroup::Chord, note.note, tag);
  }

  std::int64_t sampleOf(double seconds) const { return std::llround(seconds * rate); }

  struct Off {
    std::int64_t sample;
    std::uint32_t tag;
    int note;
    // The heap's top is the earliest, and of one sample the earliest started.
    bool operator<(const Off& other) const {
      return sample != other.sample ? sample > other.sample : tag > other.tag;
    }
  };

  std::vector<RenderNote> notes;
  int rate;
  size_t nextNote = 0;
  std::priority_queue<Off> pendingOffs;
  std::optional<SynthEvent> current;
};

}  // namespace

void renderProgression(const ExportInputs& inputs, int sampleRate, const RenderSink& sink) {
  if (sampleRate < kLowestSampleRate || sampleRate > kHighestSampleRate)
    throw std::invalid_argument("Unsupported sample rate " + std::to_string(sampleRate));
  SynthRenderer renderer(sampleRate, kRenderBlock, {.toneFilter = false, .masterVolume = false});
  RenderEvents events(renderNotes(inputs), sampleRate);

  // The limiter's look-ahead delays the output: the first samples out are
  // rendered into scratch and dropped, so the range starts on the first
  // sample handed on.
  const std::int64_t length = renderFrameCount(inputs, sampleRate);
  const std::int64_t latency = renderer.latency();
  std::vector<float> left(kRenderBlock);
  std::vector<float> right(kRenderBlock);

  std::int64_t position = 0;
  const std::int64_t total = length + latency;
  while (position < total) {
    std::int64_t blockEnd = std::min(total, position + kRenderBlock);
    if (position < latency) blockEnd = std::min(blockEnd, latency);
    // Events are handed over a block at a time; should the queue fill up,
    // the block ends at the event that did not fit.
    while (const SynthEvent* event = events.peek()) {
      if (event->sample >= blockEnd) break;
      if (!renderer.post(*event)) {
        blockEnd = std::max(position + 1, event->sample);
        break;
      }
      events.pop();
    }
    const auto count = static_cast<int>(blockEnd - position);
    renderer.process(left.data(), right.data(), count);
    if (position >= latency) sink(left.data(), right.data(), count);
    position = blockEnd;
  }
}

SampleBuffer renderProgressionAudio(const ExportInputs& inputs, int sampleRate) {
  const auto length =
      static_cast<size_t>(std::max<std::int64_t>(0, renderFrameCount(inputs, sampleRate)));
  SampleBuffer buffer;
  buffer.sampleRate = sampleRate;
  buffer.channels.resize(2);
  for (auto& channel : buffer.channels) {
    channel.reserve(length);
    adviseHugePages(channel.data(), channel.capacity() * sizeof(float));
  }
  renderProgression(inputs, sampleRate, [&](const float* left, const float* right, int count) {
    buffer.channels[0].insert(buffer.channels[0].end(), left, left + count);
    buffer.channels[1].insert(buffer.channels[1].end(), right, right + count);
  });
  return buffer;
}

}  // namespace zandiro
