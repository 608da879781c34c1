// The built plugin bundles loaded the way a DAW loads them, through JUCE's
// own plugin hosting, with a play head that rolls from bar 1. No DAW, no
// audio device and no display are needed.

#include <gtest/gtest.h>
#include <juce_audio_processors/juce_audio_processors.h>

#include <chrono>
#include <cmath>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "engine/chord_notes.h"
#include "state/memory_key_value_store.h"
#include "state/plugin_state.h"
#include "state/session.h"
#include "state/store.h"
#include "theory/make_chord.h"

namespace zandiro {
namespace {

constexpr double kRate = 48000;
constexpr double kBeatSamples = kRate / 2;  // 120 BPM
constexpr std::string_view kLv2Uri = "https://zandiro.example/plugins/zandiro";

enum class Format { Vst3, Lv2 };

Chord chordOf(int root, const char* type) {
  Chord c;
  c.id = std::to_string(root) + type;
  c.root = root;
  c.type = type;
  c.durationBeats = 4;
  return makeChord(std::move(c));
}

// The state a host would hold for a session with these chords.
std::string stateWith(const Progression& chords, double bpm = 120) {
  SessionSnapshot session;
  session.progression = chords;
  session.locked = std::vector<bool>(chords.size(), false);
  return pluginStateText({sessionText(session), bpm, true});
}

// The progression a saved state restores to.
Progression progressionIn(const std::string& stateText) {
  const PluginStateRead read = readPluginState(stateText);
  if (!read.state || read.state->sessionText.empty()) return {};
  Store store;
  MemoryKeyValueStore storage;
  (void)storage.set(std::string(kSessionKey), read.state->sessionText);
  if (restoreSession(store, storage, [](double) {}) != RestoreOutcome::Restored) return {};
  return store.state().progression;
}

bool sameProgression(const Progression& a, const Progression& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (!sameChord(a[i], b[i])) return false;
  return true;
}

const Progression kFirst{chordOf(0, "Major"), chordOf(9, "Minor"), chordOf(5, "Major"),
                         chordOf(7, "Major")};
const Progression kSecond{chordOf(2, "Minor"), chordOf(7, "Major"), chordOf(0, "Major"),
                          chordOf(0, "Major")};

struct FakePlayHead : juce::AudioPlayHead {
  juce::Optional<PositionInfo> getPosition() const override {
    PositionInfo info;
    info.setBpm(bpm);
    info.setPpqPosition(ppq);
    info.setIsPlaying(playing);
    info.setTimeSignature(TimeSignature{4, 4});
    return info;
  }
  double bpm = 120;
  double ppq = 0;
  bool playing = true;
};

class PluginHost {
 public:
  static PluginHost& instance() {
    static PluginHost host;
    return host;
  }

  std::unique_ptr<juce::AudioPluginInstance> load(Format format, int block) {
    juce::AudioPluginFormat& chosen =
        format == Format::Vst3 ? static_cast<juce::AudioPluginFormat&>(vst3) : lv2;
    juce::OwnedArray<juce::PluginDescription> found;
    if (format == Format::Vst3) {
      vst3.findAllTypesForFile(found, ZANDIRO_VST3_BUNDLE);
    } else {
      lv2.searchPathsForPlugins(juce::FileSearchPath(ZANDIRO_LV2_FOLDER), false, false);
      lv2.findAllTypesForFile(found, juce::String(kLv2Uri.data()));
    }
    if (found.isEmpty()) return nullptr;
    juce::String error;
    auto loaded = chosen.createInstanceFromDescription(*found[0], kRate, block, error);
    if (loaded == nullptr) ADD_FAILURE() << error;
    return loaded;
  }

 private:
  juce::VST3PluginFormat vst3;
  juce::LV2PluginFormat lv2;
};

struct Struck {
  std::int64_t sample;
  int note;
};

// One hosted instance with its play head, run block by block.
struct Hosted {
  Hosted(Format format, int block) : block(block) {
    plugin = PluginHost::instance().load(format, block);
    if (!plugin) return;
    plugin->setPlayHead(&head);
    plugin->enableAllBuses();
    plugin->prepareToPlay(kRate, block);
    audio.setSize(2, block);
  }
  ~Hosted() {
    if (plugin) plugin->releaseResources();
  }

  std::string state() {
    juce::MemoryBlock saved;
    plugin->getStateInformation(saved);
    return saved.toString().toStdString();
  }
  void setState(const std::string& text) {
    plugin->setStateInformation(text.data(), static_cast<int>(text.size()));
  }
  // The instance answers with `chords` once it has taken them in: a state
  // set from another thread than the plugin's message thread is built there.
  bool holds(const Progression& chords) {
    for (int i = 0; i < 500; ++i) {
      if (sameProgression(progressionIn(state()), chords)) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
  }

  void run(double seconds) {
    const auto until = position + static_cast<std::int64_t>(seconds * kRate);
    while (position < until) {
      juce::MidiBuffer midi;
      audio.clear();
      plugin->processBlock(audio, midi);
      for (const auto meta : midi) {
        const juce::MidiMessage message = meta.getMessage();
        if (message.isNoteOn())
          struck.push_back({position + meta.samplePosition, message.getNoteNumber()});
      }
      const float* left = audio.getReadPointer(0);
      recorded.insert(recorded.end(), left, left + block);
      position += block;
      if (head.playing) head.ppq += block / kRate * head.bpm / 60;
    }
  }

  std::map<std::int64_t, std::set<int>> strikes() const {
    std::map<std::int64_t, std::set<int>> found;
    for (const Struck& s : struck) found[s.sample].insert(s.note);
    return found;
  }

  // The power of one frequency over part of the recording (Goertzel).
  double powerAt(double hz, std::int64_t from, std::int64_t to) const {
    const double w = 2 * juce::MathConstants<double>::pi * hz / kRate;
    double s1 = 0, s2 = 0;
    for (std::int64_t i = from; i < to; ++i) {
      const double s = recorded[static_cast<size_t>(i)] + 2 * std::cos(w) * s1 - s2;
      s2 = s1;
      s1 = s;
    }
    return s1 * s1 + s2 * s2 - 2 * std::cos(w) * s1 * s2;
  }

  int block;
  FakePlayHead head;
  std::unique_ptr<juce::AudioPluginInstance> plugin;
  juce::AudioBuffer<float> audio;
  std::int64_t position = 0;
  std::vector<Struck> struck;
  std::vector<float> recorded;
};

double hertzOf(int note) { return 440 * std::pow(2.0, (note - 69) / 12.0); }

struct HostCase {
  Format format;
  int block;
};

std::string caseName(const ::testing::TestParamInfo<HostCase>& info) {
  return std::string(info.param.format == Format::Vst3 ? "Vst3" : "Lv2") + "Blocks" +
         std::to_string(info.param.block);
}

class HostedPlugin : public ::testing::TestWithParam<HostCase> {};

// The chords go out as MIDI on their beats at 120 BPM from bar 1, and the
// built-in synthesizer plays their pitches.
TEST_P(HostedPlugin, PlaysTheProgressionOnTheHostsBeats) {
  Hosted host(GetParam().format, GetParam().block);
  ASSERT_TRUE(host.plugin);
  EXPECT_TRUE(host.plugin->acceptsMidi());
  EXPECT_TRUE(host.plugin->producesMidi());
  host.setState(stateWith(kFirst));
  ASSERT_TRUE(host.holds(kFirst));
  host.run(8.5);

  std::map<std::int64_t, std::set<int>> expected;
  for (size_t i = 0; i < kFirst.size(); ++i) {
    const auto notes = notesOf(kFirst[i]);
    expected[static_cast<std::int64_t>(4 * i * kBeatSamples)] = {notes.begin(), notes.end()};
  }
  const auto again = notesOf(kFirst[0]);
  expected[static_cast<std::int64_t>(16 * kBeatSamples)] = {again.begin(), again.end()};
  EXPECT_EQ(host.strikes(), expected);

  // Each chord's notes stand out from the semitones beside them.
  for (size_t i = 0; i < kFirst.size(); ++i) {
    const auto from = static_cast<std::int64_t>((4 * i + 0.5) * kBeatSamples);
    const auto to = static_cast<std::int64_t>((4 * i + 3.5) * kBeatSamples);
    const auto notes = notesOf(kFirst[i]);
    const std::set<int> chord(notes.begin(), notes.end());
    for (int note : notes)
      for (int beside : {note - 1, note + 1}) {
        if (chord.contains(beside)) continue;
        EXPECT_GT(host.powerAt(hertzOf(note), from, to),
                  4 * host.powerAt(hertzOf(beside), from, to))
            << "chord " << i << " note " << note << " against " << beside;
      }
  }
}

// The built-in sound off: the MIDI alone goes out.
TEST_P(HostedPlugin, SoundOffSendsOnlyMidi) {
  Hosted host(GetParam().format, GetParam().block);
  ASSERT_TRUE(host.plugin);
  host.setState(stateWith(kFirst));
  ASSERT_TRUE(host.holds(kFirst));
  auto parameters = host.plugin->getParameters();
  ASSERT_FALSE(parameters.isEmpty());
  parameters[0]->setValueNotifyingHost(0.0f);
  host.run(2.5);
  EXPECT_EQ(host.strikes().size(), 2u);
  float loudest = 0;
  for (float s : host.recorded) loudest = std::max(loudest, std::abs(s));
  EXPECT_EQ(loudest, 0.0f);
}

// A saved state restores in another instance; two instances hold their own
// progressions and tempos, and each plays its own.
TEST_P(HostedPlugin, StateMovesBetweenInstancesThatStayIndependent) {
  Hosted first(GetParam().format, GetParam().block);
  Hosted second(GetParam().format, GetParam().block);
  ASSERT_TRUE(first.plugin && second.plugin);
  first.setState(stateWith(kFirst, 96));
  second.setState(stateWith(kSecond, 132));
  ASSERT_TRUE(first.holds(kFirst));
  ASSERT_TRUE(second.holds(kSecond));
  EXPECT_EQ(readPluginState(first.state()).state->bpm, 96);
  EXPECT_EQ(readPluginState(second.state()).state->bpm, 132);

  Hosted restored(GetParam().format, GetParam().block);
  ASSERT_TRUE(restored.plugin);
  restored.setState(first.state());
  ASSERT_TRUE(restored.holds(kFirst));
  EXPECT_TRUE(second.holds(kSecond));

  first.run(0.5);
  second.run(0.5);
  const auto firstNotes = notesOf(kFirst[0]);
  const auto secondNotes = notesOf(kSecond[0]);
  EXPECT_EQ(first.strikes().at(0), std::set<int>(firstNotes.begin(), firstNotes.end()));
  EXPECT_EQ(second.strikes().at(0), std::set<int>(secondNotes.begin(), secondNotes.end()));
}

// Whatever the host hands back, the instance carries on with a fresh
// progression and keeps playing.
TEST_P(HostedPlugin, GarbageStateNeverStopsTheInstance) {
  Hosted host(GetParam().format, GetParam().block);
  ASSERT_TRUE(host.plugin);
  for (const std::string& text : {std::string("\x00\xff garbage", 10),
                                  std::string(R"({"format":"zandiro-plugin-state","version":99})"),
                                  std::string(5'000'000, '['), std::string()}) {
    host.setState(text);
    host.run(0.1);
    EXPECT_TRUE(readPluginState(host.state()).state);
  }
  host.setState(stateWith(kSecond));
  ASSERT_TRUE(host.holds(kSecond));
}

INSTANTIATE_TEST_SUITE_P(Formats, HostedPlugin,
                         ::testing::Values(HostCase{Format::Vst3, 256}, HostCase{Format::Vst3, 37},
                                           HostCase{Format::Lv2, 256}, HostCase{Format::Lv2, 37}),
                         caseName);

}  // namespace
}  // namespace zandiro

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  juce::ScopedJuceInitialiser_GUI juce;
  return RUN_ALL_TESTS();
}
