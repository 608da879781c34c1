/*
 * Tests MidiPortService over MemoryMidiBackend. Ports are listed by name, which is also their id.
 * Open, close and send return results carrying fixed error texts. Incoming bytes are split into
 * single messages and held until deliverMessages raises the MIDI message event. The fixture
 * connects a listener that collects those events, and heard() delivers and drains them, so a test
 * sees only what arrived since its last call. Inputs and outputs differ in one case: a failed
 * re-open closes an input but leaves an output open.
 */
#include "midi/midi_port_service.h"

#include <gtest/gtest.h>

#include "midi_test_rig.h"

namespace zandiro {
namespace {

using midi_test::bytes;

class MidiPortServiceTest : public testing::Test {
 protected:
  // Delivery is explicit; messages played on the backend are not seen until deliverMessages runs.
  // exchange leaves the vector empty for the next call.
  std::vector<MidiMessage> heard() {
    service.deliverMessages();
    return std::exchange(messages, {});
  }

  std::shared_ptr<MemoryMidiBackend> backend = std::make_shared<MemoryMidiBackend>();
  MidiPortService service{backend};
  std::vector<MidiMessage> messages;
  EventConnection listening =
      service.midiMessageEvent().connect([this](const MidiMessage& m) { messages.push_back(m); });
};

// The port whose name cannot be read is left out, duplicate names are both listed, and order
// follows the order the system reports.
TEST_F(MidiPortServiceTest, ListsNamedPortsInSystemOrderWithTheNameAsId) {
  backend->addSource("Keys");
  backend->addSource(std::nullopt);  // its name cannot be read
  backend->addSource("Pads");
  backend->addSource("Keys");
  backend->addDestination("Synth");
  const auto inputs = service.midiListInputs();
  ASSERT_TRUE(inputs.ok());
  EXPECT_EQ(inputs.value(),
            (std::vector<MidiPortInfo>{{"Keys", "Keys"}, {"Pads", "Pads"}, {"Keys", "Keys"}}));
  EXPECT_EQ(service.midiListOutputs().value(), (std::vector<MidiPortInfo>{{"Synth", "Synth"}}));
}

// Once the backend fails to start, listing, opening and sending all return the backend's text
// unchanged.
TEST_F(MidiPortServiceTest, InitialisationFailurePassesThroughEveryCommandThatReachesTheSystem) {
  backend->addSource("Keys");
  backend->addDestination("Synth");
  backend->failStart("MIDI support could not be initialized");
  EXPECT_EQ(service.midiListInputs().error(), "MIDI support could not be initialized");
  EXPECT_EQ(service.midiListOutputs().error(), "MIDI support could not be initialized");
  EXPECT_EQ(service.midiOpenInput("Keys").error(), "MIDI support could not be initialized");
  EXPECT_EQ(service.midiOpenOutput("Synth").error(), "MIDI support could not be initialized");
}

// Ids match exactly, so a different case or a trailing space is not found; sending to an existing
// but unopened output answers "not open".
TEST_F(MidiPortServiceTest, UnknownIdsAnswerTheNotFoundTexts) {
  backend->addSource("Keys");
  backend->addDestination("Synth");
  EXPECT_EQ(service.midiOpenInput("keys").error(), "MIDI input port not found: keys");
  EXPECT_EQ(service.midiOpenOutput("Synth ").error(), "MIDI output port not found: Synth ");
  EXPECT_EQ(service.midiSend("Synth", bytes({0x90, 60, 90})).error(),
            "MIDI output not open: Synth");
}

// Closing a port that was never opened succeeds.
TEST_F(MidiPortServiceTest, ClosingWhatIsNotOpenAnswersNull) {
  EXPECT_TRUE(service.midiCloseInput("Nothing").ok());
  EXPECT_TRUE(service.midiCloseOutput("Nothing").ok());
}

// Running status is expanded into two full note-ons, while clock and sysex pass through as their
// own messages.
TEST_F(MidiPortServiceTest, OpenInputForwardsEveryMessageAsTheEvent) {
  const auto keys = backend->addSource("Keys");
  ASSERT_TRUE(service.midiOpenInput("Keys").ok());
  backend->play(keys, bytes({0x90, 60, 90, 64, 90}));  // running status
  backend->play(keys, bytes({0xF8}));
  backend->play(keys, bytes({0xF0, 0x7D, 0x01, 0xF7}));
  EXPECT_EQ(heard(), (std::vector<MidiMessage>{{"Keys", bytes({0x90, 60, 90})},
                                               {"Keys", bytes({0x90, 64, 90})},
                                               {"Keys", bytes({0xF8})},
                                               {"Keys", bytes({0xF0, 0x7D, 0x01, 0xF7})}}));
}

// A message converts to JSON as its port and its data bytes as numbers, and the event name is
// fixed.
TEST_F(MidiPortServiceTest, EventPayloadIsPortAndData) {
  const nlohmann::json payload = MidiMessage{"Keys", bytes({0x90, 60, 90})};
  EXPECT_EQ(payload, nlohmann::json::parse(R"({"port":"Keys","data":[144,60,90]})"));
  EXPECT_EQ(kMidiMessageEvent, "midi://message");
}

// Opening the same input twice leaves one backend connection, so each played message is heard
// once.
TEST_F(MidiPortServiceTest, ReopeningAnInputKeepsOneConnectionAndNoDuplicates) {
  const auto keys = backend->addSource("Keys");
  ASSERT_TRUE(service.midiOpenInput("Keys").ok());
  ASSERT_TRUE(service.midiOpenInput("Keys").ok());
  EXPECT_EQ(backend->openConnections(keys), 1);
  backend->play(keys, bytes({0x90, 60, 90}));
  EXPECT_EQ(heard().size(), 1u);
}

// A failed re-open does not keep the earlier connection; the input ends closed and hears nothing.
TEST_F(MidiPortServiceTest, FailedReopenLeavesTheInputClosed) {
  const auto keys = backend->addSource("Keys");
  ASSERT_TRUE(service.midiOpenInput("Keys").ok());
  backend->failOpen("error connecting MIDI input port");
  EXPECT_EQ(service.midiOpenInput("Keys").error(), "error connecting MIDI input port");
  EXPECT_EQ(backend->openConnections(keys), 0);
  backend->play(keys, bytes({0x90, 60, 90}));
  EXPECT_TRUE(heard().empty());
}

// Closing drops the backend connection, and messages played afterwards are not delivered.
TEST_F(MidiPortServiceTest, ClosingAnInputStopsItsEvents) {
  const auto keys = backend->addSource("Keys");
  ASSERT_TRUE(service.midiOpenInput("Keys").ok());
  ASSERT_TRUE(service.midiCloseInput("Keys").ok());
  backend->play(keys, bytes({0x90, 60, 90}));
  EXPECT_TRUE(heard().empty());
  EXPECT_EQ(backend->openConnections(keys), 0);
}

// With two ports of one name, opening and sending both use the first one listed.
TEST_F(MidiPortServiceTest, TwoDevicesOfOneNameReachTheFirst) {
  const auto first = backend->addSource("Keys");
  const auto second = backend->addSource("Keys");
  const auto firstOut = backend->addDestination("Synth");
  const auto secondOut = backend->addDestination("Synth");
  ASSERT_TRUE(service.midiOpenInput("Keys").ok());
  ASSERT_TRUE(service.midiOpenOutput("Synth").ok());
  EXPECT_EQ(backend->openConnections(first), 1);
  EXPECT_EQ(backend->openConnections(second), 0);

  ASSERT_TRUE(service.midiSend("Synth", bytes({0x90, 60, 90})).ok());
  EXPECT_EQ(backend->received(firstOut), std::vector<MidiBytes>{bytes({0x90, 60, 90})});
  EXPECT_TRUE(backend->received(secondOut).empty());
}

// Send passes the bytes to the backend as one packet, without splitting them into messages.
TEST_F(MidiPortServiceTest, SendGoesOutAtOnceAsOnePacket) {
  const auto synth = backend->addDestination("Synth");
  ASSERT_TRUE(service.midiOpenOutput("Synth").ok());
  ASSERT_TRUE(service.midiSend("Synth", bytes({0x90, 60, 90, 0x90, 64, 90})).ok());
  EXPECT_EQ(backend->received(synth), std::vector<MidiBytes>{bytes({0x90, 60, 90, 0x90, 64, 90})});
}

// Opening twice keeps one connection, and a failed re-open leaves the earlier one usable, unlike
// inputs. Closing then makes send answer "not open".
TEST_F(MidiPortServiceTest, OutputsReplaceAndCloseLikeInputs) {
  const auto synth = backend->addDestination("Synth");
  ASSERT_TRUE(service.midiOpenOutput("Synth").ok());
  ASSERT_TRUE(service.midiOpenOutput("Synth").ok());
  EXPECT_EQ(backend->openConnections(synth), 1);

  // A failed re-open leaves the open output as it was.
  backend->failOpen("error creating MIDI output port");
  EXPECT_EQ(service.midiOpenOutput("Synth").error(), "error creating MIDI output port");
  EXPECT_TRUE(service.midiSend("Synth", bytes({0xF8})).ok());

  ASSERT_TRUE(service.midiCloseOutput("Synth").ok());
  EXPECT_EQ(backend->openConnections(synth), 0);
  EXPECT_EQ(service.midiSend("Synth", bytes({0xF8})).error(), "MIDI output not open: Synth");
}

// After the device is removed the output still counts as open, so send reaches the system and
// returns its error, while listing no longer shows it.
TEST_F(MidiPortServiceTest, UnpluggedOutputStaysOpenAndSendAnswersTheSystemsText) {
  const auto synth = backend->addDestination("Synth");
  ASSERT_TRUE(service.midiOpenOutput("Synth").ok());
  backend->remove(synth);
  EXPECT_EQ(service.midiSend("Synth", bytes({0x90, 60, 90})).error(),
            "error sending MIDI message to port");
  EXPECT_TRUE(service.midiListOutputs().value().empty());
}

// Each of the 24 single clock bytes becomes its own message.
TEST_F(MidiPortServiceTest, ClockDeviceGivesAStreamOfOneByteMessages) {
  const auto clock = backend->addSource("Clock");
  ASSERT_TRUE(service.midiOpenInput("Clock").ok());
  for (int i = 0; i < 24; ++i) backend->play(clock, bytes({0xF8}));
  const auto got = heard();
  ASSERT_EQ(got.size(), 24u);
  for (const auto& m : got) EXPECT_EQ(m, (MidiMessage{"Clock", bytes({0xF8})}));
}

}  // namespace
}  // namespace zandiro
