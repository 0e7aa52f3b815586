#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "ChannelFormat.h"
#include "ChannelIo.h"
#include "UniqueFd.h"
#include "WorkerSettings.h"

namespace svgimage {

// One worker process: the worker program, started under its limits, and its
// channel. It holds one parsed document at a time. A request that does not
// come to an answer of librsvg's (past the deadline, out of memory, the
// worker ended or spoke out of turn) ends the worker: it is killed and
// reaped before the request returns, so nothing of it runs on.
//
// Used by one thread at a time (WorkerPool lends it out).
class WorkerProcess {
 public:
  struct Outcome {
    enum class Kind {
      kLoaded,          // `width` x `height`: the picture's size (0 or not finite: none)
      kNotSvg,          // librsvg does not take the document
      kDrawn,
      kFailed,          // librsvg or cairo failed to draw
      kPastTimeLimit,   // ended at the deadline
      kOutOfMemory,     // an allocation failed; ended
      kStopped,         // the worker ended on its own: `signal`, or `exitStatus`
      kOutOfTurn,       // the worker sent what no worker sends; ended
    };
    Kind kind = Kind::kFailed;
    double width = 0;
    double height = 0;
    // kStopped: the signal that ended it (0 when it exited, or when the host
    // reaped it first and its end is unknown) and its exit status (-1 unknown).
    int signal = 0;
    int exitStatus = -1;
  };

  // Starts the settings' program with their limits and waits for it to say
  // that it is ready (kWorkerStartLimit at most). Null when it cannot start,
  // with the reason in `error`.
  static std::unique_ptr<WorkerProcess> Start(const WorkerSettings& settings, std::string& error);
  // Kills the worker, if it still runs, and reaps it.
  ~WorkerProcess();
  WorkerProcess(const WorkerProcess&) = delete;
  WorkerProcess& operator=(const WorkerProcess&) = delete;

  // Has the worker parse `size` bytes and measure the picture; on kLoaded
  // it holds `document` (a name the caller gives it) from then on.
  Outcome Load(uint64_t document, const uint8_t* data, size_t size, channel::Deadline deadline);
  // Has the worker draw the document it holds at width x height into the
  // shared memory `pixels` (see channel::kDraw).
  Outcome Draw(uint32_t width, uint32_t height, int pixels, channel::Deadline deadline);

  // False once the worker has ended.
  bool Running() const { return m_pidfd.Valid(); }
  // The document the worker holds; 0 for none.
  uint64_t HeldDocument() const { return m_document; }
  // The worker's processor time as it last told it.
  std::chrono::microseconds ProcessorTime() const { return m_processorTime; }

 private:
  WorkerProcess(UniqueFd pidfd, UniqueFd channel);
  // Sends a request (and `payload`) and reads its reply, which must be of
  // kind `accepted` or `alternative`.
  Outcome Exchange(const channel::Request& request, const void* payload, size_t payloadSize, int descriptor,
                   uint32_t accepted, uint32_t alternative, channel::Deadline deadline);
  // Kills and reaps the worker; the outcome `kind`, with its end when it
  // had ended on its own.
  Outcome End(Outcome::Kind kind);

  UniqueFd m_pidfd;
  UniqueFd m_channel;
  uint64_t m_document = 0;
  std::chrono::microseconds m_processorTime{0};
};

}  // namespace svgimage
