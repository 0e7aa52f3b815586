/* Clocks and processor features.
 *
 * On Linux the answers come from the kernel and the processor itself: the
 * free-running counter is the time-stamp counter on x86-64 (the virtual
 * count register on arm64, which Linux lets user code read), the features
 * come from CPUID on x86-64 (the kernel's hardware capabilities on arm64,
 * mapped to the same bits as the Darwin settings "hw.optional.floatingpoint",
 * "neon", "neon_fp16" and "neon_hpfp"), and the model name from
 * /proc/cpuinfo in place of the Darwin setting "machdep.cpu.brand_string". */
#ifndef MIVU_CPU_FEATURES_H
#define MIVU_CPU_FEATURES_H

#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* Wall-clock microseconds since the epoch; 0 when the clock cannot be read. */
int64_t cpu_features_get_time_usec(void);

/* A free-running processor counter; only differences are meaningful. */
uint64_t cpu_features_get_perf_counter(void);

/* Online processors, at least 1. */
unsigned cpu_features_get_core_amount(void);

/* RETRO_SIMD_* bits (libretro.h) of the processor. */
uint64_t cpu_features_get(void);

/* The processor's model name into name (size bytes, always terminated); an
 * empty text when the system does not tell it. Nothing for a NULL name. */
void cpu_features_get_model_name(char *name, size_t size);

#ifdef __cplusplus
}
#endif

#endif
