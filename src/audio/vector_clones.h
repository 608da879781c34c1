#pragma once

// Marks a hot loop to be compiled twice, for AVX2 and for the
// baseline, the right one picked when the program loads. The build targets
// the baseline x86-64, which leaves most of a current processor unused in
// the synthesizer's inner loops.
#if defined(__GNUC__) && !defined(__clang__) && defined(__x86_64__) && defined(__ELF__)
#define ZANDIRO_VECTOR_CLONES __attribute__((target_clones("avx2", "default")))
#else
#define ZANDIRO_VECTOR_CLONES
#endif
