// A worker's channel read from both ends through a real socket pair: the
// add-on takes only whole replies of the kinds a worker sends, and the
// worker takes only requests whose sizes, lengths and shared memory it has
// checked.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstring>
#include <string>

#include "CaseName.h"
#include "ChannelFormat.h"
#include "ReplyReading.h"
#include "RequestReading.h"
#include "ServeRequests.h"
#include "SharedPixels.h"

namespace svgimage {
namespace {

using svgimage_test::CaseName;
using channel::Reply;
using channel::ReplyRead;
using channel::Request;
using worker::IncomingRequest;
using worker::RequestStatus;

// Both ends of a fresh socket pair.
struct Channel {
  UniqueFd add_on;
  UniqueFd worker;

  // Each descriptor goes straight to an owner, so a test can close one end early with Reset and
  // the other closes with the Channel. SOCK_CLOEXEC keeps both ends out of programs started
  // meanwhile.
  Channel() {
    int ends[2];
    EXPECT_EQ(socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends), 0);
    add_on.Reset(ends[0]);
    worker.Reset(ends[1]);
  }
};

// Copies by size rather than up to a terminator, because the records contain zero bytes.
std::string Bytes(const void* data, size_t size) { return std::string(static_cast<const char*>(data), size); }

// Fills in sample figures whatever the kind is. The version stays 0 unless given, since only a
// ready reply may carry one: a loaded reply with version 1 is expected to be unreadable. The 1234
// microseconds are looked for again after reading.
std::string ReplyBytes(uint32_t kind, uint32_t version = 0) {
  Reply reply{};
  reply.kind = kind;
  reply.version = version;
  reply.processorMicroseconds = 1234;
  reply.width = 100;
  reply.height = 50;
  return Bytes(&reply, sizeof(reply));
}

// Writes only the record. `documentBytes` is the length it claims, and the caller appends the
// document itself, so the two can disagree: a claim of 60 followed by the 6 bytes of "<svg/>" is a
// load cut short.
std::string RequestBytes(uint32_t kind, uint32_t width, uint32_t height, uint64_t documentBytes,
                         uint32_t reserved = 0) {
  Request request{};
  request.kind = kind;
  request.width = width;
  request.height = height;
  request.reserved = reserved;
  request.documentBytes = documentBytes;
  return Bytes(&request, sizeof(request));
}

// Shared memory of `size` bytes.
UniqueFd Memory(size_t size) {
  // The file starts empty, and ftruncate extends it with zero bytes to the exact size that the
  // case tests.
  UniqueFd memory(memfd_create("channel-test", MFD_CLOEXEC));
  EXPECT_EQ(ftruncate(memory.Get(), static_cast<off_t>(size)), 0);
  return memory;
}

// What the worker's end wrote and what ReadReply must make of it. `kind` is compared only when the
// status is kReceived, so the other cases leave it 0; `memoryRanOut` is compared in each case, as
// a note may come before an end without a reply.
struct ReplyCase {
  const char* name;
  std::string stream;
  bool closed;  // the worker's end closes after the stream
  ReplyRead::Status status;
  uint32_t kind;
  bool memoryRanOut;
};

SVGIMAGE_PRINT_CASE_BY_NAME(ReplyCase)

using Status = ReplyRead::Status;
// Out-of-memory notes are not replies: two of them before a drawn reply are passed over and leave
// only `memoryRanOut` set. A partial record is judged by the channel's state: with the end closed
// it is kEnded, with the end open it is kPastDeadline.
const ReplyCase kReplyCases[] = {
    {"ready", ReplyBytes(channel::kReady, channel::kProtocolVersion), false, Status::kReceived, channel::kReady,
     false},
    {"ready in another version", ReplyBytes(channel::kReady, channel::kProtocolVersion + 1), false,
     Status::kUnreadable, 0, false},
    {"loaded", ReplyBytes(channel::kLoaded), false, Status::kReceived, channel::kLoaded, false},
    {"loaded with a version", ReplyBytes(channel::kLoaded, 1), false, Status::kUnreadable, 0, false},
    {"notes before the reply", ReplyBytes(channel::kOutOfMemory) + ReplyBytes(channel::kOutOfMemory) +
                                   ReplyBytes(channel::kDrawn),
     false, Status::kReceived, channel::kDrawn, true},
    {"a note, then the end", ReplyBytes(channel::kOutOfMemory), true, Status::kEnded, 0, true},
    {"a record cut short", ReplyBytes(channel::kDrawn).substr(0, 20), true, Status::kEnded, 0, false},
    {"an unknown kind", ReplyBytes(99), false, Status::kUnreadable, 0, false},
    {"kind zero", ReplyBytes(0), false, Status::kUnreadable, 0, false},
    {"nothing yet", "", false, Status::kPastDeadline, 0, false},
    {"half a record, nothing more yet", ReplyBytes(channel::kDrawn).substr(0, 8), false, Status::kPastDeadline, 0,
     false},
};

class ReplyReadingTest : public ::testing::TestWithParam<ReplyCase> {};

TEST_P(ReplyReadingTest, TakesOnlyWholeRepliesOfKnownKinds) {
  const ReplyCase& c = GetParam();
  Channel channel;
  ASSERT_EQ(write(channel.worker.Get(), c.stream.data(), c.stream.size()), static_cast<ssize_t>(c.stream.size()));
  // Closing puts an end of stream behind the bytes already written. Without it the reader would
  // wait for the rest of a cut record until its deadline and report kPastDeadline instead of
  // kEnded.
  if (c.closed) {
    channel.worker.Reset();
  }
  // The stream is already queued, so only the cases that lack bytes on an open channel wait out
  // the 50 milliseconds.
  const ReplyRead read =
      channel::ReadReply(channel.add_on.Get(), channel::Clock::now() + std::chrono::milliseconds(50));
  EXPECT_EQ(read.status, c.status);
  EXPECT_EQ(read.memoryRanOut, c.memoryRanOut);
  if (c.status == Status::kReceived) {
    EXPECT_EQ(read.reply.kind, c.kind);
    EXPECT_EQ(read.reply.processorMicroseconds, 1234u);
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, ReplyReadingTest, ::testing::ValuesIn(kReplyCases), CaseName());

// One request as the worker's end meets it. A draw needs width * height * 4 bytes of shared
// memory: 4 x 4 needs 64, so 63 is malformed while 64 and 4096 are accepted. The memory of the 1 x
// 4097 draw is large enough at 4097 * 4 bytes, so that case can fail only on its height.
struct RequestCase {
  const char* name;
  std::string stream;
  size_t memory;  // bytes of shared memory sent along; 0 for none
  RequestStatus status;
};

SVGIMAGE_PRINT_CASE_BY_NAME(RequestCase)

const RequestCase kRequestCases[] = {
    {"a load", RequestBytes(channel::kLoad, 0, 0, 6) + "<svg/>", 0, RequestStatus::kReceived},
    {"a load cut short", RequestBytes(channel::kLoad, 0, 0, 60) + "<svg/>", 0, RequestStatus::kEnded},
    {"a load longer than any worker holds", RequestBytes(channel::kLoad, 0, 0, channel::kLargestDocument + 1), 0,
     RequestStatus::kMalformed},
    {"an empty load", RequestBytes(channel::kLoad, 0, 0, 0), 0, RequestStatus::kMalformed},
    {"a load with a size", RequestBytes(channel::kLoad, 4, 4, 6) + "<svg/>", 0, RequestStatus::kMalformed},
    {"a load with memory", RequestBytes(channel::kLoad, 0, 0, 6) + "<svg/>", 64, RequestStatus::kMalformed},
    {"a draw", RequestBytes(channel::kDraw, 4, 4, 0), 64, RequestStatus::kReceived},
    {"a draw into more memory than it needs", RequestBytes(channel::kDraw, 4, 4, 0), 4096,
     RequestStatus::kReceived},
    {"a draw without memory", RequestBytes(channel::kDraw, 4, 4, 0), 0, RequestStatus::kMalformed},
    {"a draw into too little memory", RequestBytes(channel::kDraw, 4, 4, 0), 63, RequestStatus::kMalformed},
    {"a draw of width 0", RequestBytes(channel::kDraw, 0, 4, 0), 64, RequestStatus::kMalformed},
    {"a draw of height 4097", RequestBytes(channel::kDraw, 1, 4097, 0), 4097 * 4, RequestStatus::kMalformed},
    {"a draw with a document", RequestBytes(channel::kDraw, 4, 4, 6) + "<svg/>", 64, RequestStatus::kMalformed},
    {"a reserved field set", RequestBytes(channel::kDraw, 4, 4, 0, 1), 64, RequestStatus::kMalformed},
    {"an unknown kind", RequestBytes(3, 0, 0, 0), 0, RequestStatus::kMalformed},
    {"a record cut short", RequestBytes(channel::kDraw, 4, 4, 0).substr(0, 10), 0, RequestStatus::kEnded},
    {"nothing", "", 0, RequestStatus::kEnded},
};

class RequestReadingTest : public ::testing::TestWithParam<RequestCase> {};

TEST_P(RequestReadingTest, TakesOnlyCheckedRequests) {
  const RequestCase& c = GetParam();
  Channel channel;
  const UniqueFd memory = c.memory > 0 ? Memory(c.memory) : UniqueFd();
  // The case without bytes sends nothing at all, so the worker meets only the closed channel.
  if (!c.stream.empty()) {
    ASSERT_EQ(channel::SendAll(channel.add_on.Get(), c.stream.data(), c.stream.size(), memory.Get(), std::nullopt),
              channel::Transfer::kDone);
  }
  // ReadRequest is given no deadline, so the sending end has to be closed first: a cut request
  // then ends the reading instead of leaving the test waiting for more bytes.
  channel.add_on.Reset();
  IncomingRequest request;
  EXPECT_EQ(worker::ReadRequest(channel.worker.Get(), request), c.status);
  if (c.status == RequestStatus::kReceived) {
    // A received request carries one kind of payload: pixels for a draw, a document for a load.
    // The other one must be empty.
    EXPECT_EQ(request.pixels.Valid(), request.kind == channel::kDraw);
    EXPECT_EQ(request.document, request.kind == channel::kLoad ? "<svg/>" : "");
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, RequestReadingTest, ::testing::ValuesIn(kRequestCases), CaseName());

// Answers a load with the document's length as its width, and paints what
// it is given to draw into.
class EchoingHandler : public worker::RequestHandler {
 public:
  Reply Load(std::string document) override {
    Reply reply{};
    reply.kind = channel::kLoaded;
    // Sends the length back in a field the test can read, which shows that the whole document
    // arrived: "<svg>" gives 5.
    reply.width = static_cast<double>(document.size());
    return reply;
  }
  Reply Draw(uint32_t width, uint32_t height, uint8_t* pixels) override {
    // The cast comes first so that the product is formed in size_t and not in 32 bits.
    std::memset(pixels, 0x7f, static_cast<size_t>(width) * height * 4);
    Reply reply{};
    reply.kind = channel::kDrawn;
    return reply;
  }
};

// The worker says it is ready, answers each request in turn (drawing into
// the shared memory the add-on reads), and stops at a malformed one.
TEST(ServeRequests, AnswersInTurnAndStopsAtAMalformedRequest) {
  Channel channel;
  const UniqueFd memory = Memory(2 * 3 * 4);
  const std::string load = RequestBytes(channel::kLoad, 0, 0, 5) + "<svg>";
  const std::string draw = RequestBytes(channel::kDraw, 2, 3, 0);
  // The same bytes as `draw`. What makes it malformed is that it is sent below without shared
  // memory.
  const std::string malformed = RequestBytes(channel::kDraw, 2, 3, 0);
  // All three requests are queued before the worker's loop runs, because both ends are served by
  // this one thread. They and the replies are small enough to wait in the socket's buffers.
  ASSERT_EQ(channel::SendAll(channel.add_on.Get(), load.data(), load.size(), -1, std::nullopt),
            channel::Transfer::kDone);
  ASSERT_EQ(channel::SendAll(channel.add_on.Get(), draw.data(), draw.size(), memory.Get(), std::nullopt),
            channel::Transfer::kDone);
  ASSERT_EQ(channel::SendAll(channel.add_on.Get(), malformed.data(), malformed.size(), -1, std::nullopt),
            channel::Transfer::kDone);
  EchoingHandler handler;
  // False reports the malformed request; the end of the channel between requests gives true, as
  // the next test shows.
  EXPECT_FALSE(worker::ServeRequests(channel.worker.Get(), handler));

  // The loop has finished, so a reply is either queued already or will not come. A deadline of now
  // takes the queued ones and reports a missing one at once as kPastDeadline, since the worker's
  // end is still open.
  const auto next = [&] { return channel::ReadReply(channel.add_on.Get(), channel::Clock::now()); };
  EXPECT_EQ(next().reply.kind, channel::kReady);
  const ReplyRead loaded = next();
  EXPECT_EQ(loaded.reply.kind, channel::kLoaded);
  EXPECT_EQ(loaded.reply.width, 5);
  // The handler leaves this field 0, so a figure above 0 must have been filled in by
  // ServeRequests.
  EXPECT_GT(loaded.reply.processorMicroseconds, 0u);
  EXPECT_EQ(next().reply.kind, channel::kDrawn);
  EXPECT_EQ(next().status, Status::kPastDeadline) << "no reply to the malformed request";
  uint8_t painted[2 * 3 * 4] = {};
  // Reads through the test's own descriptor. The first and last of the 2 * 3 * 4 = 24 bytes show
  // that the painting reached the same memory and covered all of it.
  ASSERT_EQ(pread(memory.Get(), painted, sizeof(painted), 0), static_cast<ssize_t>(sizeof(painted)));
  EXPECT_EQ(painted[0], 0x7f);
  EXPECT_EQ(painted[sizeof(painted) - 1], 0x7f);
}

// The end of the channel between requests is the worker's ordinary end.
TEST(ServeRequests, EndsWhenTheChannelCloses) {
  Channel channel;
  // Ends only the sending direction. The worker then finds the end of the stream but can still
  // write its ready reply, which would fail if the add-on's end were closed altogether.
  shutdown(channel.add_on.Get(), SHUT_WR);
  EchoingHandler handler;
  EXPECT_TRUE(worker::ServeRequests(channel.worker.Get(), handler));
}

// The memory a worker draws into cannot be shrunk or grown by the worker
// (which would make the add-on's reading of it fault); it starts
// transparent, and what the worker draws is what the add-on reads.
TEST(SharedPixels, AWorkerCanDrawIntoItButNotResizeIt) {
  std::string error;
  const std::unique_ptr<SharedPixels> pixels = SharedPixels::Create(3, 2, error);
  ASSERT_TRUE(pixels) << error;
  EXPECT_NE(fcntl(pixels->Descriptor(), F_GETFD) & FD_CLOEXEC, 0);
  // Shrinking to 0 and growing to 1 MiB must both fail, even though the descriptor allows writing.
  EXPECT_NE(ftruncate(pixels->Descriptor(), 0), 0);
  EXPECT_NE(ftruncate(pixels->Descriptor(), 1 << 20), 0);
  EXPECT_EQ(pixels->Row(1)[11], 0);
  const uint8_t drawn = 0x42;
  // Rows of 3 pixels are 12 bytes long, so offset 3 * 4 + 11 = 23 is byte 11 of row 1, the last of
  // the 24. It read 0 above; the byte written through the descriptor must now show in the add-on's
  // view without any copying step.
  ASSERT_EQ(pwrite(pixels->Descriptor(), &drawn, 1, 3 * 4 + 11), 1);
  EXPECT_EQ(pixels->Row(1)[11], 0x42);
}

}  // namespace
}  // namespace svgimage
