/*
 * Wraps a shared 64-bit Mersenne Twister in a callable that yields uniform reals in [0, 1). Copies
 * of one source share its engine, so their draws advance a single sequence.
 */
#include "engine/random.h"

#include <memory>
#include <random>

namespace zandiro {

namespace {

RandomSource sourceFrom(std::shared_ptr<std::mt19937_64> engine) {
  return [engine = std::move(engine)] {
    return std::uniform_real_distribution<double>(0.0, 1.0)(*engine);
  };
}

}  // namespace

RandomSource defaultRandomSource() {
  static const RandomSource source =
      sourceFrom(std::make_shared<std::mt19937_64>(std::random_device{}()));
  return source;
}

RandomSource seededRandomSource(unsigned long long seed) {
  return sourceFrom(std::make_shared<std::mt19937_64>(seed));
}

}  // namespace zandiro
