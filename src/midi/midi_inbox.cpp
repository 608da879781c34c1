/*
 * Buffers MIDI messages between MIDI system threads and the interface thread in a bounded queue.
 * push ranks each message under one mutex and tallies every drop: clock and active sensing go
 * first, then other non-note messages, and notes go last. takeAll swaps out the whole queue under
 * the lock and builds messages outside it, which also resets the counters and re-enables the wake.
 * The wake runs at most once between two takeAll calls.
 */
#include "midi/midi_inbox.h"

#include <algorithm>
#include <utility>

#include "io/count_limit_text.h"

namespace zandiro {

bool isDroppableRealtime(std::span<const uint8_t> data) {
  return data.size() == 1 && (data[0] == 0xF8 || data[0] == 0xFE);
}

bool isNoteMessage(std::span<const uint8_t> data) {
  return data.size() == 3 && ((data[0] & 0xF0) == 0x80 || (data[0] & 0xF0) == 0x90);
}

void MidiInbox::setWake(std::function<void()> newWake) {
  std::lock_guard guard(lock);
  wake = std::make_shared<const std::function<void()>>(std::move(newWake));
}

void MidiInbox::push(std::string_view port, std::span<const uint8_t> data) {
  std::shared_ptr<const std::function<void()>> wakeNow;
  {
    std::lock_guard guard(lock);
    const bool note = isNoteMessage(data);
    // Realtime bytes are measured against the whole queue, notes included, so a note backlog makes
    // clock drop sooner.
    if (isDroppableRealtime(data) && queue.size() >= kCapacity) {
      ++droppedSoFar.realtime;
      return;
    }
    if (note && queuedNotes >= kMostNotes) {
      ++droppedSoFar.notes;
      return;
    }
    // Non-note messages are counted apart from notes (queue size minus queuedNotes); realtime
    // bytes that passed the first test are held to this limit too.
    if (!note &&
        (queue.size() - queuedNotes >= kHardLimit || queuedBytes + data.size() > kMaxBytes)) {
      ++droppedSoFar.other;
      return;
    }
    Waiting waiting;
    const auto known = std::ranges::find(portNames, port);
    // The index is taken before a new name is appended, so it is the new name's position either
    // way: with two names known, an unseen port gets index 2 and becomes portNames[2].
    waiting.port = static_cast<uint32_t>(known - portNames.begin());
    if (known == portNames.end()) portNames.emplace_back(port);
    // Messages of up to three bytes, every note included, are stored inline; longer ones go to
    // longData with shortSize left 0, which takeAll uses to tell them apart.
    if (data.size() <= waiting.shortData.size()) {
      waiting.shortSize = static_cast<uint8_t>(data.size());
      std::ranges::copy(data, waiting.shortData.begin());
    } else {
      waiting.longData.assign(data.begin(), data.end());
    }
    queue.push_back(std::move(waiting));
    if (note)
      ++queuedNotes;
    else
      queuedBytes += data.size();
    // wakePending stays true until takeAll, so a burst of pushes posts a single wake.
    if (!wakePending && wake) {
      wakePending = true;
      // The shared_ptr copy keeps this function alive even if setWake replaces it before the call
      // below.
      wakeNow = wake;
    }
  }
  // Outside the lock: the wake may post to another thread's queue.
  if (wakeNow && *wakeNow) (*wakeNow)();
}

std::vector<MidiMessage> MidiInbox::takeAll() {
  std::deque<Waiting> taken;
  std::vector<std::string> names;
  {
    std::lock_guard guard(lock);
    taken.swap(queue);
    // Port names leave together with the queue, because every waiting index refers to this list.
    names.swap(portNames);
    queuedBytes = 0;
    queuedNotes = 0;
    wakePending = false;
  }
  std::vector<MidiMessage> messages;
  messages.reserve(taken.size());
  for (Waiting& waiting : taken) {
    MidiBytes data =
        waiting.shortSize > 0
            ? MidiBytes(waiting.shortData.begin(), waiting.shortData.begin() + waiting.shortSize)
            : std::move(waiting.longData);
    messages.push_back({names[waiting.port], std::move(data)});
  }
  return messages;
}

size_t MidiInbox::size() const {
  std::lock_guard guard(lock);
  return queue.size();
}

size_t MidiInbox::bytes() const {
  std::lock_guard guard(lock);
  return queuedBytes + 3 * queuedNotes;
}

std::string MidiInbox::takeDropReport() {
  Dropped now;
  Dropped before;
  {
    std::lock_guard guard(lock);
    now = droppedSoFar;
    // reportedSoFar moves up to the current totals, so the differences below count only drops
    // since the previous report.
    before = std::exchange(reportedSoFar, droppedSoFar);
  }
  if (now == before) return {};
  return "MIDI input was busy: dropped " + groupedNumber(now.notes - before.notes) + " notes, " +
         groupedNumber(now.other - before.other) + " other messages, " +
         groupedNumber(now.realtime - before.realtime) + " clock messages";
}

MidiInbox::Dropped MidiInbox::dropped() const {
  std::lock_guard guard(lock);
  return droppedSoFar;
}

}  // namespace zandiro
