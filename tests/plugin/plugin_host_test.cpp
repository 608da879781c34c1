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
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/chord_notes.h"
#include "plugin_test_support.h"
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
std::string stateWith(const Progression& chords, double bpm = 120, bool sound = true) {
  SessionSnapshot session;
  session.progression = chords;
  session.locked = std::vector<bool>(chords.size(), false);
  return pluginStateText({sessionText(session), bpm, sound});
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

// A host keeps a plugin's state inside its own: VST3 as the component's
// stream, base64 in an XML document; LV2 as a base64 string property in a
// Turtle document. These reach the plugin's own text inside, and put
// another text in its place.
constexpr std::string_view kLv2StateKey = "StateString> \"";

std::string decodedBase64(const juce::String& text) {
  juce::MemoryBlock bytes;
  if (!bytes.fromBase64Encoding(text)) return {};
  return bytes.toString().toStdString();
}

// The one JSON value the plugin wrote, whatever the wrapper put after it.
std::string firstJsonValue(const std::string& bytes) {
  const auto start = bytes.find('{');
  if (start == std::string::npos) return {};
  std::istringstream in(bytes.substr(start));
  nlohmann::ordered_json value;
  try {
    in >> value;
  } catch (const nlohmann::json::exception&) {
    return {};
  }
  return value.dump();
}

std::string pluginTextIn(Format format, const juce::MemoryBlock& blob) {
  if (format == Format::Vst3) {
    const auto xml =
        juce::AudioProcessor::getXmlFromBinary(blob.getData(), static_cast<int>(blob.getSize()));
    if (!xml) return {};
    const auto* component = xml->getChildByName("IComponent");
    return component ? firstJsonValue(decodedBase64(component->getAllSubText())) : std::string();
  }
  const std::string turtle = blob.toString().toStdString();
  const auto start = turtle.find(kLv2StateKey);
  if (start == std::string::npos) return {};
  const auto from = start + kLv2StateKey.size();
  const auto to = turtle.find('"', from);
  return firstJsonValue(decodedBase64(turtle.substr(from, to - from)));
}

juce::MemoryBlock blobWith(Format format, const std::string& text,
                           const juce::MemoryBlock& hostBlob) {
  const juce::String encoded = juce::MemoryBlock(text.data(), text.size()).toBase64Encoding();
  juce::MemoryBlock blob;
  if (format == Format::Vst3) {
    juce::XmlElement state("VST3PluginState");
    state.createNewChildElement("IComponent")->addTextElement(encoded);
    juce::AudioProcessor::copyXmlToBinary(state, blob);
    return blob;
  }
  std::string turtle = hostBlob.toString().toStdString();
  const auto start = turtle.find(kLv2StateKey);
  if (start == std::string::npos) return blob;
  const auto from = start + kLv2StateKey.size();
  const auto to = turtle.find('"', from);
  turtle.replace(from, to - from, encoded.toStdString());
  blob.append(turtle.data(), turtle.size());
  return blob;
}

using plugin_test::FakePlayHead;

class PluginHost {
 public:
  static PluginHost& instance() {
    static PluginHost host;
    return host;
  }

  std::unique_ptr<juce::AudioPluginInstance> load(Format format, int block) {
    juce::AudioPluginFormat& chosen =
        format == Format::Vst3 ? static_cast<juce::AudioPluginFormat&>(vst3) : lv2;
    const auto& found = format == Format::Vst3 ? vst3Found : lv2Found;
    if (found.isEmpty()) {
      ADD_FAILURE() << "no plugin in the bundle";
      return nullptr;
    }
    juce::String error;
    auto loaded = chosen.createInstanceFromDescription(*found[0], kRate, block, error);
    if (loaded == nullptr) ADD_FAILURE() << error;
    return loaded;
  }

 private:
  // Each bundle is read once: reading an LV2 bundle again reloads the
  // plugin's description under the instances that use it.
  PluginHost() {
    vst3.findAllTypesForFile(vst3Found, ZANDIRO_VST3_BUNDLE);
    lv2.searchPathsForPlugins(juce::FileSearchPath(ZANDIRO_LV2_FOLDER), false, false);
    lv2.findAllTypesForFile(lv2Found, juce::String(kLv2Uri.data()));
  }

  juce::VST3PluginFormat vst3;
  juce::LV2PluginFormat lv2;
  juce::OwnedArray<juce::PluginDescription> vst3Found;
  juce::OwnedArray<juce::PluginDescription> lv2Found;
};

struct Struck {
  std::int64_t sample;
  int note;
};

// One hosted instance with its play head, run block by block.
struct Hosted {
  Hosted(Format format, int block) : format(format), block(block) {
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

  // What the host would save, in the host's own form.
  juce::MemoryBlock blob() {
    juce::MemoryBlock saved;
    plugin->getStateInformation(saved);
    return saved;
  }
  void setBlob(const juce::MemoryBlock& saved) {
    plugin->setStateInformation(saved.getData(), static_cast<int>(saved.getSize()));
  }
  // The plugin's own state text inside it.
  std::string state() { return pluginTextIn(format, blob()); }
  void setState(const std::string& text) { setBlob(blobWith(format, text, blob())); }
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

  Format format;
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

  // The sound starts as late as the plugin tells the host it is, so a host
  // that makes up for it lines it up with the MIDI.
  // (A VST3 host hears of a new latency through its message thread.)
  plugin_test::runMessagesUntil([&] { return host.plugin->getLatencySamples() > 0; });
  const int latency = host.plugin->getLatencySamples();
  EXPECT_GT(latency, 0);
  const auto firstSound = std::find_if(host.recorded.begin(), host.recorded.end(),
                                       [](float sample) { return sample != 0; });
  EXPECT_EQ(firstSound - host.recorded.begin(), latency);

  // Each chord's notes stand out from the semitones beside them, taken
  // together: the reverb's noise may mask one low note now and then, a
  // wrong chord never passes.
  for (size_t i = 0; i < kFirst.size(); ++i) {
    const auto from = static_cast<std::int64_t>((4 * i + 0.5) * kBeatSamples);
    const auto to = static_cast<std::int64_t>((4 * i + 3.5) * kBeatSamples);
    const auto notes = notesOf(kFirst[i]);
    const std::set<int> chord(notes.begin(), notes.end());
    std::set<int> beside;
    for (int note : notes)
      for (int other : {note - 1, note + 1})
        if (!chord.contains(other)) beside.insert(other);
    double inChord = 0, besideChord = 0;
    for (int note : chord) inChord += host.powerAt(hertzOf(note), from, to);
    for (int note : beside) besideChord += host.powerAt(hertzOf(note), from, to);
    EXPECT_GT(inChord / static_cast<double>(chord.size()),
              8 * besideChord / static_cast<double>(beside.size()))
        << "chord " << i;
  }
}

// The built-in sound off: the MIDI alone goes out. JUCE 7.0.5's LV2 hosting
// does not hand a changed lv2:Parameter (patch:Set) on to the plugin, so
// there the switch comes the way a reopened project brings it: in the state.
TEST_P(HostedPlugin, SoundOffSendsOnlyMidi) {
  Hosted host(GetParam().format, GetParam().block);
  ASSERT_TRUE(host.plugin);
  const bool byParameter = GetParam().format != Format::Lv2;
  host.setState(stateWith(kFirst, 120, byParameter));
  ASSERT_TRUE(host.holds(kFirst));
  if (byParameter) {
    auto parameters = host.plugin->getParameters();
    ASSERT_FALSE(parameters.isEmpty());
    parameters[0]->setValueNotifyingHost(0.0f);
  }
  host.run(2.5);
  EXPECT_FALSE(readPluginState(host.state()).state->sound);  // and a saved project keeps it
  EXPECT_EQ(host.strikes().size(), 2u);
  float loudest = 0;
  size_t lastSound = 0;
  for (size_t i = 0; i < host.recorded.size(); ++i) {
    loudest = std::max(loudest, std::abs(host.recorded[i]));
    if (host.recorded[i] != 0) lastSound = i;
  }
  EXPECT_EQ(loudest, 0.0f) << "last sound at sample " << lastSound;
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

  // The host's own saved form, handed to a new instance as a reopened project would.
  Hosted restored(GetParam().format, GetParam().block);
  ASSERT_TRUE(restored.plugin);
  restored.setBlob(first.blob());
  ASSERT_TRUE(restored.holds(kFirst));
  EXPECT_EQ(readPluginState(restored.state()).state->bpm, 96);
  EXPECT_TRUE(second.holds(kSecond));

  first.run(2.5);
  second.run(2.5);
  restored.run(2.5);
  EXPECT_EQ(restored.strikes(), first.strikes());
  const auto firstNotes = notesOf(kFirst[1]);
  const auto secondNotes = notesOf(kSecond[1]);
  const auto secondChordAt = static_cast<std::int64_t>(4 * kBeatSamples);
  EXPECT_EQ(first.strikes().at(secondChordAt), std::set<int>(firstNotes.begin(), firstNotes.end()));
  EXPECT_EQ(second.strikes().at(secondChordAt),
            std::set<int>(secondNotes.begin(), secondNotes.end()));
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
