#pragma once

#include <cstdint>

namespace zandiro::store_test {

// How many times operator new ran on the calling thread since it started.
// Comparing two runs of one gesture shows whether its cost grows with the
// state: a copy of the progression shows up as allocations.
uint64_t allocationsOnThisThread();

}  // namespace zandiro::store_test
