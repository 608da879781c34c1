#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace zandiro {

// The label a document's window goes by: "doc-" and the address with every
// run of characters other than ASCII letters and digits turned into one "-",
// without a "-" at either end ("./legal/privacy-policy.html" gives
// "doc-legal-privacy-policy-html").
std::string documentWindowLabel(std::string_view address);

// The secondary windows that show a document's text, read-only, in the
// interface's face and colours: one window per document.
class DocumentWindows {
 public:
  static constexpr int kWidth = 900;
  static constexpr int kHeight = 760;

  // The text of the document at an address; none when there is no such document.
  using DocumentSource = std::function<std::optional<std::string>(std::string_view address)>;

  // `onDesktop` false keeps the windows off the screen, for running headless.
  // The documents come from `source`, by default the legal documents built in.
  explicit DocumentWindows(bool onDesktop = true, DocumentSource source = {});
  ~DocumentWindows();
  DocumentWindows(const DocumentWindows&) = delete;
  DocumentWindows& operator=(const DocumentWindows&) = delete;

  // Brings the document's window to the front, opening it under `title` when
  // it is not open yet. False, and nothing opened, for an unknown document.
  bool open(std::string_view address, std::string_view title);

  // The open window with that label, if any.
  juce::DocumentWindow* find(std::string_view label) const;
  size_t count() const { return windows.size(); }

  // The theme lives in the shared look and feel; open windows pick up a
  // change of it when told.
  void themeChanged();

 private:
  class Window;

  // Takes a copy: the label belongs to the window it removes.
  void closed(std::string label);

  bool onDesktop;
  DocumentSource source;
  std::map<std::string, std::unique_ptr<Window>, std::less<>> windows;
};

}  // namespace zandiro
