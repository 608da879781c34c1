#include "audio/synth_renderer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "allocation_counter.h"
#include "audio/synth_event_queue.h"
#include "audio/voice_player.h"

namespace zandiro {
namespace {

constexpr double kRate = 48000;

struct Rendered {
  std::vector<float> left;
  std::vector<float> right;
};

// Posts the events, then renders `samples` in device-sized blocks.
Rendered render(SynthRenderer& renderer, const std::vector<SynthEvent>& events, int samples) {
  for (const SynthEvent& e : events) EXPECT_TRUE(renderer.post(e));
  Rendered out{std::vector<float>(samples), std::vector<float>(samples)};
  for (int at = 0; at < samples; at += 256)
    renderer.process(&out.left[at], &out.right[at], std::min(256, samples - at));
  return out;
}

float peak(const std::vector<float>& samples, int from, int to) {
  float loudest = 0;
  for (int i = from; i < to; ++i) loudest = std::max(loudest, std::abs(samples[i]));
  return loudest;
}

TEST(SynthRenderer, NoteSoundsFromItsExactSample) {
  for (std::int64_t onset : {1000, 1024, 5003}) {
    SynthRenderer renderer(kRate, 256);
    const Rendered out = render(renderer, {noteOnEvent(onset, VoiceGroup::Chord, 60)}, 8000);
    const auto heard = static_cast<int>(onset) + renderer.latency();
    EXPECT_EQ(peak(out.left, 0, heard), 0.0f) << onset;
    EXPECT_NE(out.left[heard], 0.0f) << onset;
  }
}

TEST(SynthRenderer, ClicksBypassTheToneFilterAndTheReverb) {
  const int noteOff = static_cast<int>(0.05 * kRate);
  auto note = [&](VoiceGroup voice, bool darkTone) {
    SynthRenderer renderer(kRate, 256);
    std::vector<SynthEvent> events;
    if (darkTone) events.push_back(toneEvent(0, toneForSynthTone(0)));  // 150 Hz
    events.push_back(noteOnEvent(0, voice, 96));
    events.push_back(noteOffEvent(noteOff, voice, 96));
    return render(renderer, events, static_cast<int>(0.6 * kRate)).left;
  };
  const int attackWindow = static_cast<int>(0.03 * kRate);
  EXPECT_GT(peak(note(VoiceGroup::Chord, false), 0, attackWindow), 0.2f);
  EXPECT_LT(peak(note(VoiceGroup::Chord, true), 0, attackWindow), 0.01f);  // C7 far above 150 Hz
  EXPECT_GT(peak(note(VoiceGroup::Click, true), 0, attackWindow), 0.1f);

  // Long after both were let go, only the chord voice's reverb still rings.
  const int tailFrom = static_cast<int>(0.3 * kRate), tailTo = static_cast<int>(0.6 * kRate);
  EXPECT_GT(peak(note(VoiceGroup::Chord, false), tailFrom, tailTo), 1e-4f);
  EXPECT_EQ(peak(note(VoiceGroup::Click, false), tailFrom, tailTo), 0.0f);
}

// A new run sets the level at once; the fade of the run stopped just before
// must not come after it and mute the new notes.
TEST(SynthRenderer, SettingTheChordLevelDropsLevelChangesScheduledAfterIt) {
  const int fadeAt = 9600;
  auto held = [&](bool restored) {
    SynthRenderer renderer(kRate, 256);
    std::vector<SynthEvent> events{
        noteOnEvent(0, VoiceGroup::Chord, 60),
        levelEvent(SynthEvent::Kind::RampChordLevel, fadeAt, -99, 0.02),
    };
    if (restored) events.push_back(levelEvent(SynthEvent::Kind::SetChordLevel, 4800, -9));
    // After the reverb's tail of what was heard before the fade.
    return peak(render(renderer, events, 110000).left, 100000, 110000);
  };
  EXPECT_LT(held(false), 1e-3f);
  EXPECT_GT(held(true), 0.1f);
}

TEST(SynthEventQueue, WaitingEventsComeOutInTimeThenPostingOrder) {
  SynthEventQueue queue;
  queue.post(noteOnEvent(300, VoiceGroup::Chord, 1));
  queue.post(noteOffEvent(100, VoiceGroup::Chord, 2));
  queue.post(noteOnEvent(100, VoiceGroup::Chord, 3));  // same sample: after the release
  queue.post(noteOnEvent(200, VoiceGroup::Chord, 4));
  int arrivals = 0;
  queue.collect([&](const SynthEvent&) { ++arrivals; });
  EXPECT_EQ(arrivals, 4);
  std::vector<int> order;
  while (const SynthEvent* e = queue.earliest()) {
    order.push_back(e->note);
    queue.popEarliest();
  }
  EXPECT_EQ(order, (std::vector<int>{2, 3, 4, 1}));
}

TEST(SynthEventQueue, ReleasesKeepRoomWhenNoteOnsFillThePostingFifo) {
  SynthEventQueue queue;
  int noteOnsTaken = 0;
  while (queue.post(noteOnEvent(100, VoiceGroup::Chord, 60))) ++noteOnsTaken;
  EXPECT_EQ(noteOnsTaken, SynthEventQueue::kPostedCapacity - SynthEventQueue::kReleaseReserve);
  int releasesTaken = 0;
  while (queue.post(noteOffEvent(200, VoiceGroup::Chord, 60))) ++releasesTaken;
  EXPECT_EQ(releasesTaken, SynthEventQueue::kReleaseReserve - 1);  // the FIFO keeps one slot free
  EXPECT_FALSE(queue.post(releaseAllEvent(300, VoiceGroup::Chord)));
  EXPECT_EQ(queue.droppedCount(), 3);  // the note-on and the release that found no room, and this
}

TEST(SynthEventQueue, AFullWaitingListGivesItsLatestNoteOnToARelease) {
  SynthEventQueue queue;
  // Fill the waiting list with note-ons at samples 0, 1, 2...
  int sample = 0;
  while (queue.waitingSize() < SynthEventQueue::kWaitingCapacity) {
    for (int i = 0; i < 512; ++i) queue.post(noteOnEvent(sample++, VoiceGroup::Chord, 60));
    queue.collect([](const SynthEvent&) {});
  }
  const int latest = sample - 1;
  queue.post(noteOnEvent(5, VoiceGroup::Chord, 61));  // dropped: no room for a note-on
  queue.post(noteOffEvent(10, VoiceGroup::Chord, 60));
  queue.collect([](const SynthEvent&) {});
  EXPECT_EQ(queue.waitingSize(), SynthEventQueue::kWaitingCapacity);
  std::vector<SynthEvent> out;
  while (const SynthEvent* e = queue.earliest()) {
    out.push_back(*e);
    queue.popEarliest();
  }
  const bool releaseKept = std::any_of(out.begin(), out.end(), [](const SynthEvent& e) {
    return e.kind == SynthEvent::Kind::NoteOff;
  });
  EXPECT_TRUE(releaseKept);
  EXPECT_EQ(out.back().sample, latest - 1);  // the latest note-on made the room
  EXPECT_TRUE(
      std::none_of(out.begin(), out.end(), [](const SynthEvent& e) { return e.note == 61; }));
  EXPECT_GE(queue.droppedCount(), 2);
}

TEST(SynthRenderer, ReleasingAVoiceCancelsTheNotesAlreadyScheduledAfterIt) {
  // A stop while the next held chord waits in the look-ahead: its note-ons
  // were posted before the release, for a later sample. Four seconds on, only
  // a note posted after the release may still sound.
  auto soundingAfter = [](std::vector<SynthEvent> events) {
    SynthRenderer renderer(kRate, 256);
    render(renderer, events, 4 * 48000);
    return renderer.soundingChordNotes();
  };
  const SynthEvent started = noteOnEvent(0, VoiceGroup::Chord, 60);
  const SynthEvent waiting = noteOnEvent(960, VoiceGroup::Chord, 64);
  const SynthEvent stop = releaseAllEvent(480, VoiceGroup::Chord);
  EXPECT_EQ(soundingAfter({started, waiting, stop}), 0);
  EXPECT_EQ(soundingAfter({started, waiting, stop, noteOnEvent(1440, VoiceGroup::Chord, 67)}), 1);
  // A click scheduled after the chord voice's release is not the chord's to cancel.
  const SynthEvent click = noteOnEvent(960, VoiceGroup::Click, 84);
  SynthRenderer renderer(kRate, 256);
  const Rendered out = render(renderer, {click, stop}, 4800);
  EXPECT_GT(peak(out.left, 960, 4800), 0.01f);
}

TEST(VoicePlayer, HoldsThirtyTwoNotesAndGivesReleasedVoicesToNewOnes) {
  VoicePlayer voices(kChordVoicePolyphony, Waveform::Triangle, kChordEnvelope, kRate);
  for (int note = 40; note < 40 + 33; ++note) voices.noteOn(note, 0);
  EXPECT_EQ(voices.heldCount(), 32);  // the 33rd is dropped
  voices.releaseAll();
  voices.noteOn(100, 0);
  EXPECT_EQ(voices.heldCount(), 1);
  EXPECT_EQ(voices.soundingCount(), 32);
}

TEST(VoicePlayer, TaggedReleaseLeavesTheSameNoteStartedElsewhere) {
  VoicePlayer voices(kChordVoicePolyphony, Waveform::Triangle, kChordEnvelope, kRate);
  voices.noteOn(64, 0);  // a held chord note
  voices.noteOn(64, 7);  // an arpeggio step on the same note
  voices.noteOff(64, 7);
  EXPECT_EQ(voices.heldCount(), 1);
  voices.noteOff(64, 0);
  EXPECT_EQ(voices.heldCount(), 0);
}

TEST(SynthRenderer, RendersWithoutTouchingTheHeap) {
  SynthRenderer renderer(kRate, 256);
  std::vector<SynthEvent> events{toneEvent(100, toneForSynthTone(80)),
                                 envelopeEvent(200, envelopeForSynthTime(90)),
                                 levelEvent(SynthEvent::Kind::RampMasterLevel, 300, -6, 0.05)};
  for (int k = 0; k < 40; ++k) {
    events.push_back(noteOnEvent(400 + 97 * k, VoiceGroup::Chord, 40 + k, k + 1));
    events.push_back(noteOffEvent(30000 + 211 * k, VoiceGroup::Chord, 40 + k, k + 1));
  }
  events.push_back(noteOnEvent(5000, VoiceGroup::Click, 96, 99));
  events.push_back(levelEvent(SynthEvent::Kind::RampChordLevel, 60000, -99, 0.02));
  events.push_back(levelEvent(SynthEvent::Kind::SetChordLevel, 70000, -9));
  for (const SynthEvent& e : events) ASSERT_TRUE(renderer.post(e));

  std::vector<float> left(256), right(256);
  testing::AllocationCounter counter;
  for (int block = 0; block < 3 * 48000 / 256; ++block)
    renderer.process(left.data(), right.data(), 256);
  EXPECT_EQ(counter.count(), 0);
  EXPECT_EQ(renderer.position(), 3 * 48000 / 256 * 256);
}

}  // namespace
}  // namespace zandiro
