#pragma once

#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "engine/chord.h"

namespace zandiro::transforms_test {

inline Chord chordOf(int root, std::string type, int octave = 4, int inversion = 0) {
  Chord c;
  c.id = "card";
  c.root = root;
  c.type = std::move(type);
  c.octave = octave;
  c.inversion = inversion;
  return c;
}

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
