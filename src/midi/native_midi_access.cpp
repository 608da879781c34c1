#include "midi/native_midi_access.h"

#include <utility>

namespace zandiro {

namespace {

// Closer than this, a timer would only add its own lateness.
constexpr double kImmediateWithinMs = 1;

}  // namespace

NativeMidiOutput::NativeMidiOutput(MidiPortInfo info, MidiPortService& host, MidiTimers& timers)
    : MidiOutputPort(std::move(info)), host(host), timers(timers) {}

void NativeMidiOutput::send(std::span<const uint8_t> bytes, std::optional<double> timestampMs) {
  MidiBytes copy(bytes.begin(), bytes.end());
  // The delay is the timestamp minus now on the same millisecond clock. A timestamp of 1000 at now
  // 990 waits 10 ms, while 1000.5 at now 1000 is sent at once, and a past timestamp gives a
  // negative delay that is also sent at once.
  const double delay = timestampMs ? *timestampMs - timers.nowMs() : 0;
  if (delay > kImmediateWithinMs) {
    timers.callAfter(delay,
                     [self = shared_from_this(), copy = std::move(copy)] { self->sendNow(copy); });
    return;
  }
  sendNow(copy);
}

void NativeMidiOutput::sendNow(const MidiBytes& bytes) {
  // A failed open leaves the port closed, so the next send tries again.
  if (!isOpen) isOpen = host.midiOpenOutput(id()).ok();
  // The answer is ignored. If the open failed, midiSend answers "not open" and this message is
  // lost.
  host.midiSend(id(), bytes);
}

NativeMidiInput::NativeMidiInput(MidiPortInfo info, MidiPortService& host)
    : MidiInputPort(std::move(info)), host(host) {}

void NativeMidiInput::setOnMidiMessage(MidiMessageHandler newHandler) {
  // The handler is stored before the host call, so messages arriving right after the open find it
  // set.
  handler = std::move(newHandler);
  if (handler) {
    host.midiOpenInput(id());
  } else {
    host.midiCloseInput(id());
  }
}

void NativeMidiInput::dispatch(std::span<const uint8_t> data) {
  // A copy: the handler may replace or clear itself while it runs.
  if (auto current = handler) current(data);
}

NativeMidiAccess::NativeMidiAccess(MidiPortService& host, MidiTimers& timers,
                                   const std::vector<MidiPortInfo>& outputPorts,
                                   const std::vector<MidiPortInfo>& inputPorts) {
  for (const MidiPortInfo& port : outputPorts)
    outputs.add(std::make_shared<NativeMidiOutput>(port, host, timers));
  for (const MidiPortInfo& port : inputPorts) {
    auto input = std::make_shared<NativeMidiInput>(port, host);
    inputs.add(input);
    listening.add(std::move(input));
  }
  messages = host.midiMessageEvent().connect([this](const MidiMessage& message) {
    // A message whose port was not listed when this access was made finds no input and is ignored.
    if (auto input = listening.find(message.port)) input->dispatch(message.data);
  });
}

CommandAnswer<std::shared_ptr<MidiAccess>> requestNativeMidiAccess(MidiPortService& host,
                                                                   MidiTimers& timers) {
  using Answer = CommandAnswer<std::shared_ptr<MidiAccess>>;
  // Both lists are requested before either is checked, so when both fail the outputs' error is the
  // one returned.
  auto outputs = host.midiListOutputs();
  auto inputs = host.midiListInputs();
  if (!outputs.ok()) return Answer::failure(outputs.error());
  if (!inputs.ok()) return Answer::failure(inputs.error());
  return Answer(std::make_shared<NativeMidiAccess>(host, timers, outputs.value(), inputs.value()));
}

}  // namespace zandiro
