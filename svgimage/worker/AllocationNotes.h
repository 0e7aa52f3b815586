#pragma once

// How a worker tells the add-on that it ran out of memory: the allocation
// functions of the worker program (MallocWrappers.cpp) call
// NoteAllocationFailure when one fails, and a kOutOfMemory note goes to the
// add-on at once, before whatever the failure leads to (a picture drawn
// without an image librsvg could not decode, a failed drawing, or an abort
// in librsvg), so that the add-on can say why.

namespace svgimage::worker {

// From now until the next call, the first allocation that fails sends a
// note on `channel`.
void WatchAllocationsOfRequest(int channel);

// Sends the note, unless one went since WatchAllocationsOfRequest. Safe
// inside a failing allocation on any thread: it allocates nothing and only
// sends on the socket.
void NoteAllocationFailure();

}  // namespace svgimage::worker
