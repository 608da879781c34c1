/*
 * Drives a plugin's sound from the host's calls. `prepare` builds or replaces the synthesizer
 * under `startLock` and publishes it through the atomic `renderer`, which the audio thread reads
 * without locking. `start` answers at once with the current rate, or parks its callback until
 * `prepare` supplies one. `process` splits each host block into pieces of at most `maxBlock`
 * samples. For each piece it has the scheduler follow the host transport, routes events through
 * `midiNotes` to the synthesizer and to the MIDI output, then renders audio, folding to mono when
 * both channels share one buffer.
 */
#include "audio/plugin_audio_output.h"

#include <algorithm>
#include <cmath>

namespace zandiro {

bool PluginAudioOutput::prepare(double sampleRate, int maxBlockSize) {
  std::function<void(AudioOutputStart)> done;
  bool tookOver = false;
  {
    std::scoped_lock hold(startLock);
    SynthRenderer* playing = renderer.load(std::memory_order_acquire);
    const int block = std::max(1, maxBlockSize);
    // A new renderer is built when there is none, when the rate changed, or when the block grew;
    // `maxBlock` only grows, so a smaller block after a larger one keeps the current renderer.
    if (playing == nullptr || playing->sampleRate() != sampleRate || block > maxBlock) {
      maxBlock = std::max(block, maxBlock);
      auto fresh = std::make_unique<SynthRenderer>(sampleRate, maxBlock);
      // Everything scheduled is placed in seconds on this clock: it must not
      // go back to 0 when the host changes its rate.
      if (playing != nullptr) {
        // Example: position 96000 at 48000 Hz is 2 s, so a new renderer at 44100 Hz starts at
        // sample 88200.
        const double seconds = static_cast<double>(playing->position()) / playing->sampleRate();
        fresh->startAt(std::llround(seconds * sampleRate));
        tookOver = true;
      }
      renderers.push_back(std::move(fresh));
      // Sized here to take the right channel of a one-channel bus, so `process` never has to
      // allocate it.
      spareChannel.assign(static_cast<size_t>(maxBlock), 0.0f);
      // The release store comes after the renderer is fully built and owned by `renderers`,
      // pairing with the acquire loads in the other methods.
      renderer.store(renderers.back().get(), std::memory_order_release);
    }
    // The waiting callback is only called once the lock is released, so it may call back into this
    // object without deadlocking.
    done = std::exchange(waitingStart, nullptr);
  }
  if (done) done({true, sampleRate, {}});
  return tookOver;
}

void PluginAudioOutput::start(std::function<void(AudioOutputStart)> done) {
  std::unique_lock hold(startLock);
  SynthRenderer* playing = renderer.load(std::memory_order_acquire);
  if (playing == nullptr) {  // the host has not said its rate yet
    waitingStart = std::move(done);
    return;
  }
  const double rate = playing->sampleRate();
  hold.unlock();
  done({true, rate, {}});
}

void PluginAudioOutput::forgetWaitingStart() {
  std::scoped_lock hold(startLock);
  waitingStart = nullptr;
}

double PluginAudioOutput::clockSeconds() const {
  const SynthRenderer* playing = renderer.load(std::memory_order_acquire);
  if (playing == nullptr) return 0;
  return static_cast<double>(playing->position()) / playing->sampleRate();
}

bool PluginAudioOutput::post(const SynthEvent& event) {
  SynthRenderer* playing = renderer.load(std::memory_order_acquire);
  return playing != nullptr && playing->post(event);
}

void PluginAudioOutput::process(const Block& block, juce::MidiBuffer& midiOut) {
  SynthRenderer* playing = renderer.load(std::memory_order_acquire);
  if (playing == nullptr) {
    std::fill(block.left, block.left + block.samples, 0.0f);
    if (block.right != block.left) std::fill(block.right, block.right + block.samples, 0.0f);
    return;
  }
  const double rate = playing->sampleRate();
  midiNotes.setSynthesizer(playing);
  // A host may hand over more than it announced: served in pieces, each with
  // the host's position moved on to it.
  for (int done = 0; done < block.samples; done += maxBlock) {
    const int count = std::min(maxBlock, block.samples - done);
    HostTransport host = block.host;
    // Example: at 48000 Hz and 120 bpm, a piece starting 512 samples in moves `ppq` on by 512 /
    // 48000 * 120 / 60 ≈ 0.0213.
    host.ppq += static_cast<double>(done) / rate * host.bpm / 60;
    playing->collectPosted();
    const std::int64_t start = playing->position();
    playbackScheduler.followHost(host, start, count, rate, midiNotes);
    playbackScheduler.produceUntil(start + count, rate, midiNotes);
    midiNotes.emit(start, count, block.midiChannel, midiOut, done);
    float* right = block.right != block.left ? block.right + done : spareChannel.data();
    playing->render(block.left + done, right, count);
    // With one buffer, the right side was rendered into `spareChannel`, and the two sides are
    // averaged into `left`.
    if (block.right == block.left)
      for (int i = 0; i < count; ++i)
        block.left[done + i] = 0.5f * (block.left[done + i] + right[i]);
  }
  // Rendering still ran with sound off, so the clock and the MIDI keep moving; only the audio is
  // cleared.
  if (!block.sound) {
    std::fill(block.left, block.left + block.samples, 0.0f);
    if (block.right != block.left) std::fill(block.right, block.right + block.samples, 0.0f);
  }
}

}  // namespace zandiro
