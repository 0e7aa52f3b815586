#pragma once

// The records the svgimage add-on and one of its workers exchange over the
// worker's channel, a stream socket. Every record has a fixed size and the
// machine's own byte order (the add-on and its worker program are built
// together). The worker starts with a kReady reply; then the add-on sends
// one request at a time, and the worker answers each with one final reply,
// after any number of kOutOfMemory notes.

#include <cstddef>
#include <cstdint>

namespace svgimage::channel {

// The worker's descriptor of its channel; it keeps no other but its standard
// streams, which lead nowhere.
constexpr int kWorkerChannel = 3;
// Told by the worker's kReady; the add-on uses no worker of another.
constexpr uint32_t kProtocolVersion = 1;
// The longest document a worker reads: no worker could hold a longer one
// within its memory limit (kWorkerMemoryLimit).
constexpr uint64_t kLargestDocument = uint64_t{1} << 30;

enum RequestKind : uint32_t {
  // Parse the `documentBytes` bytes that follow the record, replacing the
  // document held, and measure the picture's size: kLoaded or kNotSvg.
  kLoad = 1,
  // Draw the document held, stretched to width x height (1 to kMaxSize
  // each), into the shared memory whose descriptor rides along with the
  // record: at least width x height x 4 bytes, zero (transparent) when sent,
  // premultiplied native-endian ARGB words in rows width x 4 bytes apart.
  // kDrawn or kFailed.
  kDraw = 2,
};

struct Request {
  uint32_t kind;
  uint32_t width;     // kDraw; 0 otherwise
  uint32_t height;    // kDraw; 0 otherwise
  uint32_t reserved;  // 0
  uint64_t documentBytes;  // kLoad, at most kLargestDocument; 0 otherwise
};
static_assert(sizeof(Request) == 24);
static_assert(offsetof(Request, width) == 4);
static_assert(offsetof(Request, height) == 8);
static_assert(offsetof(Request, documentBytes) == 16);

enum ReplyKind : uint32_t {
  kReady = 1,   // the worker's first record; `version` is its kProtocolVersion
  kLoaded = 2,  // `width` and `height`: the picture's size in pixels (0 or not finite: none)
  kNotSvg = 3,  // librsvg does not take the document; none is held now
  kDrawn = 4,
  kFailed = 5,       // librsvg or cairo failed to draw, or no document is held
  kOutOfMemory = 6,  // a note: an allocation of the worker failed
};

struct Reply {
  uint32_t kind;
  uint32_t version;  // kReady; 0 otherwise
  // The worker's user and system time so far (0 in a note).
  uint64_t processorMicroseconds;
  double width;
  double height;
};
static_assert(sizeof(Reply) == 32);
static_assert(offsetof(Reply, processorMicroseconds) == 8);
static_assert(offsetof(Reply, width) == 16);
static_assert(offsetof(Reply, height) == 24);

}  // namespace svgimage::channel
