// svgimage-worker: the process in which librsvg parses and draws pictures
// for the svgimage add-on, which starts it (see WorkerLaunch.h) with its
// channel as descriptor 3 and its limits. It ends when its channel closes.

#include <malloc.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <thread>

#include "ChannelFormat.h"
#include "RsvgRequests.h"

namespace {

using svgimage::channel::kWorkerChannel;

// Ends the worker as soon as the add-on's end of the channel closes, also in
// the middle of a drawing, and so when the host ends however it ends.
// (PR_SET_PDEATHSIG would follow the host thread that started the worker,
// not the host: a worker would end with any thread of the host that ends.)
void EndWhenTheChannelCloses() {
  std::thread([] {
    pollfd channel{kWorkerChannel, POLLRDHUP, 0};
    while (poll(&channel, 1, -1) <= 0) {
    }
    _exit(0);
  }).detach();
}

// A worker draws picture after picture: what one drawing frees stays in the
// heap for the next (up to 64 MiB of it between drawings), rather than each
// surface being mapped anew and faulted in, which took the system longer
// than librsvg took to draw the W3C test pictures.
void KeepFreedMemoryForTheNextDrawing() {
  mallopt(M_MMAP_THRESHOLD, 32 << 20);
  mallopt(M_TRIM_THRESHOLD, 64 << 20);
}

bool ChannelIsASocket() {
  struct stat status {};
  return fstat(kWorkerChannel, &status) == 0 && S_ISSOCK(status.st_mode);
}

}  // namespace

int main() {
  if (!ChannelIsASocket()) {
    std::fprintf(stderr,
                 "svgimage-worker draws SVG pictures for the svgimage add-on, which starts it; "
                 "it is not run by hand\n");
    return 2;
  }
  EndWhenTheChannelCloses();
  KeepFreedMemoryForTheNextDrawing();
  svgimage::worker::RsvgRequests requests;
  return svgimage::worker::ServeRequests(kWorkerChannel, requests) ? 0 : 1;
}
