// A plugin instance's output driven the way a host drives it: blocks of any
// size, a play head that rolls, stops, jumps and changes tempo.

#include "audio/plugin_audio_output.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <set>
#include <tuple>
#include <vector>

#include "allocation_counter.h"
#include "audio/host_script.h"
#include "playback_test_support.h"

namespace zandiro {
namespace {

constexpr double kRate = 48000;

// Four chords of four beats: C, Am, F, G, each a plain triad.
const std::vector<std::vector<int>> kChords{{60, 64, 67}, {57, 60, 64}, {53, 57, 60}, {55, 59, 62}};

std::unique_ptr<PlaybackScript> hostScript(double rangeEnd = 16) {
  auto script = std::make_unique<PlaybackScript>();
  for (size_t i = 0; i < kChords.size(); ++i) {
    script->chordNotes.push_back(kChords[i]);
    script->spans.push_back({4.0 * static_cast<double>(i), 4.0 * static_cast<double>(i + 1)});
  }
  script->loop = true;
  script->range = {0, rangeEnd};
  script->options = kPlaybackSchedule;
  script->options.loop = true;
  return script;
}

struct Note {
  std::int64_t sample = 0;
  int note = 0;
  bool on = false;
};

// A host: the output, its play head and everything that came out.
struct Host {
  explicit Host(int block) : block(block) {
    output.prepare(kRate, block);
    left.resize(static_cast<size_t>(block));
    right.resize(static_cast<size_t>(block));
    midi.ensureSize(8192);
  }

  // One block; the play head moves on by it while it rolls.
  void process() {
    PluginAudioOutput::Block b{left.data(), right.data(), block, transport, sound, 1};
    midi.clear();
    output.process(b, midi);
    for (const auto meta : midi) {
      const juce::MidiMessage message = meta.getMessage();
      if (message.isNoteOnOrOff())
        notes.push_back(
            {position + meta.samplePosition, message.getNoteNumber(), message.isNoteOn()});
    }
    for (int i = 0; i < block; ++i)
      loudest = std::max(loudest, std::abs(left[static_cast<size_t>(i)]));
    position += block;
    if (transport.playing) transport.ppq += block / rate * transport.bpm / 60;
  }
  void run(double seconds) {
    const auto until = position + static_cast<std::int64_t>(seconds * rate);
    while (position < until) process();
  }

  // The notes struck at each sample.
  std::map<std::int64_t, std::set<int>> strikes() const {
    std::map<std::int64_t, std::set<int>> found;
    for (const Note& n : notes)
      if (n.on) found[n.sample].insert(n.note);
    return found;
  }
  // Every note struck is let go, each no earlier than struck.
  bool allReleased() const {
    std::map<int, int> sounding;
    for (const Note& n : notes) sounding[n.note] += n.on ? 1 : 0;
    std::map<int, int> released;
    for (const Note& n : notes)
      if (!n.on) released[n.note] += 1;
    for (const auto& [note, count] : sounding)
      if (count > 0 && released[note] == 0) return false;
    return true;
  }

  int block;
  double rate = kRate;
  PluginAudioOutput output;
  HostTransport transport{true, 120, 0};
  bool sound = true;
  std::vector<float> left;
  std::vector<float> right;
  juce::MidiBuffer midi;
  std::int64_t position = 0;
  std::vector<Note> notes;
  float loudest = 0;
};

std::set<int> chordSet(size_t index) { return {kChords[index].begin(), kChords[index].end()}; }

class HostFollow : public ::testing::TestWithParam<int> {};

// At 120 BPM a beat is 24000 samples: each chord lands on its own sample
// whatever the block size, and the range comes round again after 16 beats.
TEST_P(HostFollow, StrikesEveryChordOnItsSampleFromBarOne) {
  Host host(GetParam());
  host.output.scheduler().setHostScript(hostScript());
  host.run(9);
  const std::map<std::int64_t, std::set<int>> expected{
      {0, chordSet(0)},      {96000, chordSet(1)},  {192000, chordSet(2)},
      {288000, chordSet(3)}, {384000, chordSet(0)},
  };
  EXPECT_EQ(host.strikes(), expected);
  EXPECT_GT(host.loudest, 0.01f);
}

// The host starting inside a chord: that chord sounds at once, the next on its beat.
TEST_P(HostFollow, StartingInsideAChordSoundsItAtOnce) {
  Host host(GetParam());
  host.transport.ppq = 5;
  host.output.scheduler().setHostScript(hostScript());
  host.run(2);
  const std::map<std::int64_t, std::set<int>> expected{{0, chordSet(1)}, {72000, chordSet(2)}};
  EXPECT_EQ(host.strikes(), expected);
}

// Landing on a step inside a held chord (beat 1 of chord 0, beat 6 of
// chord 1) strikes that chord there.
TEST_P(HostFollow, StartingOnABeatInsideAChordSoundsIt) {
  for (const double ppq : {1.0, 6.0}) {
    Host host(GetParam());
    host.transport.ppq = ppq;
    host.output.scheduler().setHostScript(hostScript());
    host.run(0.2);
    const std::map<std::int64_t, std::set<int>> expected{{0, chordSet(ppq < 4 ? 0 : 1)}};
    EXPECT_EQ(host.strikes(), expected) << ppq;
  }
}

// Stop lets every note go at the first block the host is stopped, and
// nothing more is struck.
TEST_P(HostFollow, HostStopLetsGoAndPlaysNoMore) {
  Host host(GetParam());
  host.output.scheduler().setHostScript(hostScript());
  host.run(1);
  host.transport.playing = false;
  const std::int64_t stoppedAt = host.position;
  host.run(4);
  ASSERT_FALSE(host.notes.empty());
  for (const Note& n : host.notes)
    if (n.sample >= stoppedAt) EXPECT_FALSE(n.on) << n.sample;
  for (int note : kChords[0]) {
    const bool offAtStop = std::any_of(host.notes.begin(), host.notes.end(), [&](const Note& n) {
      return !n.on && n.note == note && n.sample == stoppedAt;
    });
    EXPECT_TRUE(offAtStop) << note;
  }
  EXPECT_FALSE(host.output.scheduler().isFollowingHost());
}

// A cycle back to the start strikes the first chord on the block of the jump.
TEST_P(HostFollow, JumpBackStartsOverWhereTheHostIs) {
  Host host(GetParam());
  host.output.scheduler().setHostScript(hostScript());
  while (host.transport.ppq < 6) host.process();
  host.transport.ppq = 0;
  const std::int64_t jumpedAt = host.position;
  host.run(1);
  const auto strikes = host.strikes();
  ASSERT_TRUE(strikes.contains(jumpedAt));
  EXPECT_EQ(strikes.at(jumpedAt), chordSet(0));
  EXPECT_TRUE(host.allReleased());
}

// A tempo change keeps the place in beats: the next chord comes when the
// host reaches its beat at the new tempo.
TEST_P(HostFollow, TempoChangeKeepsThePlaceInBeats) {
  Host host(GetParam());
  host.output.scheduler().setHostScript(hostScript());
  while (host.transport.ppq < 2) host.process();
  host.transport.bpm = 60;
  const double beatsLeft = 4 - host.transport.ppq;
  const auto expectedAt = host.position + std::llround(beatsLeft * kRate);
  host.run(3);
  const auto strikes = host.strikes();
  ASSERT_EQ(strikes.size(), 2u);
  const auto second = std::next(strikes.begin());
  EXPECT_NEAR(static_cast<double>(second->first), static_cast<double>(expectedAt), 1.0);
  EXPECT_EQ(second->second, chordSet(1));
}

// Sound off: the MIDI still goes out, the host's buffer stays silent.
TEST_P(HostFollow, SoundOffLeavesOnlyTheMidi) {
  Host host(GetParam());
  host.sound = false;
  host.output.scheduler().setHostScript(hostScript());
  host.run(3);
  EXPECT_EQ(host.loudest, 0.0f);
  EXPECT_EQ(host.strikes().size(), 2u);
}

INSTANTIATE_TEST_SUITE_P(BlockSizes, HostFollow, ::testing::Values(256, 37, 64, 1024));

// Play with the host stopped runs on the instance's own tempo; the host
// rolling takes over and the own run hears that it ended.
TEST(PluginAudioOutput, OwnPlayRunsUntilTheHostRolls) {
  Host host(128);
  host.transport.playing = false;
  host.output.scheduler().setHostScript(hostScript());
  auto own = hostScript();
  own->token = 7;
  own->bpm = 60;
  own->startSeconds = 0;
  own->loop = false;
  own->options.loop = false;
  host.output.scheduler().start(std::move(own));
  host.run(5);
  // 60 BPM, the first step 0.06 s after run time 0: chord 1 four seconds later.
  const std::map<std::int64_t, std::set<int>> ownStrikes{{2880, chordSet(0)},
                                                         {2880 + 192000, chordSet(1)}};
  EXPECT_EQ(host.strikes(), ownStrikes);

  host.transport = {true, 120, 8};
  const std::int64_t rolledAt = host.position;
  host.run(0.1);
  EXPECT_EQ(host.strikes().at(rolledAt), chordSet(2));
  bool ownEnded = false;
  host.output.scheduler().takeReports([&](const PlaybackReport& report) {
    if (report.token == 7 && report.kind == PlaybackReport::Kind::End) ownEnded = true;
  });
  EXPECT_TRUE(ownEnded);
}

// A new host script while the host rolls is heard from the next block.
TEST(PluginAudioOutput, EditWhileRollingIsHeardAtOnce) {
  Host host(256);
  host.output.scheduler().setHostScript(hostScript());
  host.run(1);
  auto edited = hostScript();
  edited->chordNotes[0] = {48, 52, 55};
  host.output.scheduler().setHostScript(std::move(edited));
  const std::int64_t editedAt = host.position;
  host.run(0.1);
  EXPECT_EQ(host.strikes().at(editedAt), (std::set<int>{48, 52, 55}));
}

TEST(PluginAudioOutput, FollowsTheHostWithoutTouchingTheHeap) {
  Host host(37);
  PlaybackScheduler& scheduler = host.output.scheduler();
  scheduler.setLiveSettings({{ArpMode::UpDown, ArpRate::ThirtySecond, true, false, true}, true});
  scheduler.setHostScript(hostScript());
  host.process();  // the script arrives
  testing::AllocationCounter counter;
  for (int i = 0; i < 4000; ++i) {
    host.midi.clear();
    PluginAudioOutput::Block b{host.left.data(), host.right.data(), 37, host.transport, true, 1};
    host.output.process(b, host.midi);
    host.transport.ppq += 37 / kRate * 2;
    if (i == 2000) host.transport.ppq = 1;  // a jump
  }
  EXPECT_EQ(counter.count(), 0);
}

// The arpeggio picks up where the host is: at beat 1.25 of an eighth-note
// Up arpeggio the third note sounds at once, the fourth on beat 1.5.
TEST(PluginAudioOutput, ArpeggioPicksUpWhereTheHostIs) {
  Host host(64);
  host.output.scheduler().setLiveSettings(
      {{ArpMode::Up, ArpRate::Eighth, false, false, true}, false});
  auto script = hostScript();
  script->chordNotes[0] = {60, 64, 67, 71};
  host.output.scheduler().setHostScript(std::move(script));
  host.transport.ppq = 1.25;
  host.run(0.3);
  const std::map<std::int64_t, std::set<int>> expected{{0, {67}}, {6000, {71}}};
  EXPECT_EQ(host.strikes(), expected);
}

// The host changes its rate between two runs of its transport: the clock goes
// on from the same second, so the chords keep their beats, and the engine is
// told a new synthesizer took over (only then).
TEST(PluginAudioOutput, RateChangeKeepsTheClockGoing) {
  Host host(256);
  host.output.scheduler().setHostScript(hostScript());
  host.run(3);
  EXPECT_FALSE(host.output.prepare(kRate, 256));
  const double before = host.output.clockSeconds();
  EXPECT_TRUE(host.output.prepare(44100, 256));
  host.rate = 44100;
  EXPECT_NEAR(host.output.clockSeconds(), before, 1 / 44100.0);
  const std::int64_t switchedAt = host.position;
  const double ppqAtSwitch = host.transport.ppq;
  host.notes.clear();
  host.run(2);
  // Chord 3 on host beat 8, counted in samples of the new rate.
  const auto beat8 = switchedAt + std::llround((8 - ppqAtSwitch) * 0.5 * 44100);
  EXPECT_EQ(host.strikes().begin()->first, beat8);
  EXPECT_EQ(host.strikes().begin()->second, chordSet(2));
}

// One pass of what the host records from the track is the MIDI file's notes:
// the same starts and lengths, block chords and arpeggios, steps that divide
// the chords or not, chord lengths of 4, 2 and 3 beats and a rest included.
class TrackHoldsTheFile : public ::testing::TestWithParam<ArpSettings> {};

TEST_P(TrackHoldsTheFile, OnePassEqualsTheExportsNotes) {
  WorkbenchState state;
  state.loopBracketsEnabled = false;
  state.progression = {testing::chordOf({60, 64, 67}, 4), testing::chordOf({57, 60, 64}, 2),
                       testing::restOf(1), testing::chordOf({53, 57, 60, 64}, 3)};
  const ArpSettings arp = GetParam();
  const PlaybackScript script = hostScriptOf(state);
  std::vector<TimedNote> file =
      scheduleNotes(script.spans, script.chordNotes, arp, script.range, kMidiFileSchedule);

  Host host(64);
  host.output.scheduler().setLiveSettings({arp, false});
  host.output.scheduler().setHostScript(std::make_unique<const PlaybackScript>(script));
  // One pass (5 s at 120 BPM, a whole number of blocks), then the host stops.
  host.run(script.range.end * 0.5);
  host.transport.playing = false;
  host.run(0.5);
  std::multiset<std::tuple<std::int64_t, int, bool>> heard;
  for (const Note& n : host.notes) heard.insert({n.sample, n.note, n.on});
  // The file's notes on the wire: a pitch struck again while it sounds (a
  // step running on into the next chord) is let go by the last of its
  // releases, never cut by the first.
  std::multiset<std::tuple<std::int64_t, bool, int>> fileEvents;  // time order, ons first
  for (const TimedNote& n : file) {
    fileEvents.insert({std::llround(n.startBeat * 0.5 * kRate), false, n.note});
    fileEvents.insert({std::llround((n.startBeat + n.beats) * 0.5 * kRate), true, n.note});
  }
  std::map<int, int> sounding;
  std::multiset<std::tuple<std::int64_t, int, bool>> written;
  for (const auto& [sample, off, note] : fileEvents) {
    if (!off) {
      ++sounding[note];
      written.insert({sample, note, true});
    } else if (--sounding[note] == 0) {
      written.insert({sample, note, false});
    }
  }
  EXPECT_EQ(heard, written);
}

INSTANTIATE_TEST_SUITE_P(
    Arpeggios, TrackHoldsTheFile,
    ::testing::Values(ArpSettings{}, ArpSettings{ArpMode::Up, ArpRate::Eighth, false, false, false},
                      ArpSettings{ArpMode::UpDown, ArpRate::Sixteenth, true, false, true},
                      ArpSettings{ArpMode::Stack, ArpRate::Quarter, false, true, true},
                      ArpSettings{ArpMode::Down, ArpRate::Eighth, true, false, false}));

}  // namespace
}  // namespace zandiro
