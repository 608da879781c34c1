// Live playback, the WAV render, the MIDI file and the audition all take
// their notes from one schedule; here they are heard side by side.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <tuple>
#include <vector>

#include "allocation_counter.h"
#include "audio/chord_audition.h"
#include "audio/offline_render.h"
#include "audio/playback_run.h"
#include "engine/note_schedule.h"
#include "io/media/midi_file_reader.h"
#include "io/midi_file_writer.h"
#include "playback_test_support.h"
#include "virtual_audio_output.h"

namespace zandiro {
namespace {

using testing::chordOf;
using testing::PlaybackRig;
using Notes = std::vector<int>;

constexpr int kBpm = 120;
constexpr double kSecondsPerBeat = 60.0 / kBpm;
// A sample and a half at 48 kHz, in beats: step times add up in seconds live
// and in the audition, and are worked out from beats in the exports.
constexpr double kSampleBeats = 1.5 / 48000 / kSecondsPerBeat;
constexpr double kTickBeats = 1.0 / kMidiTicksPerQuarter;
// How long a held block chord sounds is up to the next strike, not a share.
constexpr double kHeld = std::numeric_limits<double>::quiet_NaN();

// A note as one user sounds it, in beats from the start of the progression.
struct Heard {
  int note = 0;
  double startBeat = 0;
  double beats = kHeld;
};

std::vector<Heard> inTimeOrder(std::vector<Heard> heard) {
  std::sort(heard.begin(), heard.end(), [](const Heard& a, const Heard& b) {
    return std::tie(a.startBeat, a.note) < std::tie(b.startBeat, b.note);
  });
  return heard;
}

// Chord-voice notes posted to the virtual output; a played note's length is
// up to the release with its own tag, a held note (tag 0) has none.
std::vector<Heard> heardOn(const PlaybackRig& rig, double zeroSeconds) {
  auto beatOf = [&](std::int64_t sample) {
    return (static_cast<double>(sample) / rig.output.sampleRate() - zeroSeconds) / kSecondsPerBeat;
  };
  std::vector<Heard> heard;
  const std::vector<SynthEvent>& posted = rig.output.posted;
  for (size_t i = 0; i < posted.size(); ++i) {
    const SynthEvent& on = posted[i];
    if (on.kind != SynthEvent::Kind::NoteOn || on.voice != VoiceGroup::Chord) continue;
    Heard note{on.note, beatOf(on.sample)};
    if (on.tag != 0) {
      const auto off = std::find_if(posted.begin() + static_cast<long>(i), posted.end(),
                                    [&](const SynthEvent& e) {
                                      return e.kind == SynthEvent::Kind::NoteOff && e.tag == on.tag;
                                    });
      if (off != posted.end()) note.beats = beatOf(off->sample) - note.startBeat;
    }
    heard.push_back(note);
  }
  return inTimeOrder(heard);
}

PlaybackSettings settingsOf(const ArpSettings& arp) {
  PlaybackSettings settings;
  settings.bpm = kBpm;
  settings.arpMode = arp.mode;
  settings.arpRate = arp.rate;
  settings.arpTriplet = arp.triplet;
  settings.arpDotted = arp.dotted;
  settings.arpRetrigger = arp.retrigger;
  return settings;
}

double lengthOf(const Progression& progression) {
  double beats = 0;
  for (const Chord& chord : progression) beats += durationOf(chord);
  return beats;
}

std::vector<Heard> playedLive(const Progression& progression, const ArpSettings& arp) {
  PlaybackRig rig;
  rig.engine.setPlaybackSettings(settingsOf(arp));
  std::shared_ptr<PlaybackRun> run;
  startPlayback(rig.engine, rig.notifier, progression, kBpm, {}, {},
                [&](std::shared_ptr<PlaybackRun> started) { run = std::move(started); });
  rig.loop.runDue();
  EXPECT_TRUE(run);
  const double firstStep = run->startAudioTime() + 0.06;
  rig.run(lengthOf(progression) * kSecondsPerBeat + 0.5);
  EXPECT_TRUE(run && run->isStopped());
  return heardOn(rig, firstStep);
}

std::vector<Heard> auditioned(const Notes& notes, const ArpSettings& arp, double beats) {
  PlaybackRig rig;
  rig.engine.setPlaybackSettings(settingsOf(arp));
  rig.engine.ensureAudioStarted([] {});
  rig.loop.runDue();
  ChordAudition audition(rig.engine);
  const double firstStep = rig.engine.now();
  audition.auditionNotes(notes);
  rig.run(beats * kSecondsPerBeat + 0.2);
  std::vector<Heard> heard = heardOn(rig, firstStep);
  std::erase_if(heard, [&](const Heard& h) { return h.startBeat > beats - 0.01; });
  return heard;
}

ExportInputs exportOf(const Progression& progression, const ArpSettings& arp) {
  ExportInputs inputs;
  inputs.progression = progression;
  inputs.bpm = kBpm;
  inputs.arp = arp;
  inputs.loopBracketsEnabled = false;
  return inputs;
}

std::vector<Heard> rendered(const Progression& progression, const ArpSettings& arp) {
  std::vector<Heard> heard;
  for (const RenderNote& n : renderNotes(exportOf(progression, arp)))
    heard.push_back({n.note, n.start / kSecondsPerBeat, n.duration / kSecondsPerBeat});
  return inTimeOrder(heard);
}

std::vector<Heard> writtenToMidi(const Progression& progression, const ArpSettings& arp) {
  const std::vector<std::uint8_t> file = buildMidiFile(exportOf(progression, arp));
  const std::optional<MidiNoteList> read = readMidiFile(file);
  EXPECT_TRUE(read);
  if (!read) return {};
  const double secondsPerBeat = 60 / read->firstTempoBpm.value_or(120);
  std::vector<Heard> heard;
  for (const MidiFileNote& n : read->notes)
    heard.push_back({n.midi, n.time / secondsPerBeat, n.duration / secondsPerBeat});
  return inTimeOrder(heard);
}

ArpSettings arpOf(ArpMode mode, ArpRate rate, bool triplet = false, bool dotted = false,
                  bool retrigger = true) {
  return {mode, rate, triplet, dotted, retrigger};
}

// The differences the users must keep: how long a note sounds (a share of
// its step, a share of its chord, or held to the next strike), and under
// free-run the MIDI file's pattern, which starts again on every chord.
struct User {
  std::string name;
  double stepGate;
  double blockGate;  // kHeld: to the next strike
  double tolerance;  // beats
  bool restartsEveryChord;
};
const User kLive{"live playback", 0.9, kHeld, kSampleBeats, false};
const User kRender{"WAV render", 0.9, 0.98, 1e-9, false};
const User kMidi{"MIDI file", 0.82, 0.98, kTickBeats, true};
const User kAudition{"audition", 0.9, kHeld, kSampleBeats, false};

void expectHeardAsScheduled(const std::vector<Heard>& heard, const std::vector<Heard>& reference,
                            const User& user, const Progression& progression,
                            const ArpSettings& arp, const std::string& what) {
  const std::string context = what + ", " + user.name;
  ASSERT_EQ(heard.size(), reference.size()) << context;
  const double step = stepLengthBeats(arp.rate, arp.triplet, arp.dotted);
  for (size_t i = 0; i < heard.size(); ++i) {
    EXPECT_NEAR(heard[i].startBeat, reference[i].startBeat, user.tolerance) << context << " " << i;
    // The chord the note starts in, for a block chord's length.
    double chordStart = 0;
    double chordBeats = 0;
    for (const Chord& chord : progression) {
      chordBeats = durationOf(chord);
      if (heard[i].startBeat < chordStart + chordBeats - 0.01) break;
      chordStart += chordBeats;
    }
    const double expected =
        arp.mode == ArpMode::Off ? user.blockGate * chordBeats : user.stepGate * step;
    if (!std::isnan(expected)) {
      EXPECT_NEAR(heard[i].beats, expected, 2 * user.tolerance) << context << " " << i;
    }
    if (arp.retrigger || !user.restartsEveryChord) {
      EXPECT_EQ(heard[i].note, reference[i].note) << context << " " << i;
    }
  }
}

// Chord lengths that hold a whole number of steps, so that the running grid
// of playback and each chord's own grid of the exports coincide.
TEST(NoteTimingAgreement, PlaybackRenderMidiFileAndAuditionStrikeTheSameNotesAtTheSameBeats) {
  const Notes c{60, 64, 67};
  const Notes d7{62, 66, 69, 72};
  const Notes g{55, 59, 62};
  const Progression fourFourTwo{chordOf(c, 4), chordOf(d7, 4), chordOf(g, 2)};
  const Progression threes{chordOf(c, 3), chordOf(d7, 3)};
  struct Case {
    std::string what;
    ArpSettings arp;
    const Progression& progression;
  };
  const Case cases[] = {
      {"block chords", arpOf(ArpMode::Off, ArpRate::Eighth), fourFourTwo},
      {"Up in eighths", arpOf(ArpMode::Up, ArpRate::Eighth), fourFourTwo},
      {"Down in sixteenths", arpOf(ArpMode::Down, ArpRate::Sixteenth), fourFourTwo},
      {"UpDown in triplet eighths", arpOf(ArpMode::UpDown, ArpRate::Eighth, true), fourFourTwo},
      {"Stack in quarters", arpOf(ArpMode::Stack, ArpRate::Quarter), fourFourTwo},
      {"Up in halves", arpOf(ArpMode::Up, ArpRate::Half), fourFourTwo},
      {"Down in thirty-seconds", arpOf(ArpMode::Down, ArpRate::ThirtySecond), fourFourTwo},
      {"UpDown in dotted eighths", arpOf(ArpMode::UpDown, ArpRate::Eighth, false, true), threes},
      {"Up in quarters, free-run", arpOf(ArpMode::Up, ArpRate::Quarter, false, false, false),
       fourFourTwo},
      {"Stack in triplet quarters, free-run",
       arpOf(ArpMode::Stack, ArpRate::Quarter, true, false, false), fourFourTwo},
  };
  for (const Case& k : cases) {
    const std::vector<Heard> live = playedLive(k.progression, k.arp);
    ASSERT_FALSE(live.empty()) << k.what;
    expectHeardAsScheduled(live, live, kLive, k.progression, k.arp, k.what);
    expectHeardAsScheduled(rendered(k.progression, k.arp), live, kRender, k.progression, k.arp,
                           k.what);
    expectHeardAsScheduled(writtenToMidi(k.progression, k.arp), live, kMidi, k.progression, k.arp,
                           k.what);
    // The audition holds one chord: it agrees with the first chord's notes.
    const double firstChord = durationOf(k.progression.front());
    std::vector<Heard> firstChordLive = live;
    std::erase_if(firstChordLive, [&](const Heard& h) { return h.startBeat > firstChord - 0.01; });
    expectHeardAsScheduled(auditioned(*k.progression.front().customNotes, k.arp, firstChord),
                           firstChordLive, kAudition, k.progression, k.arp, k.what);
  }
}

// The scheduler walks and picks notes on the interface thread step by step;
// neither takes anything from the heap.
TEST(NoteTimingAgreement, WalkingAndSoundingStepsTakesNothingFromTheHeap) {
  const std::vector<ChordSpan> spans{{0, 4}, {4, 8}};
  const Notes c{67, 60, 64};
  const Notes d7{72, 62, 66, 69};
  const std::vector<Notes> chordNotes{c, d7};
  for (ArpMode mode : kArpModes) {
    ScheduleOptions options = kPlaybackSchedule;
    options.loop = true;
    NoteSchedule schedule(spans, {0, 8}, arpOf(mode, ArpRate::Sixteenth, true), options);
    testing::AllocationCounter counter;
    int struck = 0;
    for (int i = 0; i < 100; ++i) {
      if (i == 50) schedule.setArp(arpOf(mode, ArpRate::Eighth, false, true, false));
      const NoteStep step = *schedule.next();
      struck += static_cast<int>(
          stepSound(step, chordNotes[static_cast<size_t>(step.chord)], mode, options).notes.size());
    }
    EXPECT_EQ(counter.count(), 0) << arpModeName(mode);
    EXPECT_GT(struck, 0) << arpModeName(mode);
  }
}

}  // namespace
}  // namespace zandiro
