#pragma once

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/chord_notes.h"
#include "engine/random.h"

namespace zandiro::engine_test {

// A chord record with a fixed id, so results can be compared field by field.
inline Chord chordOf(int root, std::string type, int octave = 4, int inversion = 0,
                     std::string voicing = "Close") {
  Chord c;
  c.id = "card";
  c.root = root;
  c.type = std::move(type);
  c.octave = octave;
  c.inversion = inversion;
  c.voicing = std::move(voicing);
  return c;
}

// Hands out the given values in order and counts the draws; running past the
// script is a test failure.
class ScriptedRandom {
 public:
  explicit ScriptedRandom(std::vector<double> values) : values_(std::move(values)) {}

  RandomSource source() {
    return [this] {
      if (draws_ >= values_.size()) {
        ADD_FAILURE() << "more draws than the script holds";
        return 0.0;
      }
      return values_[draws_++];
    };
  }
  size_t draws() const { return draws_; }

 private:
  std::vector<double> values_;
  size_t draws_ = 0;
};

// The draw that picks element `index` of a list of `size` with pickUniform.
inline double pickAt(size_t index, size_t size) {
  return (static_cast<double>(index) + 0.5) / static_cast<double>(size);
}

}  // namespace zandiro::engine_test
