/*
 * Implements the MIDI port backend over JUCE's device classes. On Linux, startClient first checks
 * that the ALSA sequencer can be opened. On Linux and macOS it then creates the virtual output
 * once. The port lists come from JUCE's available devices with that virtual output filtered out;
 * destinations lists it first under a fixed identifier instead. Inputs wrap a JUCE MidiInput whose
 * callback hands raw bytes to the receiver, and outputs wrap a shared JUCE MidiOutput and send
 * each message immediately.
 */
#include "midi/system_midi_backend.h"

#include <juce_audio_devices/juce_audio_devices.h>

#include <algorithm>
#include <string>
#include <utility>

#if JUCE_LINUX
#include <alsa/asoundlib.h>
#endif

namespace zandiro {

namespace {

constexpr const char* kInitialisationFailure = "MIDI support could not be initialized";
// A fixed identifier for the virtual output in destinations. openDestination matches on it instead
// of the identifier the system gives the device.
constexpr const char* kVirtualIdentifier = "zandiro:virtual-output";

#if JUCE_LINUX
// ALSA prints every failure to stderr; a machine without a sequencer is an
// answer here, not a fault to shout about.
void quietAlsaErrors(const char*, int, const char*, int, const char*, ...) {}

// JUCE gives no error when the sequencer cannot be opened, it just lists
// nothing; ask ALSA directly so "no MIDI" is told apart from "no devices".
std::optional<std::string> probeSequencer() {
  // The quiet handler is installed only around the open; passing nullptr afterwards puts ALSA's
  // default handler back for everything else.
  snd_lib_error_set_handler(quietAlsaErrors);
  snd_seq_t* handle = nullptr;
  const int error = snd_seq_open(&handle, "default", SND_SEQ_OPEN_DUPLEX, SND_SEQ_NONBLOCK);
  snd_lib_error_set_handler(nullptr);
  // A failed open gives the initialisation failure text, then ": no ALSA sequencer (", then ALSA's
  // own text for the error code, then ")".
  if (error < 0)
    return std::string(kInitialisationFailure) + ": no ALSA sequencer (" + snd_strerror(error) +
           ")";
  snd_seq_close(handle);
  return std::nullopt;
}
#else
std::optional<std::string> probeSequencer() { return std::nullopt; }
#endif

std::vector<MidiPortEntry> entriesOf(const juce::Array<juce::MidiDeviceInfo>& devices,
                                     const juce::String& skipIdentifier) {
  std::vector<MidiPortEntry> entries;
  for (const auto& device : devices) {
    // An empty skip identifier filters nothing, so when there is no virtual output every device is
    // listed.
    if (skipIdentifier.isNotEmpty() && device.identifier == skipIdentifier) continue;
    // Name first, identifier second: the service matches ports by name, and the backend opens them
    // by identifier.
    entries.push_back({device.name.toStdString(), device.identifier.toStdString()});
  }
  return entries;
}

class SystemInput : public MidiInputConnection, private juce::MidiInputCallback {
 public:
  explicit SystemInput(MidiReceiver receiver) : receiver(std::move(receiver)) {}
  ~SystemInput() override {
    // Stopped before the receiver goes: JUCE waits for a running callback.
    device.reset();
  }

  bool open(const juce::String& identifier) {
    device = juce::MidiInput::openDevice(identifier, this);
    // The device is started only when it opened. A failed open leaves device null, which is
    // reported as false.
    if (device) device->start();
    return device != nullptr;
  }

 private:
  void handleIncomingMidiMessage(juce::MidiInput*, const juce::MidiMessage& message) override {
    // Each JUCE message's raw bytes go to the receiver as one span, and the receiver's parser
    // splits them again if needed.
    receiver(std::span(message.getRawData(), static_cast<size_t>(message.getRawDataSize())));
  }

  MidiReceiver receiver;
  std::unique_ptr<juce::MidiInput> device;
};

class SystemOutput : public MidiOutputConnection {
 public:
  explicit SystemOutput(std::shared_ptr<juce::MidiOutput> device) : device(std::move(device)) {}

  std::optional<std::string> send(std::span<const uint8_t> bytes) override {
    // An empty span sends nothing and still answers success.
    if (bytes.empty()) return std::nullopt;
    device->sendMessageNow(juce::MidiMessage(bytes.data(), static_cast<int>(bytes.size())));
    return std::nullopt;
  }

 private:
  std::shared_ptr<juce::MidiOutput> device;  // shared: the virtual output outlives connections
};

class SystemMidiBackend : public MidiPortBackend {
 public:
  std::optional<std::string> startClient() override {
    // Without a sequencer the virtual output is never created, and the failure text is the answer
    // to every command that starts the client.
    if (auto failure = probeSequencer()) return failure;
    createVirtualOutput();
    return std::nullopt;
  }

  std::vector<MidiPortEntry> sources() override {
    // Our own virtual output shows up as a source; listening to it would
    // feed our chords back to us.
    return entriesOf(juce::MidiInput::getAvailableDevices(), virtualIdentifier());
  }

  std::vector<MidiPortEntry> destinations() override {
    std::vector<MidiPortEntry> entries;
    // The virtual output is listed first and under the fixed identifier, so openDestination can
    // recognise it. The system's own entry for the same device is filtered out below, so it is not
    // listed twice.
    if (virtualOutput) entries.push_back({kMidiClientName, kVirtualIdentifier});
    auto system = entriesOf(juce::MidiOutput::getAvailableDevices(), virtualIdentifier());
    entries.insert(entries.end(), system.begin(), system.end());
    return entries;
  }

  CommandAnswer<std::unique_ptr<MidiInputConnection>> openSource(const MidiPortEntry& port,
                                                                 MidiReceiver receiver) override {
    auto input = std::make_unique<SystemInput>(std::move(receiver));
    if (!input->open(port.identifier))
      return CommandAnswer<std::unique_ptr<MidiInputConnection>>::failure(
          "error connecting MIDI input port");
    return CommandAnswer<std::unique_ptr<MidiInputConnection>>(std::move(input));
  }

  CommandAnswer<std::unique_ptr<MidiOutputConnection>> openDestination(
      const MidiPortEntry& port) override {
    using Answer = CommandAnswer<std::unique_ptr<MidiOutputConnection>>;
    // Every connection to the virtual output shares the one device created in startClient rather
    // than opening another.
    if (port.identifier == kVirtualIdentifier && virtualOutput)
      return Answer(std::make_unique<SystemOutput>(virtualOutput));
    std::shared_ptr<juce::MidiOutput> device = juce::MidiOutput::openDevice(port.identifier);
    if (!device) return Answer::failure("error creating MIDI output port");
    return Answer(std::make_unique<SystemOutput>(std::move(device)));
  }

 private:
  void createVirtualOutput() {
#if JUCE_LINUX || JUCE_MAC
    // Created at most once, so repeated startClient calls keep the same device and its identifier
    // stays stable for filtering. On other platforms it stays null, and destinations lists only
    // system ports.
    if (!virtualOutput) virtualOutput = juce::MidiOutput::createNewDevice(kMidiClientName);
#endif
  }

  juce::String virtualIdentifier() const {
    return virtualOutput ? virtualOutput->getIdentifier() : juce::String();
  }

  std::shared_ptr<juce::MidiOutput> virtualOutput;
};

}  // namespace

std::shared_ptr<MidiPortBackend> makeSystemMidiBackend() {
  return std::make_shared<SystemMidiBackend>();
}

}  // namespace zandiro
