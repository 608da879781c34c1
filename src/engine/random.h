#pragma once

#include <functional>

namespace zandiro {

// A source of uniform reals in [0, 1). Every generating operation takes one as
// its last argument, so a fixed source reproduces a result exactly.
using RandomSource = std::function<double()>;

// Process-wide generator seeded from the system.
RandomSource defaultRandomSource();

// A reproducible source for a given seed (the command line's --seed).
RandomSource seededRandomSource(unsigned long long seed);

}  // namespace zandiro
