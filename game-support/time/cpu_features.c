/*
 * Answers clock and processor queries from the C library, the kernel or the CPU itself, with the
 * preprocessor choosing an x86, arm64 or fallback body. The functions share no state and can be
 * called in any order. Feature bits of either architecture are translated into one RETRO_SIMD_*
 * mask, so callers test the same names everywhere. The macro below has to precede the first
 * include, because the system headers consult it when they are read.
 */
#define _GNU_SOURCE
#include "cpu_features.h"

#include <libretro.h>
#include <stdio.h>
#include <string.h>
#include <sys/time.h>
#include <time.h>
#include <unistd.h>

#if defined(__x86_64__) || defined(__i386__)
#include <cpuid.h>
#include <x86intrin.h>
#elif defined(__aarch64__)
#include <asm/hwcap.h>
#include <sys/auxv.h>
#endif

int64_t cpu_features_get_time_usec(void) {
  struct timeval now;
  if (gettimeofday(&now, NULL) != 0)
    return 0;
  /* The cast makes the product 64-bit even where time_t is narrower; 2 s and 500 us give 2000500. */
  return (int64_t)now.tv_sec * 1000000 + now.tv_usec;
}

/* The unit depends on the build: time-stamp ticks on x86, virtual counter ticks on arm64 and
   nanoseconds elsewhere. A difference is not a duration until it is divided by the matching rate. */
uint64_t cpu_features_get_perf_counter(void) {
#if defined(__x86_64__) || defined(__i386__)
  return __rdtsc();
#elif defined(__aarch64__)
  uint64_t count;
  /* volatile keeps the compiler from merging two reads into one, which would make a measured
     difference zero. */
  __asm__ volatile("mrs %0, cntvct_el0" : "=r"(count));
  return count;
#else
  struct timespec now;
  clock_gettime(CLOCK_MONOTONIC, &now);
  return (uint64_t)now.tv_sec * 1000000000u + (uint64_t)now.tv_nsec;
#endif
}

unsigned cpu_features_get_core_amount(void) {
  long count = sysconf(_SC_NPROCESSORS_ONLN);
  /* sysconf reports failure as -1, which becomes one processor here. */
  return count > 0 ? (unsigned)count : 1;
}

#if defined(__x86_64__) || defined(__i386__)
/* AVX needs the system to save the wider registers, not only the processor. */
static int system_saves_avx_state(unsigned ecx) {
  unsigned low;
  unsigned high;
  /* xgetbv raises an invalid-opcode fault unless this bit is set, so the test must come first. */
  if (!(ecx & bit_OSXSAVE))
    return 0;
  __asm__ volatile("xgetbv" : "=a"(low), "=d"(high) : "c"(0));
  (void)high;
  /* Bits 1 and 2 stand for the SSE and AVX register state, and both are needed: 7 passes, 3 does
     not. */
  return (low & 6) == 6;
}

uint64_t cpu_features_get(void) {
  unsigned eax, ebx, ecx, edx;
  uint64_t features = 0;
  if (!__get_cpuid(1, &eax, &ebx, &ecx, &edx))
    return 0;
  if (edx & bit_CMOV) features |= RETRO_SIMD_CMOV;
  if (edx & bit_MMX) features |= RETRO_SIMD_MMX;
  /* SSE includes the integer additions to MMX, so one CPUID bit sets both flags. */
  if (edx & bit_SSE) features |= RETRO_SIMD_SSE | RETRO_SIMD_MMXEXT;
  if (edx & bit_SSE2) features |= RETRO_SIMD_SSE2;
  if (ecx & bit_SSE3) features |= RETRO_SIMD_SSE3;
  if (ecx & bit_SSSE3) features |= RETRO_SIMD_SSSE3;
  if (ecx & bit_SSE4_1) features |= RETRO_SIMD_SSE4;
  if (ecx & bit_SSE4_2) features |= RETRO_SIMD_SSE42;
  if (ecx & bit_MOVBE) features |= RETRO_SIMD_MOVBE;
  if (ecx & bit_POPCNT) features |= RETRO_SIMD_POPCNT;
  if (ecx & bit_AES) features |= RETRO_SIMD_AES;
  if (system_saves_avx_state(ecx)) {
    if (ecx & bit_AVX) features |= RETRO_SIMD_AVX;
    /* This query overwrites ecx, so the tests of leaf 1's ecx have to stay above it. */
    if (__get_cpuid_count(7, 0, &eax, &ebx, &ecx, &edx) && (ebx & bit_AVX2)) features |= RETRO_SIMD_AVX2;
  }
  return features;
}
#elif defined(__aarch64__)
uint64_t cpu_features_get(void) {
  unsigned long capabilities = getauxval(AT_HWCAP);
  uint64_t features = 0;
  /* Floating point is reported through the CMOV flag and the half-precision capabilities through
     VFPV3 and VFPV4, so on arm64 these flags do not have their literal meaning. */
  if (capabilities & HWCAP_FP) features |= RETRO_SIMD_CMOV;
  if (capabilities & HWCAP_ASIMD) features |= RETRO_SIMD_NEON;
  if (capabilities & HWCAP_FPHP) features |= RETRO_SIMD_VFPV3;
  if (capabilities & HWCAP_ASIMDHP) features |= RETRO_SIMD_VFPV4;
  return features;
}
#else
uint64_t cpu_features_get(void) { return 0; }
#endif

void cpu_features_get_model_name(char *name, size_t size) {
  char line[256];
  FILE *info;
  if (!name || size == 0)
    return;
  /* Terminating first leaves an empty text on every later exit that finds no name. */
  name[0] = '\0';
  info = fopen("/proc/cpuinfo", "r");
  if (!info)
    return;
  /* A line longer than 255 characters arrives in pieces, and each piece is tested like a line of
     its own. */
  while (fgets(line, sizeof(line), info)) {
    const char *colon = strchr(line, ':');
    size_t length;
    if (strncmp(line, "model name", 10) != 0 || !colon)
      continue;
    colon++;
    while (*colon == ' ' || *colon == '\t')
      colon++;
    length = strcspn(colon, "\n");
    /* One byte is kept for the terminator: a size of 5 copies at most 4 characters, a size of 1
       none. */
    if (length >= size)
      length = size - 1;
    memcpy(name, colon, length);
    name[length] = '\0';
    /* The file can repeat the entry for each logical processor; the first one is enough. */
    break;
  }
  fclose(info);
}
