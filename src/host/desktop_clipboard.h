#pragma once

#include "state/system_clipboard.h"

namespace zandiro {

// The system clipboard through the windowing system. Answers come on the
// interface thread after the call returns, as the store expects.
class DesktopClipboard : public SystemClipboard {
 public:
  void readText(ReadDone done) override;
  void writeText(std::string text, WriteDone done) override;
};

}  // namespace zandiro
