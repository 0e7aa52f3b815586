/*
 * Counts nested host callbacks per thread, so Active answers only for the calling thread.
 */
#include "mivuhost/HostCallScope.h"

namespace mivu::host {

namespace {

thread_local int t_depth = 0;

}  // namespace

HostCallScope::HostCallScope() { ++t_depth; }

HostCallScope::~HostCallScope() { --t_depth; }

bool HostCallScope::Active() { return t_depth > 0; }

}  // namespace mivu::host
