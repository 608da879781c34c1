#pragma once

#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "engine/chord_notes.h"
#include "engine_test_support.h"

namespace zandiro::transforms_test {

using engine_test::chordOf;

inline Chord withCustomNotes(Chord c, std::vector<int> notes) {
  c.customNotes = std::move(notes);
  return c;
}

// "Unchanged" means the very record, id included, so callers can grey out a button.
inline ::testing::AssertionResult isUnchanged(const Chord& result, const Chord& original) {
  if (sameChord(result, original) && result.id == original.id) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "the transform changed the chord";
}

}  // namespace zandiro::transforms_test
