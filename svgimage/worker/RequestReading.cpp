/*
 * Takes one fixed-size record off the channel, checks its fields against what its kind allows, and
 * for a load then reads the document that follows. Descriptors wait in a local vector while the
 * checks run, and one moves into the request only for a draw that passed them. After any status
 * but kReceived the caller has to stop, because what is left on the channel need not begin with a
 * record.
 */
#include "RequestReading.h"

#include <sys/stat.h>

#include <algorithm>
#include <vector>

#include "ChannelFormat.h"
#include "ChannelIo.h"
#include "SvgLimits.h"

namespace svgimage::worker {

namespace {

using channel::Transfer;

// Read in parts, so that a document's length as told costs nothing before
// its bytes come.
constexpr size_t kDocumentPart = size_t{1} << 16;

RequestStatus FromTransfer(Transfer transfer) {
  switch (transfer) {
    case Transfer::kDone:
      return RequestStatus::kReceived;
    case Transfer::kEnded:
      return RequestStatus::kEnded;
    default:
      return RequestStatus::kMalformed;
  }
}

// Grows the string one part ahead of each read: a 150000-byte document comes in parts of 65536,
// 65536 and 18928. After a failed read the string ends in unfilled bytes, so its content counts
// only with kReceived.
RequestStatus ReadDocument(int channel, uint64_t length, std::string& document) {
  document.clear();
  while (document.size() < length) {
    const size_t part = static_cast<size_t>(std::min<uint64_t>(kDocumentPart, length - document.size()));
    const size_t start = document.size();
    document.resize(start + part);
    const Transfer read = channel::ReceiveAll(channel, document.data() + start, part, std::nullopt, nullptr);
    if (read != Transfer::kDone) {
      return FromTransfer(read);
    }
  }
  return RequestStatus::kReceived;
}

bool SideFits(uint32_t side) { return side >= 1 && side <= kMaxSize; }

// The shared memory holds the picture (and is a file, which a memfd is).
bool PixelsFit(const UniqueFd& pixels, uint32_t width, uint32_t height) {
  struct stat status {};
  // The product is taken in 64 bits, as 32768 x 32768 x 4 would wrap to 0 in 32.
  return fstat(pixels.Get(), &status) == 0 && S_ISREG(status.st_mode) &&
         static_cast<uint64_t>(status.st_size) >= static_cast<uint64_t>(width) * height * 4;
}

}  // namespace

RequestStatus ReadRequest(int channel, IncomingRequest& request) {
  channel::Request record{};
  std::vector<UniqueFd> descriptors;
  const Transfer read = channel::ReceiveAll(channel, &record, sizeof(record), std::nullopt, &descriptors);
  if (read != Transfer::kDone) {
    return FromTransfer(read);
  }
  request.kind = record.kind;
  request.width = record.width;
  request.height = record.height;
  // Precedes the checks, so that a reused request does not carry an earlier descriptor past a
  // malformed record.
  request.pixels.Reset();
  if (record.reserved != 0) {
    return RequestStatus::kMalformed;
  }
  switch (record.kind) {
    case channel::kLoad:
      if (record.width != 0 || record.height != 0 || !descriptors.empty() ||
          record.documentBytes == 0 || record.documentBytes > channel::kLargestDocument) {
        return RequestStatus::kMalformed;
      }
      return ReadDocument(channel, record.documentBytes, request.document);
    case channel::kDraw:
      // The descriptor count is tested before descriptors[0] is touched.
      if (!SideFits(record.width) || !SideFits(record.height) || record.documentBytes != 0 ||
          descriptors.size() != 1 || !PixelsFit(descriptors[0], record.width, record.height)) {
        return RequestStatus::kMalformed;
      }
      request.pixels = std::move(descriptors[0]);
      return RequestStatus::kReceived;
    default:
      return RequestStatus::kMalformed;
  }
}

}  // namespace svgimage::worker
