/*
 * Runs MIDI timing and delivery on the JUCE message thread. Time comes from JUCE's high-resolution
 * millisecond counter, delays run as one-shot JUCE timers, and each wake becomes an asynchronous
 * call on that thread.
 */
#include "midi/message_thread.h"

#include <juce_events/juce_events.h>

#include <algorithm>
#include <cmath>
#include <utility>

namespace zandiro {

double MessageThreadTimers::nowMs() const { return juce::Time::getMillisecondCounterHiRes(); }

void MessageThreadTimers::callAfter(double delayMs, std::function<void()> task) {
  // Whole milliseconds, rounded up so a message is never sent early.
  const int wholeMs = static_cast<int>(std::ceil(std::max(0.0, delayMs)));
  // A delay of 2.1 ms waits 3 ms, and a negative delay waits 0.
  juce::Timer::callAfterDelay(wholeMs, std::move(task));
}

void deliverMidiOnMessageThread(MidiPortService& service) {
  // service is captured by reference, so it must outlive every pending call.
  service.inbox().setWake([&service] {
    juce::MessageManager::callAsync([&service] { service.deliverMessages(); });
  });
}

}  // namespace zandiro
