#include "audio/playback_scheduler.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "audio/synth_patch.h"
#include "model/pitch.h"

namespace zandiro {

namespace {

constexpr int kAccentClickNote = 96;   // C7
constexpr int kClickNote = 84;         // C6
constexpr double kClickBeats = 0.125;  // a 32nd note

// The live settings in one word, so that they cross to the audio side whole.
std::uint32_t packLive(const LivePlaybackSettings& live) {
  return static_cast<std::uint32_t>(live.arp.mode) |
         static_cast<std::uint32_t>(live.arp.rate) << 4 |
         static_cast<std::uint32_t>(live.arp.triplet) << 8 |
         static_cast<std::uint32_t>(live.arp.dotted) << 9 |
         static_cast<std::uint32_t>(live.arp.retrigger) << 10 |
         static_cast<std::uint32_t>(live.metronome) << 11;
}

LivePlaybackSettings unpackLive(std::uint32_t word) {
  LivePlaybackSettings live;
  live.arp.mode = static_cast<ArpMode>(word & 0xf);
  live.arp.rate = static_cast<ArpRate>(word >> 4 & 0xf);
  live.arp.triplet = (word >> 8 & 1) != 0;
  live.arp.dotted = (word >> 9 & 1) != 0;
  live.arp.retrigger = (word >> 10 & 1) != 0;
  live.metronome = (word >> 11 & 1) != 0;
  return live;
}

}  // namespace

PlaybackScheduler::PlaybackScheduler() : liveWord(packLive({})) {}

PlaybackScheduler::~PlaybackScheduler() = default;

bool PlaybackScheduler::start(std::unique_ptr<const PlaybackScript> script) {
  return handOver(Command::Kind::Start, std::move(script));
}

bool PlaybackScheduler::handOver(Command::Kind kind, std::unique_ptr<const PlaybackScript> script) {
  std::scoped_lock hold(interfaceSide);
  const PlaybackScript* handedOver = script.get();
  const auto scope = commands.write(1);
  if (scope.blockSize1 + scope.blockSize2 == 0) return false;
  published.push_back(std::move(script));
  scope.forEach([&](int index) {
    commandSlots[static_cast<size_t>(index)] = {kind, handedOver, 0, 0};
  });
  return true;
}

bool PlaybackScheduler::stop(RunToken run, double atSeconds) {
  std::scoped_lock hold(interfaceSide);
  const auto scope = commands.write(1);
  scope.forEach([&](int index) {
    commandSlots[static_cast<size_t>(index)] = {Command::Kind::Stop, nullptr, run, atSeconds};
  });
  return scope.blockSize1 + scope.blockSize2 > 0;
}

bool PlaybackScheduler::setHostScript(std::unique_ptr<const PlaybackScript> script) {
  return handOver(Command::Kind::HostScript, std::move(script));
}

void PlaybackScheduler::setLiveSettings(const LivePlaybackSettings& settings) {
  liveWord.store(packLive(settings), std::memory_order_release);
}

LivePlaybackSettings PlaybackScheduler::live() const {
  return unpackLive(liveWord.load(std::memory_order_acquire));
}

void PlaybackScheduler::freeRetiredScripts() {
  const auto scope = retired.read(retired.getNumReady());
  scope.forEach([&](int index) {
    const PlaybackScript* done = retiredSlots[static_cast<size_t>(index)];
    std::erase_if(published, [&](const auto& script) { return script.get() == done; });
  });
}

void PlaybackScheduler::produceUntil(std::int64_t horizonSample, double sampleRate,
                                     SynthEventSink& sink) {
  rate = sampleRate;
  applyCommands(sink);
  const double horizon = static_cast<double>(horizonSample) / rate;
  if (levelRestoreTime && *levelRestoreTime < horizon) {
    sink.schedule(levelEvent(SynthEvent::Kind::SetChordLevel, sampleAt(*levelRestoreTime),
                             kChordVoiceLevelDb));
    levelRestoreTime.reset();
  }
  // Beats and steps in time order, a beat first when both fall together.
  while (current) {
    const double beatTime =
        origin + (beatOffsetSeconds + static_cast<double>(beatCount) * secondsOf(1));
    const double stepTime = origin + nextStepRunTime;
    const double next = std::min(beatTime, stepTime);
    if (!(next < horizon)) break;
    if (beatTime <= stepTime) {
      beat(beatTime, sink);
    } else if (endPlaced) {
      report(PlaybackReport::Kind::End, stepTime);
      letGo(stepTime, sink);
    } else {
      step(stepTime, sink);
    }
  }
}

void PlaybackScheduler::applyCommands(SynthEventSink& sink) {
  const auto scope = commands.read(commands.getNumReady());
  scope.forEach([&](int index) {
    const Command& command = commandSlots[static_cast<size_t>(index)];
    if (command.kind == Command::Kind::Start) {
      begin(command.script, sink);
    } else if (command.kind == Command::Kind::HostScript) {
      if (hostScript && hostScript != current) retire(hostScript);
      hostScript = command.script;
      hostScriptChanged = true;
    } else if (current && current->token == command.token)
      letGo(command.atSeconds, sink);
  });
}

void PlaybackScheduler::begin(const PlaybackScript* script, SynthEventSink& sink) {
  if (current) release(current);
  current = script;
  following = false;
  letGoOfSound(sampleAt(script->startSeconds), sink);
  schedule.emplace(script->spans, script->range, live().arp, script->options);
  heldChord.reset();
  pendingStep.reset();
  bpm = script->bpm;
  origin = script->startSeconds;
  nextStepRunTime = kRunStartOffsetSeconds;
  beatOffsetSeconds = kRunStartOffsetSeconds;
  beatBase = 0;
  beatCount = 0;
  endPlaced = false;
}

void PlaybackScheduler::letGoOfSound(std::int64_t at, SynthEventSink& sink) {
  // Whatever sounded before is let go, and a fade still under way is undone.
  sink.schedule(releaseAllEvent(at, VoiceGroup::Chord));
  sink.schedule(releaseAllEvent(at, VoiceGroup::Click));
  sink.schedule(levelEvent(SynthEvent::Kind::SetChordLevel, at, kChordVoiceLevelDb));
  levelRestoreTime.reset();
}

void PlaybackScheduler::followHost(const HostTransport& host, std::int64_t blockStart,
                                   int blockSamples, double sampleRate, SynthEventSink& sink) {
  rate = sampleRate;
  applyCommands(sink);
  const double audioTime = static_cast<double>(blockStart) / rate;
  if (!host.playing || !(host.bpm > 0)) {
    if (following && current) {
      report(PlaybackReport::Kind::End, audioTime);
      letGo(audioTime, sink);
    }
    following = false;
    hostScriptChanged = false;
    return;
  }
  if (hostScript) {
    const bool jumped = std::abs(host.ppq - expectedHostPpq) > kHostJumpBeats;
    // Play pressed while the host rolls is overruled at once.
    const bool ownRun = current != nullptr && current != hostScript;
    if (!following || ownRun || hostScriptChanged || jumped)
      beginAtHost(host.ppq, host.bpm, audioTime, sink);
    else if (host.bpm != bpm)
      keepPlaceAtNewTempo(audioTime, host.bpm);
    hostScriptChanged = false;
  }
  expectedHostPpq = host.ppq + static_cast<double>(blockSamples) / rate * host.bpm / 60;
}

void PlaybackScheduler::beginAtHost(double ppq, double hostBpm, double audioTime,
                                    SynthEventSink& sink) {
  // A run started by Play gives way to the host, and says so.
  if (current && current != hostScript) report(PlaybackReport::Kind::End, audioTime);
  if (current) release(current);
  current = hostScript;
  following = true;
  letGoOfSound(sampleAt(audioTime), sink);
  schedule.emplace(current->spans, current->range, live().arp, current->options);
  heldChord.reset();
  pendingStep.reset();
  endPlaced = false;
  bpm = hostBpm;
  origin = audioTime;

  const BeatRange range = current->range;
  const double length = range.end - range.start;
  double place = length > 0 ? std::fmod(ppq, length) : 0;
  if (place < 0) place += length;
  if (place > length - kBeatTolerance) place = 0;
  const double beat = range.start + place;
  // The first beat is the host's next whole beat, or this one when the block starts on it.
  const double nextWholeBeat = std::ceil(ppq - kBeatTolerance);
  beatOffsetSeconds = std::max(0.0, nextWholeBeat - ppq) * 60 / bpm;
  beatBase = place + std::max(0.0, nextWholeBeat - ppq);
  beatCount = 0;

  // The walk up to the host's place; the step under it sounds at once.
  nextStepRunTime = 0;
  while (std::optional<NoteStep> next = schedule->next()) {
    const double end = next->startBeat + next->beats;
    if (end <= beat + kBeatTolerance) continue;
    if (next->startBeat < beat - kBeatTolerance) {
      next->beatsIntoChord += beat - next->startBeat;
      next->soundBeats = std::max(0.0, next->soundBeats - (beat - next->startBeat));
      next->beats = end - beat;
      next->startBeat = beat;
    } else {
      nextStepRunTime = (next->startBeat - beat) * 60 / bpm;
    }
    // Whatever chord the host lands in is heard from its first step on.
    next->chordChanged = true;
    next->strikesBlock = true;
    pendingStep = next;
    break;
  }
  if (!pendingStep) {  // nothing to play: wait for another script
    release(current);
    current = nullptr;
    schedule.reset();
  }
}

void PlaybackScheduler::keepPlaceAtNewTempo(double audioTime, double hostBpm) {
  // The next step and the next beat keep their places in beats.
  const double scale = bpm / hostBpm;
  const double stepLeft = origin + nextStepRunTime - audioTime;
  const double beatLeft =
      origin + beatOffsetSeconds + static_cast<double>(beatCount) * secondsOf(1) - audioTime;
  beatBase += static_cast<double>(beatCount);
  beatCount = 0;
  origin = audioTime;
  nextStepRunTime = stepLeft * scale;
  beatOffsetSeconds = beatLeft * scale;
  bpm = hostBpm;
}

void PlaybackScheduler::letGo(double audioTime, SynthEventSink& sink) {
  // Release tails can ring for up to 2 s; the fade cuts them.
  const std::int64_t at = sampleAt(audioTime);
  sink.schedule(releaseAllEvent(at, VoiceGroup::Chord));
  sink.schedule(
      levelEvent(SynthEvent::Kind::RampChordLevel, at, kSilencedLevelDb, kStopFadeSeconds));
  levelRestoreTime = audioTime + kLevelRestoreDelaySeconds;
  release(current);
  current = nullptr;
  schedule.reset();
  heldChord.reset();
}

void PlaybackScheduler::step(double audioTime, SynthEventSink& sink) {
  const ArpSettings arp = live().arp;
  if (arp != schedule->arp()) {
    sink.schedule(releaseAllEvent(sampleAt(audioTime), VoiceGroup::Chord));
    heldChord.reset();
    schedule->setArp(arp);
  }

  const std::optional<NoteStep> next =
      pendingStep ? std::exchange(pendingStep, std::nullopt) : schedule->next();
  if (!next) {  // no chords at all
    report(PlaybackReport::Kind::End, audioTime);
    letGo(audioTime, sink);
    return;
  }
  const NoteStep& at = *next;
  if (at.chordChanged) report(PlaybackReport::Kind::ChordChange, audioTime, at.chord);
  report(PlaybackReport::Kind::Step, audioTime, at.chord, at.beatsIntoChord);

  const double stepSeconds = secondsOf(at.beats);
  sound(audioTime, at, sink);
  // Step times add up in seconds rather than being worked out from beats.
  nextStepRunTime += stepSeconds;
  if (at.reachedEnd && !current->loop) endPlaced = true;
}

void PlaybackScheduler::sound(double audioTime, const NoteStep& step, SynthEventSink& sink) {
  const std::vector<int>& chordNotes = current->chordNotes[static_cast<size_t>(step.chord)];
  const StepSound sound = stepSound(step, chordNotes, schedule->arp().mode, current->options);
  if (sound.held) {
    // Block chords are held from one strike to the next; a rest is silence.
    if (heldChord)
      notes(SynthEvent::Kind::NoteOff, current->chordNotes[static_cast<size_t>(*heldChord)],
            audioTime, sink);
    heldChord.reset();
    if (!sound.notes.empty()) {
      notes(SynthEvent::Kind::NoteOn, sound.notes, audioTime, sink);
      heldChord = step.chord;
    }
  } else {
    // A gated block chord sounds for its share of the rest of its chord, as
    // the MIDI file writes it, while the steps go on marking the display.
    const double sounding =
        secondsOf(schedule->arp().mode == ArpMode::Off ? restOfChord(step) : step.soundBeats);
    // Each note is paired with its own release, so it cannot cut short the
    // same note started elsewhere.
    for (int note : sound.notes)
      taggedNote(VoiceGroup::Chord, note, audioTime, audioTime + sound.gate * sounding, sink);
  }
}

double PlaybackScheduler::restOfChord(const NoteStep& step) const {
  const ChordSpan& span = current->spans[static_cast<size_t>(step.chord)];
  return std::min(span.end, current->range.end) - step.startBeat;
}

void PlaybackScheduler::notes(SynthEvent::Kind kind, std::span<const int> chordNotes,
                              double audioTime, SynthEventSink& sink) {
  for (int note : chordNotes) {
    SynthEvent event = noteOnEvent(sampleAt(audioTime), VoiceGroup::Chord, note);
    event.kind = kind;
    sink.schedule(event);
  }
}

void PlaybackScheduler::taggedNote(VoiceGroup voice, int note, double from, double to,
                                   SynthEventSink& sink) {
  if (++lastTag < kFirstScheduledTag) lastTag = kFirstScheduledTag;
  sink.schedule(noteOnEvent(sampleAt(from), voice, note, lastTag));
  sink.schedule(noteOffEvent(sampleAt(to), voice, note, lastTag));
}

void PlaybackScheduler::beat(double audioTime, SynthEventSink& sink) {
  const BeatRange range = current->range;
  double position = range.start + beatBase + static_cast<double>(beatCount);
  const double rangeLength = range.end - range.start;
  if (current->loop && rangeLength > 0)
    position = range.start + std::fmod(beatBase + static_cast<double>(beatCount), rangeLength);
  ++beatCount;
  report(PlaybackReport::Kind::Beat, audioTime, 0, position);
  if (live().metronome) {
    // Accents fall on every fourth beat of the progression, not of the loop.
    const bool accent = roundHalfUp(position) % 4 == 0;
    taggedNote(VoiceGroup::Click, accent ? kAccentClickNote : kClickNote, audioTime,
               audioTime + secondsOf(kClickBeats), sink);
  }
}

void PlaybackScheduler::report(PlaybackReport::Kind kind, double audioTime, int chord,
                               double beats) {
  // The display can miss a step; the end of a run must get through.
  const bool display = kind != PlaybackReport::Kind::End;
  if (display && reports.getFreeSpace() < kEndReserve) {
    dropped.fetch_add(1, std::memory_order_relaxed);
    return;
  }
  const auto scope = reports.write(1);
  if (scope.blockSize1 + scope.blockSize2 == 0) dropped.fetch_add(1, std::memory_order_relaxed);
  scope.forEach([&](int index) {
    reportSlots[static_cast<size_t>(index)] = {kind, current->token, audioTime, chord, beats};
  });
}

void PlaybackScheduler::release(const PlaybackScript* script) {
  if (script != hostScript) retire(script);
}

void PlaybackScheduler::retire(const PlaybackScript* script) {
  // When this FIFO is full the script simply lives on until the scheduler goes.
  const auto scope = retired.write(1);
  scope.forEach([&](int index) { retiredSlots[static_cast<size_t>(index)] = script; });
}

}  // namespace zandiro
