/*
 * Tests native MIDI access over a test rig's backend, service and timers. Requesting access lists
 * the backend's sources and destinations as input and output maps keyed by id. Outputs open a host
 * connection on their first send and hold timestamped messages on the rig's timers. Inputs hold a
 * host connection while a handler is set, and receive events that the rig's deliver step passes
 * through the service's MIDI message event. Each test adds its ports to the backend before it
 * requests access.
 */
#include "midi/native_midi_access.h"

#include <gtest/gtest.h>

#include "midi_test_rig.h"

namespace zandiro {
namespace {

using midi_test::bytes;

class NativeMidiAccessTest : public testing::Test {
 protected:
  // Records a non-fatal failure and returns null if the request fails, so callers that dereference
  // the result depend on the request succeeding.
  std::shared_ptr<MidiAccess> request() {
    auto answer = requestNativeMidiAccess(rig.service, rig.time.timers);
    EXPECT_TRUE(answer.ok());
    return answer.ok() ? answer.value() : nullptr;
  }

  midi_test::MidiRig rig;
};

// Two sources share the name "Keys" and only the first is listed, so the inputs hold two entries
// whose ids equal their names.
TEST_F(NativeMidiAccessTest, MapsHoldTheListedPortsByIdFirstOfANameKept) {
  rig.backend->addSource("Keys");
  rig.backend->addSource("Pads");
  rig.backend->addSource("Keys");
  rig.backend->addDestination("Synth");
  auto access = request();
  EXPECT_EQ(access->inputs.list(), (std::vector<MidiPortInfo>{{"Keys", "Keys"}, {"Pads", "Pads"}}));
  EXPECT_EQ(access->outputs.list(), (std::vector<MidiPortInfo>{{"Synth", "Synth"}}));
  EXPECT_EQ(access->outputs.find("Nothing"), nullptr);
}

TEST_F(NativeMidiAccessTest, ListFailureFailsTheRequestWithItsText) {
  rig.backend->failStart("MIDI support could not be initialized");
  auto answer = requestNativeMidiAccess(rig.service, rig.time.timers);
  ASSERT_FALSE(answer.ok());
  EXPECT_EQ(answer.error(), "MIDI support could not be initialized");
}

TEST_F(NativeMidiAccessTest, OutputOpensOnItsFirstSendOnly) {
  const auto synth = rig.backend->addDestination("Synth");
  auto access = request();
  // The map hands out the base output type, so the cast is what reaches opened().
  auto output = std::static_pointer_cast<NativeMidiOutput>(access->outputs.find("Synth"));
  EXPECT_FALSE(output->opened());
  EXPECT_EQ(rig.backend->openConnections(synth), 0);

  // Two sends leave one connection open: the port opens once and then reuses the connection.
  output->send(bytes({0x90, 60, 90}));
  output->send(bytes({0x80, 60, 0}));
  EXPECT_TRUE(output->opened());
  EXPECT_EQ(rig.backend->openConnections(synth), 1);
  EXPECT_EQ(rig.backend->received(synth),
            (std::vector<MidiBytes>{bytes({0x90, 60, 90}), bytes({0x80, 60, 0})}));
}

TEST_F(NativeMidiAccessTest, FailedOpenIsSilentAndRetriedOnTheNextSend) {
  const auto synth = rig.backend->addDestination("Synth");
  auto access = request();
  auto output = std::static_pointer_cast<NativeMidiOutput>(access->outputs.find("Synth"));
  // The failed open raises nothing and drops this message; received later holds only the note sent
  // after the failure is lifted.
  rig.backend->failOpen("error creating MIDI output port");
  output->send(bytes({0x90, 60, 90}));
  EXPECT_FALSE(output->opened());

  // Passing nullopt lifts the failure, so the next send opens the port.
  rig.backend->failOpen(std::nullopt);
  output->send(bytes({0x90, 64, 90}));
  EXPECT_TRUE(output->opened());
  EXPECT_EQ(rig.backend->received(synth), std::vector<MidiBytes>{bytes({0x90, 64, 90})});
}

TEST_F(NativeMidiAccessTest, TimestampedSendWaitsForItsTimeEvenAfterClear) {
  const auto synth = rig.backend->addDestination("Synth");
  auto access = request();
  auto output = access->outputs.find("Synth");

  // The message is due 570 ms ahead and clear does not cancel it: nothing has arrived at 569 ms,
  // and it arrives at 570 ms.
  output->send(bytes({0x80, 60, 0}), rig.time.timers.nowMs() + 570);
  output->clear();
  rig.time.advanceBy(569);
  EXPECT_TRUE(rig.backend->received(synth).empty());
  rig.time.advanceBy(1);
  EXPECT_EQ(rig.backend->received(synth), std::vector<MidiBytes>{bytes({0x80, 60, 0})});
}

TEST_F(NativeMidiAccessTest, TimestampsWithinAMillisecondOrPastGoAtOnce) {
  const auto synth = rig.backend->addDestination("Synth");
  auto access = request();
  auto output = access->outputs.find("Synth");
  // A time 1 ms ahead and a time 50 ms in the past both go out at once, so two messages arrive
  // without advancing the clock.
  output->send(bytes({0x90, 60, 90}), rig.time.timers.nowMs() + 1);
  output->send(bytes({0x90, 64, 90}), rig.time.timers.nowMs() - 50);
  EXPECT_EQ(rig.backend->received(synth).size(), 2u);
}

TEST_F(NativeMidiAccessTest, DelayedSendsKeepTheirOrderAndBytes) {
  const auto synth = rig.backend->addDestination("Synth");
  auto access = request();
  auto output = access->outputs.find("Synth");
  MidiBytes message = bytes({0x80, 60, 0});
  // Delivery follows due time, with ties kept in send order: the note 67 message due at +50 comes
  // first, then 60 and 64, both due at +100.
  output->send(message, rig.time.timers.nowMs() + 100);
  message[1] = 99;  // the port keeps its own copy
  output->send(bytes({0x80, 64, 0}), rig.time.timers.nowMs() + 100);
  output->send(bytes({0x80, 67, 0}), rig.time.timers.nowMs() + 50);
  rig.time.advanceBy(100);
  EXPECT_EQ(
      rig.backend->received(synth),
      (std::vector<MidiBytes>{bytes({0x80, 67, 0}), bytes({0x80, 60, 0}), bytes({0x80, 64, 0})}));
}

TEST_F(NativeMidiAccessTest, InputHandlerOpensAndClosesTheHostInput) {
  const auto keys = rig.backend->addSource("Keys");
  auto access = request();
  std::vector<MidiBytes> got;
  // Setting a handler opens the host input; setting null closes it, so the later note never
  // reaches got.
  access->inputs.find("Keys")->setOnMidiMessage(
      [&](std::span<const uint8_t> data) { got.emplace_back(data.begin(), data.end()); });
  EXPECT_EQ(rig.backend->openConnections(keys), 1);
  rig.backend->play(keys, bytes({0x90, 60, 90}));
  rig.deliver();
  EXPECT_EQ(got, std::vector<MidiBytes>{bytes({0x90, 60, 90})});

  access->inputs.find("Keys")->setOnMidiMessage(nullptr);
  EXPECT_EQ(rig.backend->openConnections(keys), 0);
  rig.backend->play(keys, bytes({0x90, 62, 90}));
  rig.deliver();
  EXPECT_EQ(got.size(), 1u);
}

TEST_F(NativeMidiAccessTest, EventsReachOnlyTheInputOfTheirPort) {
  const auto keys = rig.backend->addSource("Keys");
  const auto pads = rig.backend->addSource("Pads");
  auto access = request();
  std::vector<std::string> from;
  // Each handler captures its own id, and the recorded order follows the order in which the events
  // were played.
  for (const char* id : {"Keys", "Pads"})
    access->inputs.find(id)->setOnMidiMessage([&from, id](auto) { from.push_back(id); });
  rig.backend->play(pads, bytes({0x90, 60, 90}));
  rig.backend->play(keys, bytes({0x90, 60, 90}));
  rig.deliver();
  EXPECT_EQ(from, (std::vector<std::string>{"Pads", "Keys"}));
}

TEST_F(NativeMidiAccessTest, AccessStopsListeningWhenItGoes) {
  rig.backend->addSource("Keys");
  auto access = request();
  // Live access keeps one listener on the service's event, and releasing the access removes it.
  EXPECT_EQ(rig.service.midiMessageEvent().listenerCount(), 1u);
  access.reset();
  EXPECT_EQ(rig.service.midiMessageEvent().listenerCount(), 0u);
}

}  // namespace
}  // namespace zandiro
