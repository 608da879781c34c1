#include "plugin/zandiro_processor.h"

#include "host/desktop_clipboard.h"
#include "midi/memory_midi_backend.h"
#include "midi/midi_port_refresh.h"
#include "plugin/zandiro_editor.h"
#include "state/session.h"

namespace zandiro {

namespace {
constexpr int kMidiInDrainMs = 5;
}  // namespace

ZandiroProcessor::ZandiroProcessor()
    : juce::AudioProcessor(
          BusesProperties().withOutput("Output", juce::AudioChannelSet::stereo(), true)) {
  sound = new juce::AudioParameterBool(juce::ParameterID{"sound", 1}, "Built-in sound", true);
  addParameter(sound);
  requestBuild({});
}

ZandiroProcessor::~ZandiroProcessor() {
  // The workbench belongs to the message thread: from another thread it goes
  // while that thread waits, so no build or timer of it is half way through.
  std::optional<juce::MessageManagerLock> messageThreadWaits;
  if (!onMessageThread() && juce::MessageManager::getInstanceWithoutCreating() != nullptr)
    messageThreadWaits.emplace();
  alive.reset();
  stopTimer();
  storeFeed.unsubscribe();
  output.forgetWaitingStart();
  bench.reset();
}

bool ZandiroProcessor::onMessageThread() {
  auto* messages = juce::MessageManager::getInstanceWithoutCreating();
  return messages != nullptr &&
         (messages->isThisTheMessageThread() || messages->currentThreadHasLockedMessageManager());
}

void ZandiroProcessor::requestBuild(PendingBuild build) {
  {
    std::scoped_lock hold(stateLock);
    pending = std::move(build);
    ++pendingGeneration;
  }
  if (onMessageThread()) {
    buildPending();
    return;
  }
  juce::MessageManager::callAsync([this, alive = std::weak_ptr<bool>(alive)] {
    if (!alive.expired()) buildPending();
  });
}

void ZandiroProcessor::buildPending() {
  // The state stays pending, and is what other threads read, until the
  // workbench built from it stands.
  std::optional<PendingBuild> build;
  std::uint64_t generation = 0;
  {
    std::scoped_lock hold(stateLock);
    build = pending;
    generation = pendingGeneration;
  }
  if (!build) return;
  buildWorkbench(*build);
  {
    std::scoped_lock hold(stateLock);
    if (pendingGeneration == generation) pending.reset();
  }
  feedHostScript();
}

Workbench& ZandiroProcessor::workbench() {
  buildPending();
  return *bench;
}

void ZandiroProcessor::buildWorkbench(const PendingBuild& build) {
  if (openEditor) openEditor->dropInterface();
  storeFeed.unsubscribe();
  output.forgetWaitingStart();
  bench.reset();
  auto fresh = std::make_shared<MemoryKeyValueStore>();
  if (!build.state.sessionText.empty())
    (void)fresh->set(std::string(kSessionKey), build.state.sessionText);
  {
    std::scoped_lock hold(stateLock);
    storage = fresh;
  }
  // No system MIDI ports: the host's track is this instance's MIDI.
  midiBackend = std::make_shared<MemoryMidiBackend>();
  hostSource = midiBackend->addSource(std::string(kHostMidiPortName));
  bench = std::make_unique<Workbench>(
      *fresh, std::make_shared<DesktopClipboard>(),
      WorkbenchOptions{.midiBackend = midiBackend, .reducedMotion = false, .audioOutput = &output});
  Store& store = bench->store();
  const StartUpSource source = bench->restoreSession("");
  store.setBpm(build.state.bpm);
  if (build.problem == PluginStateProblem::NewerVersion)
    store.setLastAction(std::string(kNewerPluginStateStatus));
  else if (build.problem == PluginStateProblem::Unreadable ||
           source == StartUpSource::UnusableSession)
    store.setLastAction(std::string(kUnreadablePluginStateStatus));
  // The host's track is this instance's one input: the step and trigger
  // modes hear it without a trip to the MIDI panel.
  (void)refreshMidiPorts(store, bench->midiDevices());
  storeFeed = store.subscribe([this] { feedHostScript(); });
  feedHostScript();
  // The sound engine starts at once: the host's transport may roll before
  // anyone presses Play.
  bench->soundEngine().ensureAudioStarted([] {});
  if (openEditor) openEditor->showInterface(*bench);
  startTimer(kMidiInDrainMs);
}

void ZandiroProcessor::timerCallback() {
  midiIn.drain([this](std::span<const std::uint8_t> bytes) {
    if (midiBackend) midiBackend->play(hostSource, bytes);
  });
}

void ZandiroProcessor::feedHostScript() {
  {
    // A state the host has just set plays already; the workbench built from
    // it will feed on.
    std::scoped_lock hold(stateLock);
    if (pending) return;
  }
  const WorkbenchState& state = bench->store().state();
  bpmForState.store(state.bpm);
  publishHostScript(hostScriptOf(state));
}

void ZandiroProcessor::publishHostScript(PlaybackScript script) {
  std::scoped_lock hold(feedLock);
  if (samePlay(script, lastHostScript)) return;
  if (output.scheduler().setHostScript(std::make_unique<const PlaybackScript>(script)))
    lastHostScript = std::move(script);
}

void ZandiroProcessor::prepareToPlay(double sampleRate, int maximumExpectedSamplesPerBlock) {
  preparedRate.store(sampleRate);
  const bool tookOver = output.prepare(sampleRate, maximumExpectedSamplesPerBlock);
  setLatencySamples(output.latency());
  if (!tookOver) return;
  // A new synthesizer took over at a new rate or block size: the engine
  // hands it the master volume and the synth settings again, as after a
  // device switch in the desktop app.
  auto reapply = [this, sampleRate] {
    if (bench) bench->soundEngine().finishOutputSwitch({true, sampleRate, {}});
  };
  if (onMessageThread())
    reapply();
  else
    juce::MessageManager::callAsync([reapply, alive = std::weak_ptr<bool>(alive)] {
      if (!alive.expired()) reapply();
    });
}

bool ZandiroProcessor::isBusesLayoutSupported(const BusesLayout& layouts) const {
  const auto out = layouts.getMainOutputChannelSet();
  return out == juce::AudioChannelSet::stereo() || out == juce::AudioChannelSet::mono();
}

void ZandiroProcessor::processBlock(juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi) {
  juce::ScopedNoDenormals noDenormals;
  PluginAudioOutput::Block block;
  block.samples = buffer.getNumSamples();
  // What comes in goes to the input modes, not through: the track carries
  // this instance's chords.
  for (const auto meta : midi)
    midiIn.push({meta.data, static_cast<size_t>(std::max(0, meta.numBytes))});
  midi.clear();
  if (buffer.getNumChannels() == 0 || block.samples == 0) return;
  block.left = buffer.getWritePointer(0);
  block.right = buffer.getNumChannels() > 1 ? buffer.getWritePointer(1) : block.left;
  std::optional<HostReading> reading;
  if (auto* head = getPlayHead()) {
    if (const auto position = head->getPosition()) {
      reading.emplace();
      reading->playing = position->getIsPlaying();
      if (const auto bpm = position->getBpm()) reading->bpm = *bpm;
      if (const auto ppq = position->getPpqPosition()) reading->ppq = *ppq;
      if (const auto frame = position->getTimeInSamples()) reading->timeInSamples = *frame;
    }
  }
  block.host = hostPosition.next(reading, block.samples, preparedRate.load());
  block.sound = sound->get();
  output.process(block, midi);
  for (int channel = 2; channel < buffer.getNumChannels(); ++channel)
    buffer.clear(channel, 0, block.samples);
}

juce::AudioProcessorEditor* ZandiroProcessor::createEditor() { return new ZandiroEditor(*this); }

std::string ZandiroProcessor::stateText() {
  PluginState state;
  state.bpm = bpmForState.load();
  state.sound = sound->get();
  if (onMessageThread() && bench) {
    buildPending();
    const WorkbenchState& now = bench->store().state();
    state.sessionText = sessionText(now, now.userVoicings);
    return pluginStateText(state);
  }
  std::shared_ptr<MemoryKeyValueStore> stored;
  {
    std::scoped_lock hold(stateLock);
    // A state set a moment ago and not yet built is what the instance holds.
    if (pending) return pluginStateText(pending->state);
    stored = storage;
  }
  // Off the message thread: the session as last written, a moment behind at most.
  if (stored)
    if (auto text = stored->get(std::string(kSessionKey))) state.sessionText = std::move(*text);
  return pluginStateText(state);
}

void ZandiroProcessor::getStateInformation(juce::MemoryBlock& destination) {
  const std::string text = stateText();
  destination.replaceAll(text.data(), text.size());
}

void ZandiroProcessor::setStateInformation(const void* data, int sizeInBytes) {
  if (data == nullptr || sizeInBytes < 0) sizeInBytes = 0;
  const std::string_view text(static_cast<const char*>(data), static_cast<size_t>(sizeInBytes));
  const PluginStateRead read = readPluginState(text);
  PendingBuild build{read.state.value_or(PluginState{}), read.problem};
  bpmForState.store(build.state.bpm);
  *sound = build.state.sound;
  if (!onMessageThread() && !build.state.sessionText.empty()) {
    // The host may roll before the message thread builds the workbench: the
    // state's progression plays from now, read the way the workbench will.
    Store scratch;
    MemoryKeyValueStore scratchStorage;
    (void)scratchStorage.set(std::string(kSessionKey), build.state.sessionText);
    if (restoreSession(scratch, scratchStorage, [](double) {}) == RestoreOutcome::Restored) {
      scratch.setBpm(build.state.bpm);
      publishHostScript(hostScriptOf(scratch.state()));
    }
  }
  requestBuild(std::move(build));
}

}  // namespace zandiro

// The entry point every plugin format's wrapper calls.
juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter() { return new zandiro::ZandiroProcessor(); }
