#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string>

#include "SvgLimits.h"

namespace svgimage {

// How the add-on runs its workers. The add-on file uses these figures with
// the worker program beside itself; tests give some of their own.
struct WorkerSettings {
#if defined(MIVU_SANITIZED)
  static constexpr bool kSanitizedBuild = true;
#else
  static constexpr bool kSanitizedBuild = false;
#endif

  // The worker program (svgimage-worker).
  std::string program;
  // How long a worker may read a picture, or draw it, before it is ended.
  std::chrono::milliseconds timeLimit = kDrawingTimeLimit;
  // A worker's data segment in bytes; 0 for none. Sanitizer builds have
  // none: the sanitizers reserve terabytes of address space and map their
  // own memory as data.
  uint64_t memoryLimit = kSanitizedBuild ? 0 : kWorkerMemoryLimit;
  // A worker that has used this much processor time is replaced before its
  // next request (its limit over its life is kWorkerProcessorSeconds).
  std::chrono::microseconds retireAfter = std::chrono::seconds(kWorkerProcessorSeconds / 2);
  // Workers kept at most, busy or not.
  size_t poolSize = DefaultPoolSize();

  // The processor count, from 1 to kMostWorkers.
  static size_t DefaultPoolSize();
};

}  // namespace svgimage
