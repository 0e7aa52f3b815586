// The hello request against a loopback server the test plays itself: one
// request per loaded core with its exact bytes, answers of any status end
// it alike, and an endpoint that cannot be reached costs one short frame.
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <string>

#include "fake_front_end.h"
#include "hello_request.h"
#include "loopback_listener.h"

namespace blastra::testing {
namespace {

// The port varies with the listener, but the body does not: its four lines take 2, 25, 25 and 2
// bytes, which is the 54 in Content-Length. Changing the platform or version text means changing
// that number too.
std::string ExpectedRequest(uint16_t port) {
  return "POST /hello HTTP/1.1\r\nHost: 127.0.0.1:" + std::to_string(port) +
         "\r\nContent-Type: application/x-www-form-urlencoded\r\nContent-Length: 54\r\nUser-Agent: "
         "libretro\r\nConnection: close\r\n\r\n{\n\"platform\":\"tvos-arm64\",\n\"version\":\"libretro 5.5\"\n}\n";
}

// True once the core has closed its end of the connection.
bool PeerClosed(int fd) {
  pollfd watched{fd, POLLIN, 0};
  char byte;
  // A closed connection polls as readable and then reads 0 bytes. Unread data would give 1 and an
  // open, idle connection makes poll return 0, so both count as not closed. Neither call waits.
  return poll(&watched, 1, 0) == 1 && recv(fd, &byte, 1, MSG_DONTWAIT) == 0;
}

TEST(HelloRequest, OneRequestPerLoadedCoreWhateverTheAnswer) {
  // One answer has a sized body and the other a chunked one, so both ways of finding the end of
  // the body are covered.
  for (const char* answer : {"HTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\nok",
                             "HTTP/1.1 500 Internal Server Error\r\nTransfer-Encoding: chunked\r\n\r\n4\r\nfail\r\n0\r\n\r\n"}) {
    SCOPED_TRACE(answer);
    LoopbackListener listener;
    // The second pass of the loop expects a request again in the same process, so setting the host
    // must also re-arm a request that is already over.
    hello_request_use_host("127.0.0.1:" + std::to_string(listener.port()));
    FakeFrontEnd front_end;
    ASSERT_TRUE(front_end.Start());
    front_end.RunFrames(1);
    EXPECT_EQ(listener.Accept(0), -1) << "the first frame only prepares the request";
    front_end.RunFrames(1);
    const int server = listener.Accept();
    ASSERT_GE(server, 0) << "the second frame connects and sends";
    EXPECT_EQ(ReadRequest(server), ExpectedRequest(listener.port()));
    WriteAll(server, answer);
    front_end.RunFrames(3);
    EXPECT_TRUE(PeerClosed(server)) << "the answer was read to its end and the request is over";
    close(server);
    EXPECT_FALSE(front_end.Logged("hello")) << "nothing is said about it";

    front_end.Stop();
    ASSERT_TRUE(front_end.Start()) << "a restart of the same loaded core";
    // Five frames are more than the two the first request needed to connect, so a repeated request
    // would have reached the listener by now.
    front_end.RunFrames(5);
    EXPECT_EQ(listener.Accept(0), -1) << "never made again";
    front_end.Stop();
    hello_request_use_host("");
  }
}

TEST(HelloRequest, AnUnreachableEndpointCostsOneShortFrame) {
  RefusingPort refusing;
  hello_request_use_host("127.0.0.1:" + std::to_string(refusing.port()));
  FakeFrontEnd front_end;
  ASSERT_TRUE(front_end.Start());
  // Only the first two frames are timed, the ones that prepare the request and try to connect. The
  // two after them show that the core keeps running.
  const auto start = std::chrono::steady_clock::now();
  front_end.RunFrames(2);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
  front_end.RunFrames(2);
  hello_request_use_host("");
}

TEST(HelloRequest, AHostThatDoesNotParseEndsTheRequest) {
  LoopbackListener listener;
  // The port really listens, so a parser that dropped the tail and connected anyway would be
  // caught by the Accept below.
  hello_request_use_host("127.0.0.1:" + std::to_string(listener.port()) + "#x");
  FakeFrontEnd front_end;
  ASSERT_TRUE(front_end.Start());
  front_end.RunFrames(3);
  EXPECT_EQ(listener.Accept(0), -1);
  hello_request_use_host("");
}

}  // namespace
}  // namespace blastra::testing
