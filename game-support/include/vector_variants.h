// Marks a function whose loops are vector code (plain vector types or loops
// the compiler vectorises). On x86-64 the function is compiled for AVX2, for
// SSE4.1 (a 32-bit multiply and lane inserts, which the baseline lacks) and
// for the baseline instruction set, and the loader picks the variant the
// processor runs; neither brings fused multiply-add, so all variants round
// floating-point results alike. Elsewhere (arm64, whose baseline has NEON)
// it marks nothing.
#pragma once

#if defined(__x86_64__)
#define VECTOR_VARIANTS __attribute__((target_clones("avx2", "sse4.1", "default")))
#else
#define VECTOR_VARIANTS
#endif
