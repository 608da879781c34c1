#pragma once

#include <juce_core/juce_core.h>

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include "audio/playback_script.h"
#include "audio/synth_event_sink.h"

namespace zandiro {

// Sound is scheduled this far ahead of the audio clock, so that the interface
// thread hears of a chord before it sounds (MIDI out, the display).
inline constexpr double kLookAheadSeconds = 0.02;
// A stopped run fades to this level; the level comes back once the faded
// voices are over, unless a newer run has started.
inline constexpr double kSilencedLevelDb = -99;
inline constexpr double kStopFadeSeconds = 0.02;
inline constexpr double kLevelRestoreDelaySeconds = 0.42;
// The first step and the first beat come this long after run time 0.
inline constexpr double kRunStartOffsetSeconds = 0.06;

// Where a plugin host's transport stands at the first sample of a block.
struct HostTransport {
  bool playing = false;
  double bpm = 120;
  double ppq = 0;  // quarter notes from the start of the host's timeline
};
// A host position further than this from where the last block left it is a
// jump (a cycle, a relocation): the walk starts again there.
inline constexpr double kHostJumpBeats = 0.05;

// Plays runs on the audio clock. The interface thread hands over a script
// (which it keeps owning) and a stop through a lock-free FIFO, and the live
// settings through one atomic word; the thread that owns the clock (the audio
// callback, or the silent clock's thread) walks the script ahead of the
// clock and schedules its notes, clicks and level changes straight into the
// synthesizer. What happened goes back through another FIFO as reports. The
// audio side never allocates, locks or waits.
class PlaybackScheduler {
 public:
  static constexpr int kCommandCapacity = 64;
  // Reports pile up while the interface thread is busy: at the fastest
  // arpeggio about 70 a second. Display reports leave room for the ends.
  static constexpr int kReportCapacity = 4096;
  static constexpr int kEndReserve = 16;

  PlaybackScheduler();
  ~PlaybackScheduler();
  PlaybackScheduler(const PlaybackScheduler&) = delete;
  PlaybackScheduler& operator=(const PlaybackScheduler&) = delete;

  // Interface thread. A run replaces any run before it. False when the
  // command could not be queued (the clock has stopped for a long while).
  bool start(std::unique_ptr<const PlaybackScript> script);
  // Lets the run go at `atSeconds`: its voices released and faded out.
  bool stop(RunToken run, double atSeconds);
  void setLiveSettings(const LivePlaybackSettings& settings);
  // What plays while a plugin host's transport rolls, replacing the one
  // before; it always loops over its range. False when it could not be queued.
  bool setHostScript(std::unique_ptr<const PlaybackScript> script);
  // Hands every report waiting to `each`, in order, and frees the scripts the
  // audio side no longer reads.
  template <class Each>
  void takeReports(Each&& each) {
    std::scoped_lock hold(interfaceSide);
    const auto scope = reports.read(reports.getNumReady());
    scope.forEach([&](int index) { each(reportSlots[static_cast<size_t>(index)]); });
    freeRetiredScripts();
  }

  // The clock's thread: schedules everything due before `horizonSample`
  // (the end of the block about to be rendered, plus the look-ahead).
  void produceUntil(std::int64_t horizonSample, double sampleRate, SynthEventSink& sink);
  // The clock's thread, before produceUntil for a block that starts at
  // `blockStart`: while the host rolls, the host script plays with the
  // host's tempo, its range repeated from the host's beat 0, so the host's
  // position decides the chord and the place in its arpeggio. A step the host
  // starts inside sounds at once for what is left of it. The host stopping
  // lets the run go; a run started by Play plays on while the host is stopped.
  void followHost(const HostTransport& host, std::int64_t blockStart, int blockSamples,
                  double sampleRate, SynthEventSink& sink);

  // Read on the clock's thread, or in tests when it is idle.
  bool isPlaying() const { return current != nullptr; }
  bool isFollowingHost() const { return following; }
  int droppedReports() const { return dropped.load(std::memory_order_relaxed); }

 private:
  struct Command {
    enum class Kind : std::uint8_t { Start, Stop, HostScript } kind = Kind::Start;
    const PlaybackScript* script = nullptr;
    RunToken token = 0;
    double atSeconds = 0;
  };

  // Interface side: queues a command that carries a script, and keeps the script.
  bool handOver(Command::Kind kind, std::unique_ptr<const PlaybackScript> script);
  void applyCommands(SynthEventSink& sink);
  void begin(const PlaybackScript* script, SynthEventSink& sink);
  void letGoOfSound(std::int64_t at, SynthEventSink& sink);
  void beginAtHost(double ppq, double hostBpm, double audioTime, SynthEventSink& sink);
  void keepPlaceAtNewTempo(double audioTime, double hostBpm);
  void letGo(double audioTime, SynthEventSink& sink);
  void step(double audioTime, SynthEventSink& sink);
  void beat(double audioTime, SynthEventSink& sink);
  void sound(double audioTime, const NoteStep& step, SynthEventSink& sink);
  // Beats from the step to the end of its chord, or of the range if sooner.
  double restOfChord(const NoteStep& step) const;
  void notes(SynthEvent::Kind kind, std::span<const int> notes, double audioTime,
             SynthEventSink& sink);
  void taggedNote(VoiceGroup voice, int note, double from, double to, SynthEventSink& sink);
  void report(PlaybackReport::Kind kind, double audioTime, int chord = 0, double beats = 0);
  void retire(const PlaybackScript* script);
  // Retires a script the audio side is done with, unless it is still the host script.
  void release(const PlaybackScript* script);
  void freeRetiredScripts();
  std::int64_t sampleAt(double seconds) const { return std::llround(seconds * rate); }
  double secondsOf(double beats) const { return 60 / bpm * beats; }
  LivePlaybackSettings live() const;

  // Interface thread. A plugin host may hand over a script from a thread of
  // its own: the lock keeps the sending side to one thread at a time (the
  // audio side never takes it).
  std::mutex interfaceSide;
  std::vector<std::unique_ptr<const PlaybackScript>> published;

  juce::AbstractFifo commands{kCommandCapacity};
  std::vector<Command> commandSlots = std::vector<Command>(kCommandCapacity);
  juce::AbstractFifo reports{kReportCapacity};
  std::vector<PlaybackReport> reportSlots = std::vector<PlaybackReport>(kReportCapacity);
  // Scripts the audio side has let go of, for the interface thread to free.
  juce::AbstractFifo retired{kCommandCapacity};
  std::vector<const PlaybackScript*> retiredSlots =
      std::vector<const PlaybackScript*>(kCommandCapacity);
  std::atomic<std::uint32_t> liveWord{0};
  std::atomic<int> dropped{0};

  // The clock's thread.
  double rate = 48000;
  const PlaybackScript* current = nullptr;
  const PlaybackScript* hostScript = nullptr;
  bool hostScriptChanged = false;
  bool following = false;      // the host rolls and the host script plays
  double expectedHostPpq = 0;  // where the next block should start
  // The run's tempo, run time 0 on the audio clock, when its first beat
  // comes and which beat of the range that is: a script's own for a run
  // started by Play, the host's for a followed one.
  double bpm = 120;
  double origin = 0;
  double beatOffsetSeconds = kRunStartOffsetSeconds;
  double beatBase = 0;
  std::optional<NoteStep> pendingStep;  // the step the host started inside
  std::optional<NoteSchedule> schedule;
  std::optional<int> heldChord;  // the block chord sounding, Off mode only
  double nextStepRunTime = 0;
  long beatCount = 0;
  bool endPlaced = false;  // the next "step" is the end
  std::optional<double> levelRestoreTime;
  std::uint32_t lastTag = 0;
};

}  // namespace zandiro
