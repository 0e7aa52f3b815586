#pragma once

namespace mivu::tools {

// Keeps the shared object that holds `function` loaded for the rest of the
// process: later dlclose calls no longer unmap it. For code that must
// outlive an unload: a thread still running in it, or a library that
// registers itself with the process for good. False when `function` lies in
// no loaded object.
bool KeepObjectResident(const void* function);

}  // namespace mivu::tools
