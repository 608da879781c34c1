#include "host/desktop_clipboard.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace zandiro {

void DesktopClipboard::readText(ReadDone done) {
  // An empty clipboard, or one holding no text, reads as empty text.
  auto text = juce::SystemClipboard::getTextFromClipboard().toStdString();
  juce::MessageManager::callAsync(
      [done = std::move(done), text = std::move(text)]() mutable { done(std::move(text)); });
}

void DesktopClipboard::writeText(std::string text, WriteDone done) {
  juce::SystemClipboard::copyTextToClipboard(juce::String::fromUTF8(text.c_str()));
  // The windowing system takes the text without saying whether it kept it.
  juce::MessageManager::callAsync([done = std::move(done)] { done(true); });
}

}  // namespace zandiro
