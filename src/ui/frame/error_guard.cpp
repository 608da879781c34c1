#include "ui/frame/error_guard.h"

#include <exception>

namespace zandiro {

ErrorGuard::ErrorGuard(std::function<void()> resetSession)
    : resetSession(std::move(resetSession)) {}

bool ErrorGuard::attempt(const std::function<void()>& step) {
  try {
    step();
    return true;
  } catch (const std::exception& e) {
    showFailure(e.what());
  } catch (...) {
    showFailure("Unknown failure");
  }
  return false;
}

void ErrorGuard::setContent(std::unique_ptr<juce::Component> content) {
  guarded = std::move(content);
  if (guarded == nullptr) return;
  addAndMakeVisible(*guarded);
  if (failure) failure->toFront(false);
  resized();
}

void ErrorGuard::clear() {
  failure.reset();
  guarded.reset();
}

void ErrorGuard::showFailure(const std::string& message) {
  juce::Logger::writeToLog(juce::String(kRenderFailureLogLine.data()) + ": " +
                           juce::String::fromUTF8(message.c_str()));
  // The content may be what failed: it goes, and nothing draws it again.
  guarded.reset();
  failure = std::make_unique<ErrorScreen>(message, [this] {
    // The button's own component is about to go: rebuild after its click.
    juce::MessageManager::callAsync([safe = SafePointer(this)] {
      if (safe != nullptr && safe->resetSession) safe->resetSession();
    });
  });
  addAndMakeVisible(*failure);
  resized();
}

void ErrorGuard::resized() {
  if (guarded) guarded->setBounds(getLocalBounds());
  if (failure) failure->setBounds(getLocalBounds());
}

}  // namespace zandiro
