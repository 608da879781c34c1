#pragma once

#include <deque>
#include <optional>
#include <string>
#include <utility>

#include "state/system_clipboard.h"

namespace zandiro::store_test {

// An in-memory clipboard that answers only when the test says so, and that
// can be told to refuse access.
class FakeSystemClipboard : public SystemClipboard {
 public:
  std::string text;
  bool refuses = false;
  int writes = 0;  // attempted writes, refused ones included

  void readText(ReadDone done) override { pendingReads.push_back(std::move(done)); }

  void writeText(std::string written, WriteDone done) override {
    ++writes;
    if (!refuses) text = std::move(written);
    if (done) done(!refuses);
  }

  bool waiting() const { return !pendingReads.empty(); }

  // Answers every waiting read with the clipboard as it is now.
  void answer() {
    while (!pendingReads.empty()) {
      ReadDone done = std::move(pendingReads.front());
      pendingReads.pop_front();
      done(refuses ? std::nullopt : std::optional(text));
    }
  }

 private:
  std::deque<ReadDone> pendingReads;
};

}  // namespace zandiro::store_test
