/*
 * Derives the default worker pool size from the processor count; an unknown count, reported as 0,
 * becomes 1.
 */
#include "WorkerSettings.h"

#include <algorithm>
#include <thread>

namespace svgimage {

size_t WorkerSettings::DefaultPoolSize() {
  return std::clamp<size_t>(std::thread::hardware_concurrency(), 1, kMostWorkers);
}

}  // namespace svgimage
