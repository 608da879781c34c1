#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "io/export_inputs.h"
#include "io/wav_encoder.h"

namespace zandiro {

// The release and reverb tail after the last beat of a render.
inline constexpr double kRenderTailSeconds = 1.5;

// One note of the offline render, in seconds from the start of the range.
struct RenderNote {
  int note = 60;
  double start = 0;
  double duration = 0;
};

// The notes of the range ([loopStart, loopEnd) with the brackets on, else the
// whole progression), shifted so that the range starts at 0. Arpeggio steps
// sit on each chord's own grid and are never cut at its end; a step plays
// when it starts inside the range. The pattern restarts at every chord with
// retrigger, and runs on across chords (steps outside the range counted) with
// free-run.
std::vector<RenderNote> renderNotes(const ExportInputs& inputs);

// The range in seconds (at least 0.1 beat) plus the tail.
double renderLengthSeconds(const ExportInputs& inputs);

// The frames of a render at `sampleRate`: the range and the tail.
std::int64_t renderFrameCount(const ExportInputs& inputs, int sampleRate);

// Takes the rendered stereo audio a block at a time, in order.
using RenderSink = std::function<void(const float* left, const float* right, int count)>;

// The range rendered offline, as renderProgressionAudio below, handed to
// `sink` block by block: memory stays that of one block, whatever the length.
void renderProgression(const ExportInputs& inputs, int sampleRate, const RenderSink& sink);

// The range rendered offline through its own chain (chord voice, reverb,
// limiter; no tone filter, master volume or metronome), stereo, at
// `sampleRate`. Runs faster than real time and shares nothing with the live
// engine.
SampleBuffer renderProgressionAudio(const ExportInputs& inputs, int sampleRate);

}  // namespace zandiro
