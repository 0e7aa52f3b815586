// Marks a function whose loops are vector code (plain vector types or loops
// the compiler vectorises). On x86-64 the function is compiled twice, for
// AVX2 and for the baseline instruction set, and the loader picks the
// variant the processor runs; AVX2 alone brings no fused multiply-add, so
// both variants round floating-point results alike. Elsewhere (arm64, whose
// baseline has NEON) it marks nothing.
#pragma once

#if defined(__x86_64__)
#define VECTOR_VARIANTS __attribute__((target_clones("avx2", "default")))
#else
#define VECTOR_VARIANTS
#endif
