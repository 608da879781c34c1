#pragma once

#include <functional>
#include <optional>
#include <string>

namespace zandiro {

// The platform's text clipboard. Both calls answer later through their
// callback, on the interface thread, and the platform may refuse either.
class SystemClipboard {
 public:
  using ReadDone = std::function<void(std::optional<std::string> text)>;
  using WriteDone = std::function<void(bool written)>;

  virtual ~SystemClipboard() = default;

  // `done` gets the clipboard's text (empty when it holds none), or none when
  // the clipboard could not be read.
  virtual void readText(ReadDone done) = 0;
  // `done` learns whether the text reached the clipboard.
  virtual void writeText(std::string text, WriteDone done) = 0;
};

}  // namespace zandiro
