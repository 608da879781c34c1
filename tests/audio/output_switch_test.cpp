#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <cstdlib>
#include <future>
#include <thread>

#include "audio/audio_output_preference.h"
#include "audio/device_audio_output.h"
#include "audio/sound_engine.h"
#include "state/memory_key_value_store.h"
#include "virtual_audio_output.h"

namespace zandiro {
namespace {

using testing::PlaybackRig;
using Kind = SynthEvent::Kind;

std::vector<SynthEvent> postedSince(const PlaybackRig& rig, size_t from) {
  return {rig.output.posted.begin() + static_cast<std::ptrdiff_t>(from), rig.output.posted.end()};
}

int countOf(const std::vector<SynthEvent>& events, Kind kind) {
  return static_cast<int>(std::count_if(events.begin(), events.end(),
                                        [&](const SynthEvent& e) { return e.kind == kind; }));
}

// A switch at 48 kHz to a device at 44.1 kHz, one second in: nothing the
// interface thread asks for meanwhile reaches the old renderer at the old
// rate, and afterwards every time is counted at the new one, with the volume
// and the synth settings given again to the renderer that may be new.
TEST(OutputSwitch, EngineHoldsEventsUntilTheOutcomeThenCountsAtTheNewRate) {
  PlaybackRig rig;
  PlaybackSettings settings;
  settings.synthTime = 30;
  rig.engine.setPlaybackSettings(settings);
  rig.engine.ensureAudioStarted([] {});
  rig.run(1.0);

  rig.engine.beginOutputSwitch();
  const size_t before = rig.output.posted.size();
  const std::array<int, 1> note{60};
  rig.engine.playNotes(note, 0.5, rig.engine.now());
  rig.engine.setMasterVolume(-9);
  EXPECT_EQ(rig.output.posted.size(), before);
  EXPECT_TRUE(rig.engine.isSwitchingOutput());

  rig.output.changeRate(44100);
  rig.engine.finishOutputSwitch({true, 44100, ""});
  EXPECT_FALSE(rig.engine.isSwitchingOutput());
  EXPECT_EQ(rig.engine.sampleRate(), 44100);
  const std::vector<SynthEvent> again = postedSince(rig, before);
  ASSERT_EQ(countOf(again, Kind::RampMasterLevel), 1);
  EXPECT_EQ(again.front().decibels, -9);
  EXPECT_EQ(countOf(again, Kind::SetEnvelope), 1);
  EXPECT_EQ(countOf(again, Kind::SetTone), 1);
  EXPECT_EQ(countOf(again, Kind::NoteOn), 0);  // the note asked for meanwhile is gone

  const double at = rig.engine.now();
  rig.engine.playNotes(note, 0.5, at);
  const std::vector<SynthEvent> notes = rig.eventsOf(Kind::NoteOn, VoiceGroup::Chord);
  ASSERT_FALSE(notes.empty());
  EXPECT_EQ(notes.back().sample, std::llround(at * 44100));
  EXPECT_GE(at, 1.0);  // the clock went on from where it stood
}

// Two switches asked for in a row: the engine waits for the last outcome.
TEST(OutputSwitch, OverlappingSwitchesWaitForTheLastOutcome) {
  PlaybackRig rig;
  rig.engine.ensureAudioStarted([] {});
  rig.loop.runDue();
  rig.engine.beginOutputSwitch();
  rig.engine.beginOutputSwitch();
  const size_t before = rig.output.posted.size();
  rig.engine.finishOutputSwitch({true, 44100, ""});
  EXPECT_TRUE(rig.engine.isSwitchingOutput());
  rig.engine.setMasterVolume(-3);
  EXPECT_EQ(rig.output.posted.size(), before);
  rig.engine.finishOutputSwitch({true, 96000, ""});
  EXPECT_FALSE(rig.engine.isSwitchingOutput());
  EXPECT_EQ(rig.engine.sampleRate(), 96000);
  EXPECT_EQ(countOf(postedSince(rig, before), Kind::RampMasterLevel), 1);
}

// What the status line says after a start or a switch: a gone choice is
// named (it is what the musician changed), else a missing device is reported.
TEST(OutputSwitch, StatusNamesAGoneChoiceOrAMissingDevice) {
  struct Case {
    bool hasDevice;
    std::string unavailable;
    std::vector<std::string> statuses;
  };
  const std::string gone =
      "⚠️ Audio output JACK: system is not available; using the system default";
  const Case cases[] = {
      {true, "", {}},
      {false, "", {std::string(kNoAudioDeviceStatus)}},
      {true, "JACK: system", {gone}},
      {false, "JACK: system", {gone}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.unavailable + (c.hasDevice ? " with a device" : " without a device"));
    PlaybackRig atStart({.hasDevice = c.hasDevice, .unavailableChoice = c.unavailable});
    atStart.engine.ensureAudioStarted([] {});
    atStart.loop.runDue();
    EXPECT_EQ(atStart.statuses, c.statuses);

    PlaybackRig onSwitch;
    onSwitch.engine.ensureAudioStarted([] {});
    onSwitch.loop.runDue();
    onSwitch.engine.beginOutputSwitch();
    onSwitch.engine.finishOutputSwitch({c.hasDevice, 48000, c.unavailable});
    EXPECT_EQ(onSwitch.statuses, c.statuses);
  }
}

// A renderer taking over at ten seconds keeps the time: its clock reads ten
// seconds, and a note due a little later sounds then, not ten seconds late
// nor at once.
TEST(OutputSwitch, RendererStartedLaterKeepsTheTime) {
  constexpr std::int64_t kTakeOver = 480000;
  SynthRenderer renderer(48000, 256);
  renderer.startAt(kTakeOver);
  EXPECT_EQ(renderer.position(), kTakeOver);
  renderer.post(noteOnEvent(kTakeOver + 128, VoiceGroup::Chord, 60));
  std::vector<float> left(64), right(64);
  renderer.process(left.data(), right.data(), 64);
  EXPECT_EQ(renderer.soundingChordNotes(), 0);
  renderer.process(left.data(), right.data(), 64);
  renderer.process(left.data(), right.data(), 64);
  EXPECT_EQ(renderer.soundingChordNotes(), 1);
  EXPECT_EQ(renderer.position(), kTakeOver + 192);
}

// The machine's choice is read back as written; anything unusable stored
// under the key means the system default.
TEST(OutputSwitch, StoredChoiceRoundTripsAndUnusableTextMeansTheDefault) {
  MemoryKeyValueStore storage;
  EXPECT_EQ(loadAudioOutputChoice(storage), std::nullopt);
  const AudioDeviceChoice jack{"JACK", "system \"left\" ✓"};
  ASSERT_TRUE(storeAudioOutputChoice(storage, jack).ok());
  EXPECT_EQ(loadAudioOutputChoice(storage), jack);
  ASSERT_TRUE(storeAudioOutputChoice(storage, std::nullopt).ok());
  EXPECT_EQ(storage.get(std::string(kAudioOutputDeviceKey)), std::nullopt);

  const std::string deep(100, '[');
  for (const std::string& text :
       {std::string("not json"), std::string("[\"JACK\",\"system\"]"),
        std::string(R"({"type":"JACK"})"), std::string(R"({"type":"JACK","name":7})"),
        std::string(R"({"type":"","name":"system"})"), deep,
        R"({"type":"JACK","name":")" + std::string(10000, 'x') + "\"}"}) {
    ASSERT_TRUE(storage.set(std::string(kAudioOutputDeviceKey), text).ok());
    EXPECT_EQ(loadAudioOutputChoice(storage), std::nullopt) << text.substr(0, 40);
  }
}

// Waits for an output's answer on its worker thread.
AudioOutputStart waitFor(std::future<AudioOutputStart>& answer) {
  EXPECT_EQ(answer.wait_for(std::chrono::seconds(30)), std::future_status::ready);
  return answer.get();
}

std::future<AudioOutputStart> started(DeviceAudioOutput& output) {
  auto promise = std::make_shared<std::promise<AudioOutputStart>>();
  output.start([promise](AudioOutputStart outcome) { promise->set_value(outcome); });
  return promise->get_future();
}

std::future<AudioOutputStart> switched(DeviceAudioOutput& output,
                                       std::optional<AudioDeviceChoice> next) {
  auto promise = std::make_shared<std::promise<AudioOutputStart>>();
  output.switchDevice(std::move(next),
                      [promise](AudioOutputStart outcome) { promise->set_value(outcome); });
  return promise->get_future();
}

// Lets a clock move on for a moment (the test waits on it, it times nothing).
void letClockRun(const DeviceAudioOutput& output, double untilSeconds) {
  for (int i = 0; i < 3000 && output.clockSeconds() < untilSeconds; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  ASSERT_GE(output.clockSeconds(), untilSeconds) << "the clock does not move";
}

const AudioDeviceChoice kGoneDevice{"JACK", "zandiro-test-no-such-device"};

// A chosen device that is not there: the command line's output stays silent,
// the window's says which choice fell back to the default. A switch between
// silent clocks keeps the clock going on from where it stood.
TEST(OutputSwitch, GoneDeviceFallsBackAndTheSilentClockGoesOnAcrossASwitch) {
  DeviceAudioOutput strict(kGoneDevice, UnavailableChoice::Silence);
  auto strictStart = started(strict);
  const AudioOutputStart quiet = waitFor(strictStart);
  EXPECT_FALSE(quiet.hasDevice);
  EXPECT_TRUE(quiet.unavailableChoice.empty());
  EXPECT_FALSE(strict.openError().empty());

  DeviceAudioOutput window(kGoneDevice, UnavailableChoice::UseDefault);
  auto windowStart = started(window);
  const AudioOutputStart fellBack = waitFor(windowStart);
  EXPECT_EQ(fellBack.unavailableChoice, "JACK: zandiro-test-no-such-device");
  if (fellBack.hasDevice) GTEST_SKIP() << "this machine has a default device: no silent clock";

  letClockRun(window, 0.05);
  const double before = window.clockSeconds();
  auto again = switched(window, kGoneDevice);
  const AudioOutputStart outcome = waitFor(again);
  EXPECT_FALSE(outcome.hasDevice);
  EXPECT_GE(window.clockSeconds(), before);
  letClockRun(window, before + 0.05);
}

// With a JACK server running (the live test starts one with its dummy
// driver at 44.1 kHz and names its rate in ZANDIRO_TEST_JACK_RATE): from the
// silent clock onto JACK (a fresh renderer at the server's rate), from JACK
// onto JACK again (the same renderer), and back to the default: the clock
// never goes back.
TEST(OutputSwitch, JackDeviceTakesOverTheClockWithoutGoingBack) {
  const char* serverRate = std::getenv("ZANDIRO_TEST_JACK_RATE");
  const bool expected = serverRate != nullptr;
  std::optional<AudioDeviceChoice> jack;
  for (int i = 0; i < (expected ? 100 : 1) && !jack; ++i) {
    for (const AudioDeviceChoice& device : availableOutputDevices())
      if (device.type == "JACK") jack = device;
    if (!jack && expected) std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  if (!jack) {
    ASSERT_FALSE(expected) << "no JACK device although a server should run";
    GTEST_SKIP() << "no JACK server runs";
  }

  DeviceAudioOutput output(kGoneDevice, UnavailableChoice::Silence);
  auto start = started(output);
  ASSERT_FALSE(waitFor(start).hasDevice);
  letClockRun(output, 0.1);

  double before = output.clockSeconds();
  auto ontoJack = switched(output, jack);
  const AudioOutputStart first = waitFor(ontoJack);
  ASSERT_TRUE(first.hasDevice) << output.openError();
  if (expected) {
    EXPECT_EQ(first.sampleRate, std::atof(serverRate));
  }
  EXPECT_TRUE(first.unavailableChoice.empty());
  EXPECT_GE(output.clockSeconds(), before);
  letClockRun(output, before + 0.05);

  before = output.clockSeconds();
  auto jackAgain = switched(output, jack);
  const AudioOutputStart second = waitFor(jackAgain);
  ASSERT_TRUE(second.hasDevice);
  EXPECT_EQ(second.sampleRate, first.sampleRate);
  EXPECT_GE(output.clockSeconds(), before);
  letClockRun(output, before + 0.05);

  before = output.clockSeconds();
  auto toDefault = switched(output, std::nullopt);
  EXPECT_TRUE(waitFor(toDefault).hasDevice);  // JACK is the default where ALSA has nothing
  EXPECT_GE(output.clockSeconds(), before);
}

}  // namespace
}  // namespace zandiro
