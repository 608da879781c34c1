#include "audio/offline_render.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <stdexcept>
#include <string>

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

SampleBuffer renderProgressionAudio(const ExportInputs& inputs, int sampleRate) {
  if (sampleRate < kLowestSampleRate || sampleRate > kHighestSampleRate)
    throw std::invalid_argument("Unsupported sample rate " + std::to_string(sampleRate));
  SynthRenderer renderer(sampleRate, kRenderBlock, {.toneFilter = false, .masterVolume = false});

  std::vector<SynthEvent> events;
  std::uint32_t tag = 0;
  for (const RenderNote& note : renderNotes(inputs)) {
    ++tag;
    const auto on = std::llround(note.start * sampleRate);
    const auto off = std::llround((note.start + note.duration) * sampleRate);
    events.push_back(noteOnEvent(on, VoiceGroup::Chord, note.note, tag));
    events.push_back(noteOffEvent(off, VoiceGroup::Chord, note.note, tag));
  }
  std::stable_sort(events.begin(), events.end(),
                   [](const SynthEvent& a, const SynthEvent& b) { return a.sample < b.sample; });

  // The limiter's look-ahead delays the output: the first samples out are
  // rendered into scratch and dropped, so the range starts on the first
  // sample of the file.
  const auto length =
      static_cast<std::int64_t>(std::llround(renderLengthSeconds(inputs) * sampleRate));
  SampleBuffer buffer;
  buffer.sampleRate = sampleRate;
  buffer.channels.resize(2);
  for (auto& channel : buffer.channels) {
    channel.reserve(static_cast<size_t>(length));
    adviseHugePages(channel.data(), channel.capacity() * sizeof(float));
    channel.resize(static_cast<size_t>(length));
  }
  std::vector<float> dropped(static_cast<size_t>(renderer.latency()));
  std::vector<float> droppedRight(dropped.size());

  size_t nextEvent = 0;
  std::int64_t position = 0;
  const std::int64_t total = length + renderer.latency();
  while (position < total) {
    std::int64_t blockEnd = std::min(total, position + kRenderBlock);
    if (position < renderer.latency())
      blockEnd = std::min<std::int64_t>(blockEnd, renderer.latency());
    // Events are handed over a block at a time; should the queue fill up,
    // the block ends at the event that did not fit.
    while (nextEvent < events.size() && events[nextEvent].sample < blockEnd) {
      if (!renderer.post(events[nextEvent])) {
        blockEnd = std::max(position + 1, events[nextEvent].sample);
        break;
      }
      ++nextEvent;
    }
    const auto count = static_cast<int>(blockEnd - position);
    if (position < renderer.latency()) {
      renderer.process(dropped.data() + position, droppedRight.data() + position, count);
    } else {
      const auto at = static_cast<size_t>(position - renderer.latency());
      renderer.process(buffer.channels[0].data() + at, buffer.channels[1].data() + at, count);
    }
    position = blockEnd;
  }
  return buffer;
}

}  // namespace zandiro
