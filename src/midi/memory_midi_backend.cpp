/*
 * Simulates a MIDI system in memory. All devices live in one Devices record, shared by the backend
 * and every connection it opens and guarded by a single mutex. play calls each receiver of a
 * source while holding the lock, and a destination records each send. Connections keep only a
 * device id and look it up on each use, so an unplugged device makes them go dead. The texts set
 * by failStart and failOpen are returned by startClient and the open calls until they are reset to
 * none.
 */
#include "midi/memory_midi_backend.h"

#include <string>
#include <utility>

namespace zandiro {

struct MemoryMidiBackend::Devices {
  struct Device {
    std::optional<std::string> name;
    bool isSource = false;
    bool plugged = true;
    // Only open inputs add receivers; connections counts open inputs and outputs alike.
    std::map<int, MidiReceiver> receivers;  // by connection
    int connections = 0;
    std::vector<MidiBytes> received;
  };

  // Held while bytes are delivered, so a closed input never hears another byte.
  mutable std::mutex lock;
  // Devices are only marked unplugged, never erased, so a lookup by id succeeds for as long as
  // this record lives.
  std::map<DeviceId, Device> byId;
  // Ids start at 1 and are never reused, even after a device is removed.
  DeviceId nextDevice = 1;
  // Connection ids are unique across all devices, so one input's close removes only its own
  // receiver.
  int nextConnection = 1;
  std::optional<std::string> startFailure;
  std::optional<std::string> openFailure;

  // Returns null for an unknown id. Callers hold the lock while they use the result.
  Device* find(DeviceId id) {
    auto found = byId.find(id);
    return found == byId.end() ? nullptr : &found->second;
  }

  std::vector<MidiPortEntry> list(bool wantSources) const {
    std::lock_guard guard(lock);
    std::vector<MidiPortEntry> entries;
    for (const auto& [id, device] : byId)
      if (device.plugged && device.isSource == wantSources)
        entries.push_back({device.name, std::to_string(id)});
    return entries;
  }
};

namespace {

using Devices = MemoryMidiBackend::Devices;

class MemoryInput : public MidiInputConnection {
 public:
  MemoryInput(std::shared_ptr<Devices> devices, int device, int connection)
      : devices(std::move(devices)), device(device), connection(connection) {}
  // Under the lock, the destructor waits for a play running on another thread to finish. If the
  // device was unplugged, its receivers are already gone, and only the count drops.
  ~MemoryInput() override {
    std::lock_guard guard(devices->lock);
    if (auto* d = devices->find(device)) {
      d->receivers.erase(connection);
      --d->connections;
    }
  }

 private:
  std::shared_ptr<Devices> devices;
  int device;
  int connection;
};

class MemoryOutput : public MidiOutputConnection {
 public:
  MemoryOutput(std::shared_ptr<Devices> devices, int device)
      : devices(std::move(devices)), device(device) {}
  ~MemoryOutput() override {
    std::lock_guard guard(devices->lock);
    if (auto* d = devices->find(device)) --d->connections;
  }

  std::optional<std::string> send(std::span<const uint8_t> bytes) override {
    std::lock_guard guard(devices->lock);
    auto* d = devices->find(device);
    // An unplugged device refuses the send, the way a vanished port would.
    if (!d || !d->plugged) return "error sending MIDI message to port";
    d->received.emplace_back(bytes.begin(), bytes.end());
    return std::nullopt;
  }

 private:
  std::shared_ptr<Devices> devices;
  int device;
};

}  // namespace

MemoryMidiBackend::MemoryMidiBackend() : devices(std::make_shared<Devices>()) {}

MemoryMidiBackend::DeviceId MemoryMidiBackend::addSource(std::optional<std::string> name) {
  std::lock_guard guard(devices->lock);
  const DeviceId id = devices->nextDevice++;
  // byId[id] creates a Device with plugged set; a destination keeps isSource false.
  Devices::Device& device = devices->byId[id];
  device.name = std::move(name);
  device.isSource = true;
  return id;
}

MemoryMidiBackend::DeviceId MemoryMidiBackend::addDestination(std::optional<std::string> name) {
  std::lock_guard guard(devices->lock);
  const DeviceId id = devices->nextDevice++;
  devices->byId[id].name = std::move(name);
  return id;
}

void MemoryMidiBackend::remove(DeviceId device) {
  std::lock_guard guard(devices->lock);
  if (auto* d = devices->find(device)) {
    d->plugged = false;
    // Dropping the receivers stops the bytes to open inputs at once. The connections count stays
    // until those connection objects are destroyed.
    d->receivers.clear();
  }
}

void MemoryMidiBackend::play(DeviceId source, std::span<const uint8_t> bytes) {
  std::lock_guard guard(devices->lock);
  if (auto* d = devices->find(source))
    for (const auto& [connection, receiver] : d->receivers) receiver(bytes);
}

std::vector<MidiBytes> MemoryMidiBackend::received(DeviceId destination) const {
  std::lock_guard guard(devices->lock);
  auto found = devices->byId.find(destination);
  // Returns a copy, so the caller may read it while sends continue; an unknown id gives an empty
  // list.
  return found == devices->byId.end() ? std::vector<MidiBytes>{} : found->second.received;
}

void MemoryMidiBackend::clearReceived(DeviceId destination) {
  std::lock_guard guard(devices->lock);
  if (auto* d = devices->find(destination)) d->received.clear();
}

int MemoryMidiBackend::openConnections(DeviceId device) const {
  std::lock_guard guard(devices->lock);
  auto found = devices->byId.find(device);
  return found == devices->byId.end() ? 0 : found->second.connections;
}

void MemoryMidiBackend::failStart(std::optional<std::string> text) {
  std::lock_guard guard(devices->lock);
  devices->startFailure = std::move(text);
}

void MemoryMidiBackend::failOpen(std::optional<std::string> text) {
  std::lock_guard guard(devices->lock);
  devices->openFailure = std::move(text);
}

std::optional<std::string> MemoryMidiBackend::startClient() {
  std::lock_guard guard(devices->lock);
  return devices->startFailure;
}

std::vector<MidiPortEntry> MemoryMidiBackend::sources() { return devices->list(true); }

std::vector<MidiPortEntry> MemoryMidiBackend::destinations() { return devices->list(false); }

CommandAnswer<std::unique_ptr<MidiInputConnection>> MemoryMidiBackend::openSource(
    const MidiPortEntry& port, MidiReceiver receiver) {
  using Answer = CommandAnswer<std::unique_ptr<MidiInputConnection>>;
  std::lock_guard guard(devices->lock);
  // A simulated open failure is checked before the port, so it applies to any identifier.
  if (devices->openFailure) return Answer::failure(*devices->openFailure);
  // The identifier must be a decimal id, as sources() gives it.
  const DeviceId id = std::stoi(port.identifier);
  auto* d = devices->find(id);
  // An unknown or unplugged device, or a destination, gives the same error text.
  if (!d || !d->plugged || !d->isSource) return Answer::failure("invalid port");
  const int connection = devices->nextConnection++;
  d->receivers.emplace(connection, std::move(receiver));
  ++d->connections;
  return Answer(std::make_unique<MemoryInput>(devices, id, connection));
}

CommandAnswer<std::unique_ptr<MidiOutputConnection>> MemoryMidiBackend::openDestination(
    const MidiPortEntry& port) {
  using Answer = CommandAnswer<std::unique_ptr<MidiOutputConnection>>;
  std::lock_guard guard(devices->lock);
  if (devices->openFailure) return Answer::failure(*devices->openFailure);
  const DeviceId id = std::stoi(port.identifier);
  auto* d = devices->find(id);
  // The same checks as openSource, except the device must not be a source.
  if (!d || !d->plugged || d->isSource) return Answer::failure("invalid port");
  ++d->connections;
  return Answer(std::make_unique<MemoryOutput>(devices, id));
}

}  // namespace zandiro
