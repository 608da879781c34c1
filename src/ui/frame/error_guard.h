#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>
#include <string>

#include "ui/frame/error_screen.h"

namespace zandiro {

inline constexpr std::string_view kRenderFailureLogLine = "Zandiro failed to render";

// Holds the interface and stands in for it with the error screen when
// building or drawing it fails.
class ErrorGuard : public juce::Component {
 public:
  // `resetSession` is the error screen's button: it removes the stored
  // session and builds the interface anew.
  explicit ErrorGuard(std::function<void()> resetSession);

  // Runs a step that builds or changes the interface. A step that throws
  // leaves the error screen with its message in place of the content; false then.
  bool attempt(const std::function<void()>& step);
  void setContent(std::unique_ptr<juce::Component> content);
  // Drops the content and the error screen alike, before a rebuild.
  void clear();
  // Replaces the content with the error screen and writes the failure to
  // the diagnostic log.
  void showFailure(const std::string& message);

  juce::Component* content() const { return guarded.get(); }
  ErrorScreen* errorScreen() const { return failure.get(); }
  bool hasFailed() const { return failure != nullptr; }

  void resized() override;

 private:
  std::function<void()> resetSession;
  std::unique_ptr<juce::Component> guarded;
  std::unique_ptr<ErrorScreen> failure;
};

}  // namespace zandiro
