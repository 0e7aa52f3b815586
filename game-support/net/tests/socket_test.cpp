// The socket layer: address tests, socket creation, connecting with a
// time-out, and the send, receive and wait loops.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <string>
#include <vector>

#include "loopback_listener.h"
#include "net/net_address.h"
#include "net/net_socket.h"

namespace {

sockaddr_in Ipv4(const char* text) {
  sockaddr_in address{};
  address.sin_family = AF_INET;
  inet_pton(AF_INET, text, &address.sin_addr);
  return address;
}

TEST(SocketAddress, PrivateAndSharedRanges) {
  struct Case {
    const char* address;
    bool lan;
    bool cgnat;
  };
  const Case cases[] = {
      {"10.0.0.1", true, false},      {"10.255.255.255", true, false}, {"11.0.0.1", false, false},
      {"172.16.0.1", true, false},    {"172.31.255.255", true, false}, {"172.32.0.1", false, false},
      {"172.15.255.255", false, false}, {"192.168.1.1", true, false},  {"192.169.0.1", false, false},
      {"100.64.0.1", false, true},    {"100.127.255.255", false, true}, {"100.128.0.0", false, false},
      {"100.63.255.255", false, false}, {"8.8.8.8", false, false},
  };
  for (const Case& c : cases) {
    const sockaddr_in address = Ipv4(c.address);
    EXPECT_EQ(ipv4_is_lan_address(&address), c.lan) << c.address;
    EXPECT_EQ(ipv4_is_cgnat_address(&address), c.cgnat) << c.address;
  }
}

TEST(SocketAddress, MappedIpv6BecomesIpv4) {
  sockaddr_storage storage{};
  auto* six = reinterpret_cast<sockaddr_in6*>(&storage);
  six->sin6_family = AF_INET6;
  six->sin6_port = htons(8080);
  // The scope id lies at offset 24, past the 16 bytes of a sockaddr_in, so a conversion that
  // leaves the old tail in place fails the byte loop below.
  six->sin6_scope_id = 7;
  inet_pton(AF_INET6, "::ffff:192.0.2.33", &six->sin6_addr);
  ASSERT_TRUE(addr_6to4(&storage));
  const auto* four = reinterpret_cast<const sockaddr_in*>(&storage);
  EXPECT_EQ(four->sin_family, AF_INET);
  EXPECT_EQ(ntohs(four->sin_port), 8080);
  char text[INET_ADDRSTRLEN];
  EXPECT_STREQ(inet_ntop(AF_INET, &four->sin_addr, text, sizeof(text)), "192.0.2.33");
  const auto* bytes = reinterpret_cast<const uint8_t*>(&storage);
  for (size_t i = sizeof(sockaddr_in); i < sizeof(storage); ++i) ASSERT_EQ(bytes[i], 0) << "byte " << i;

  EXPECT_TRUE(addr_6to4(&storage)) << "an IPv4 address stays";
  // The storage holds an IPv4 address by now, so the family has to be set back to AF_INET6 too.
  // This address is not a mapped one and has no IPv4 form.
  inet_pton(AF_INET6, "2001:db8::1", &six->sin6_addr);
  six->sin6_family = AF_INET6;
  EXPECT_FALSE(addr_6to4(&storage));
  storage.ss_family = AF_UNIX;
  EXPECT_FALSE(addr_6to4(&storage));
}

TEST(SocketLayer, CreateMapsItsCodes) {
  struct Case {
    int domain, type, protocol;
    int expected_type;
  };
  // The arguments are the layer's own codes, not the system's: type 1 must give a stream socket
  // and type 0 a datagram one. SO_TYPE asks the kernel what was really created.
  const Case cases[] = {{0, 1, 1, SOCK_STREAM}, {0, 0, 2, SOCK_DGRAM}, {0, 1, 0, SOCK_STREAM}};
  for (const Case& c : cases) {
    const int fd = socket_create(c.domain, c.type, c.protocol);
    ASSERT_GE(fd, 0);
    int type = 0;
    socklen_t length = sizeof(type);
    getsockopt(fd, SOL_SOCKET, SO_TYPE, &type, &length);
    EXPECT_EQ(type, c.expected_type);
    socket_close(fd);
  }
  EXPECT_LT(socket_create(0, 0, 1), 0) << "a datagram socket cannot speak TCP";
}

TEST(SocketLayer, TargetNeedsAnIpv4Text) {
  sockaddr_in address{};
  const socket_target good{8080, "127.0.0.1", SOCKET_DOMAIN_INET};
  ASSERT_TRUE(socket_set_target(&address, &good));
  EXPECT_EQ(address.sin_family, AF_INET);
  EXPECT_EQ(ntohs(address.sin_port), 8080);
  EXPECT_EQ(ntohl(address.sin_addr.s_addr), INADDR_LOOPBACK);
  // A host name would need a lookup, and this call takes numeric text alone.
  const socket_target bad{80, "localhost", SOCKET_DOMAIN_INET};
  EXPECT_FALSE(socket_set_target(&address, &bad));
}

TEST(SocketLayer, LookupAndNextAddress) {
  socket_addresses addresses{};
  const int fd = socket_init(&addresses, 80, "127.0.0.1", SOCKET_TYPE_STREAM, AF_UNSPEC);
  ASSERT_GE(fd, 0);
  ASSERT_NE(addresses.current, nullptr);
  EXPECT_EQ(addresses.current->ai_family, AF_INET);
  socket_close(fd);
  EXPECT_EQ(socket_next(&addresses), -1) << "one address only";
  // Asking again after the end must give the same answer, so a caller may loop on socket_next
  // until it fails.
  EXPECT_EQ(socket_next(&addresses), -1);
  freeaddrinfo_retro(addresses.list);

  // addresses still carries the pointer freed above. A failing socket_init has to reset it to
  // null, or a caller that frees the list afterwards would free it twice.
  EXPECT_EQ(socket_init(&addresses, 80, "127.0.0.1", 2, AF_UNSPEC), -1) << "type 2 is no socket type";
  EXPECT_EQ(addresses.list, nullptr);
}

TEST(SocketLayer, ConnectGivesUpAtItsTimeOut) {
  // A listener whose queue is full drops further connection requests, so
  // a connect waits until its time-out.
  LoopbackListener full(0);
  std::vector<int> queued;
  socket_addresses addresses{};
  bool timed_out = false;
  // Even with a backlog of 0 the kernel may complete a connection or more before the queue is
  // full, so early attempts may succeed. The test needs one of the eight to time out.
  for (int attempt = 0; attempt < 8 && !timed_out; ++attempt) {
    const int fd = socket_init(&addresses, full.port(), "127.0.0.1", SOCKET_TYPE_STREAM, AF_INET);
    ASSERT_GE(fd, 0);
    const auto start = std::chrono::steady_clock::now();
    const bool connected = socket_connect_with_timeout(fd, addresses.current, 50);
    const auto waited = std::chrono::steady_clock::now() - start;
    freeaddrinfo_retro(addresses.list);
    // Connected and timed-out descriptors are both kept, and the loop at the end closes them
    // together.
    queued.push_back(fd);
    if (connected) continue;
    timed_out = true;
    // The lower bound is 5 ms under the requested 50 to allow for timer rounding. The upper one
    // shows that the given time-out ended the wait, not the system's own, much longer one.
    EXPECT_GE(waited, std::chrono::milliseconds(45));
    EXPECT_LT(waited, std::chrono::seconds(2));
  }
  EXPECT_TRUE(timed_out);
  for (int fd : queued) socket_close(fd);

  // The other way to fail: a bound port without a listener answers with a refusal, so the connect
  // can fail long before its 1000 ms are over.
  RefusingPort refusing;
  const int fd = socket_init(&addresses, refusing.port(), "127.0.0.1", SOCKET_TYPE_STREAM, AF_INET);
  EXPECT_FALSE(socket_connect_with_timeout(fd, addresses.current, 1000));
  socket_close(fd);
  freeaddrinfo_retro(addresses.list);
}

// Gives each test two connected local stream sockets. An entry of -1 means not open, and TearDown
// skips it, so a test that closes an end itself must store -1 there or the descriptor is closed
// twice.
class SocketPair : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM, 0, fds_), 0); }
  void TearDown() override {
    if (fds_[0] >= 0) close(fds_[0]);
    if (fds_[1] >= 0) close(fds_[1]);
  }
  int fds_[2] = {-1, -1};
};

TEST_F(SocketPair, SendAndReceiveLoops) {
  // The receiving end must not block, since the test later reads from it when it is empty and
  // expects an immediate return.
  ASSERT_TRUE(socket_nonblock(fds_[1]));
  const std::string message = "one message";
  ASSERT_TRUE(socket_send_all_blocking(fds_[0], message.data(), message.size(), true));
  char buffer[64] = {};
  ASSERT_TRUE(socket_receive_all_blocking_with_timeout(fds_[1], buffer, message.size(), 1000));
  EXPECT_EQ(std::string(buffer, message.size()), message);

  // The non-blocking receive has three outcomes, all checked in this test: 0 without error when
  // nothing is waiting, a byte count when something is, and -1 with error set once the peer has
  // closed.
  bool error = false;
  EXPECT_EQ(socket_receive_all_nonblocking(fds_[1], &error, buffer, sizeof(buffer)), 0) << "would block";
  EXPECT_FALSE(error);
  EXPECT_FALSE(socket_receive_all_blocking_with_timeout(fds_[1], buffer, 1, 20)) << "nothing came in time";

  EXPECT_EQ(socket_send_all_nonblocking(fds_[0], "abc", 3, true), 3);
  // The flags work in both directions: on entry they say what to wait for, on return what is
  // ready. The socket could take data here, yet writable stays false because it went in as false.
  bool readable = true;
  bool writable = false;
  ASSERT_TRUE(socket_wait(fds_[1], &readable, &writable, 1000));
  EXPECT_TRUE(readable);
  EXPECT_FALSE(writable) << "not asked";
  EXPECT_EQ(socket_receive_all_nonblocking(fds_[1], &error, buffer, sizeof(buffer)), 3);

  close(fds_[0]);
  fds_[0] = -1;
  EXPECT_EQ(socket_receive_all_nonblocking(fds_[1], &error, buffer, sizeof(buffer)), -1);
  EXPECT_TRUE(error) << "the end of the stream";
  EXPECT_FALSE(socket_receive_all_blocking(fds_[1], buffer, 1));
  // Writing to a socket whose peer is closed raises SIGPIPE by default, which would end the whole
  // test program, so the send has to suppress it and report false.
  EXPECT_FALSE(socket_send_all_blocking(fds_[1], "x", 1, true)) << "no SIGPIPE, a failure";
}

TEST_F(SocketPair, SendWithTimeOutStopsWhenThePeerNeverReads) {
  ASSERT_TRUE(socket_nonblock(fds_[0]));
  // 8 MiB is meant to exceed what the socket buffers hold, so with no reader a send cannot finish.
  const std::vector<char> big(8 * 1024 * 1024, 'x');
  EXPECT_FALSE(socket_send_all_blocking_with_timeout(fds_[0], big.data(), big.size(), 20, true));
  // The timed send has already filled the buffer, so this one may place nothing at all. That is
  // why 0 is accepted: would-block is a short count, not a failure.
  const ssize_t sent = socket_send_all_nonblocking(fds_[0], big.data(), big.size(), true);
  EXPECT_GE(sent, 0);
  EXPECT_LT(sent, static_cast<ssize_t>(big.size())) << "stops at would-block";
  EXPECT_TRUE(socket_set_block(fds_[0]));
}

}  // namespace
