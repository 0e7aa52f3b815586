// Request descriptions, URL parsing and the exact bytes a request sends.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "loopback_listener.h"
#include "net/net_http.h"
#include "net_http_records.h"

namespace {

// Checks how URLs are taken apart, what the setters store, and which bytes net_http_new puts on
// the wire. Parsed runs the three preparation steps a caller goes through, and Exchange then
// starts the request and returns what the listener received. The owning pointers release
// connections and transfers even when an assertion leaves a test early. Other tests cover starts
// that must fail and the percent-encoding helpers.
struct ConnectionDeleter {
  void operator()(http_connection_t* connection) const { net_http_connection_free(connection); }
};
using Connection = std::unique_ptr<http_connection_t, ConnectionDeleter>;

struct TransferDeleter {
  // Deleting the transfer also closes the client's socket, which Exchange uses to end the request.
  void operator()(http_t* transfer) const { net_http_delete(transfer); }
};
using Transfer = std::unique_ptr<http_t, TransferDeleter>;

// A connection for url, parsed as a caller does; null when any step fails.
Connection Parsed(const std::string& url, const char* method = nullptr, const char* body = nullptr) {
  Connection connection(net_http_connection_new(url.c_str(), method, body));
  // Creation comes first, then iterate, then done; the first failure skips the remaining steps and
  // frees the connection on return.
  if (!connection || !net_http_connection_iterate(connection.get()) || !net_http_connection_done(connection.get()))
    return nullptr;
  return connection;
}

TEST(HttpUrl, PartsOfAcceptedUrls) {
  struct Case {
    const char* url;
    const char* domain;
    const char* location;
    int port;
  };
  const Case cases[] = {
      {"http://h/hello", "h", "hello", 80},
      {"http://h", "h", "", 80},
      {"http://h?x=1", "h", "?x=1", 80},
      {"http://h:8080?x=1", "h", "?x=1", 8080},
      {"http://example.org:81/a/b?c=d", "example.org", "a/b?c=d", 81},
      {"https://h/x", "h", "x", 443},
      {"https://h:8443", "h", "", 8443},
  };
  for (const Case& c : cases) {
    Connection connection = Parsed(c.url);
    // Stops the test here, since the lines below read through the pointer.
    ASSERT_TRUE(connection) << c.url;
    EXPECT_STREQ(connection->domain, c.domain) << c.url;
    EXPECT_STREQ(connection->location, c.location) << c.url;
    EXPECT_EQ(connection->port, c.port) << c.url;
  }
}

TEST(HttpUrl, RefusedUrls) {
  // Creation looks at the scheme, in lower case only, and wants something behind it.
  const char* refused_at_creation[] = {"ftp://h/", "http://", "https://", "HTTP://h/", "h/hello", ""};
  for (const char* url : refused_at_creation) EXPECT_EQ(net_http_connection_new(url, nullptr, nullptr), nullptr) << url;
  EXPECT_EQ(net_http_connection_new(nullptr, nullptr, nullptr), nullptr);

  // These have a valid scheme and fail on their host or port: a port that is empty, not purely
  // digits or above 65535, or a host that is empty. The last one would overflow an integer.
  const char* refused_when_parsed[] = {"http://h:/x", "http://h:x/", "http://h:80x", "http://:80/",
                                       "http:///path", "http://h:65536/", "http://h:99999999999999999999/"};
  for (const char* url : refused_when_parsed) EXPECT_FALSE(Parsed(url)) << url;
  EXPECT_FALSE(net_http_connection_iterate(nullptr));
  EXPECT_FALSE(net_http_connection_done(nullptr));
}

TEST(HttpUrl, SettersReplaceTheirCopies) {
  Connection connection(net_http_connection_new("http://h/", "PUT", "old"));
  ASSERT_TRUE(connection);
  EXPECT_STREQ(net_http_connection_method(connection.get()), "PUT");
  // The zero byte in the middle shows that the content is copied by its length and not as a C
  // string.
  net_http_connection_set_content(connection.get(), "text/plain", 3, "a\0b");
  EXPECT_EQ(connection->content_length, 3u);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(connection->body), 3), std::string("a\0b", 3));
  // Length 0 drops the old body, even though a text is passed along.
  net_http_connection_set_content(connection.get(), nullptr, 0, "ignored");
  EXPECT_EQ(connection->body, nullptr);
  EXPECT_EQ(connection->content_length, 0u);
  net_http_connection_set_user_agent(connection.get(), "agent");
  // Null takes the agent away again, after which a request falls back to the default one.
  net_http_connection_set_user_agent(connection.get(), nullptr);
  EXPECT_EQ(connection->user_agent, nullptr);
  net_http_connection_free(nullptr);
}

// Starts the request against listener and returns the bytes it received;
// started tells whether net_http_new gave a transfer.
std::string Exchange(LoopbackListener& listener, http_connection_t* connection, bool* started) {
  Transfer transfer(net_http_new(connection));
  *started = transfer != nullptr;
  // A start that fails while sending has connected already, so there is a socket to accept and its
  // partial request can be examined.
  const int fd = listener.Accept();
  if (fd < 0) return "";
  transfer.reset();  // the client has sent everything; its close ends the request
  std::string request = ReadRequest(fd);
  close(fd);
  return request;
}

TEST(HttpRequest, ExactBytes) {
  LoopbackListener listener;
  // The port is part of the Host line whenever it is not zero.
  const std::string host = "Host: 127.0.0.1:" + std::to_string(listener.port()) + "\r\n";
  const std::string tail = "User-Agent: libretro\r\nConnection: close\r\n\r\n";
  struct Case {
    const char* name;
    std::string url;
    const char* method;
    const char* body;
    std::string expected;
  };
  // Expected texts list the lines in sending order. The POST body {"a":1} has 7 bytes, hence its
  // length line, and a PUT without a body still announces 0. An empty path becomes a single slash.
  const Case cases[] = {
      {"GET without a path", listener.Url(""), nullptr, nullptr, "GET / HTTP/1.1\r\n" + host + tail},
      {"GET of a query straight behind the port", "http://127.0.0.1:" + std::to_string(listener.port()) + "?q=1",
       nullptr, nullptr, "GET /?q=1 HTTP/1.1\r\n" + host + tail},
      {"POST with a body", listener.Url("hello"), "POST", "{\"a\":1}",
       "POST /hello HTTP/1.1\r\n" + host +
           "Content-Type: application/x-www-form-urlencoded\r\nContent-Length: 7\r\n" + tail + "{\"a\":1}"},
      {"PUT without a body", listener.Url("p"), "PUT", nullptr,
       "PUT /p HTTP/1.1\r\n" + host + "Content-Type: application/x-www-form-urlencoded\r\nContent-Length: 0\r\n" +
           tail},
      {"GET with a body", listener.Url("g"), "GET", "xyz", "GET /g HTTP/1.1\r\n" + host + tail + "xyz"},
      {"DELETE", listener.Url("d/e"), "DELETE", nullptr, "DELETE /d/e HTTP/1.1\r\n" + host + tail},
  };
  for (const Case& c : cases) {
    Connection connection = Parsed(c.url, c.method, c.body);
    ASSERT_TRUE(connection) << c.name;
    bool started = false;
    EXPECT_EQ(Exchange(listener, connection.get(), &started), c.expected) << c.name;
    EXPECT_TRUE(started) << c.name;
  }
}

// The caller's own header lines and content type keep the form type from being added, and the
// header lines come straight after Host.
TEST(HttpRequest, CallerHeadersContentTypeAndAgent) {
  LoopbackListener listener;
  Connection connection = Parsed(listener.Url("up"), "POST", nullptr);
  ASSERT_TRUE(connection);
  net_http_connection_set_headers(connection.get(), "X-One: 1\r\n");
  net_http_connection_set_content(connection.get(), "application/json", 2, "{}");
  net_http_connection_set_user_agent(connection.get(), "Blastra");
  bool started = false;
  EXPECT_EQ(Exchange(listener, connection.get(), &started),
            "POST /up HTTP/1.1\r\nHost: 127.0.0.1:" + std::to_string(listener.port()) +
                "\r\nX-One: 1\r\nContent-Type: application/json\r\nContent-Length: 2\r\nUser-Agent: "
                "Blastra\r\nConnection: close\r\n\r\n{}");
  EXPECT_TRUE(started);
}

TEST(HttpRequest, PostWithoutBodyStopsAfterTheHostLine) {
  LoopbackListener listener;
  Connection connection = Parsed(listener.Url("x"), "POST", nullptr);
  ASSERT_TRUE(connection);
  // Starts as true so that the check below proves Exchange has changed it.
  bool started = true;
  // The missing body is noticed only after these two lines have gone out, so the server sees a
  // request that breaks off.
  EXPECT_EQ(Exchange(listener, connection.get(), &started),
            "POST /x HTTP/1.1\r\nHost: 127.0.0.1:" + std::to_string(listener.port()) + "\r\n");
  EXPECT_FALSE(started);
  EXPECT_EQ(net_http_connection_method(connection.get()), nullptr) << "a failed start drops the method";
  // The closed socket's number is gone from the connection, so it cannot be used or closed by
  // mistake.
  EXPECT_EQ(connection->socket, -1);
}

TEST(HttpRequest, NoTransferWithoutAServer) {
  RefusingPort refusing;
  Connection closed_port = Parsed("http://127.0.0.1:" + std::to_string(refusing.port()) + "/x");
  ASSERT_TRUE(closed_port);
  EXPECT_EQ(net_http_new(closed_port.get()), nullptr);
  // When no address accepts, the connection stores the -1 it got from connecting.
  EXPECT_EQ(closed_port->socket, -1);

  // A label longer than 63 characters cannot be asked of any name server,
  // so the lookup fails on this machine.
  Connection no_such_host = Parsed("http://" + std::string(64, 'a') + ".invalid/x");
  ASSERT_TRUE(no_such_host);
  EXPECT_EQ(net_http_new(no_such_host.get()), nullptr);

  // A server is listening this time, so the refusals below come from the connection itself and not
  // from a failed connect.
  LoopbackListener listener;
  Connection secure = Parsed("https://127.0.0.1:" + std::to_string(listener.port()) + "/x");
  ASSERT_TRUE(secure);
  EXPECT_EQ(net_http_new(secure.get()), nullptr);

  // Only creation has run, so there is no location yet and net_http_new returns before it opens a
  // socket.
  Connection unparsed(net_http_connection_new(listener.Url("x").c_str(), nullptr, nullptr));
  EXPECT_EQ(net_http_new(unparsed.get()), nullptr) << "a URL not yet parsed";
  EXPECT_EQ(net_http_new(nullptr), nullptr);
}

TEST(HttpRequest, TriesEveryAddressOfTheHost) {
  // localhost may come first as ::1, where nothing listens.
  LoopbackListener listener;
  Connection connection = Parsed("http://localhost:" + std::to_string(listener.port()) + "/");
  ASSERT_TRUE(connection);
  bool started = false;
  // The first 16 characters are the request line with its line end, enough to show that one of the
  // addresses was reached.
  EXPECT_EQ(Exchange(listener, connection.get(), &started).substr(0, 16), "GET / HTTP/1.1\r\n");
  EXPECT_TRUE(started);
}

TEST(HttpUrlEncode, KeepsUnreservedBytesAndEncodesTheRest) {
  char* encoded = nullptr;
  // The blank becomes %20, the two bytes of the accented letter are encoded one by one as %C3%A9,
  // and the tilde is not among the characters kept.
  net_http_urlencode(&encoded, "a-Z_0.9*/ b+%\xC3\xA9~");
  ASSERT_NE(encoded, nullptr);
  EXPECT_STREQ(encoded, "a-Z_0.9*/%20b%2B%25%C3%A9%7E");
  // The buffer was allocated by net_http_urlencode and belongs to the caller.
  std::free(encoded);

  struct Case {
    const char* url;
    size_t size;
    const char* expected;
  };
  // The question mark and equals sign behind the path are encoded too. Size 12 holds 11 characters
  // and the terminator, which cuts %20 after its percent sign. A URL with no third slash is copied
  // as it is.
  const Case cases[] = {
      {"http://h/a b/c?d=e", 64, "http://h/a%20b/c%3Fd%3De"},
      {"http://h/a b", 12, "http://h/a%"},
      {"http://h/", 64, "http://h/"},
      {"http://h", 64, "http://h"},
  };
  for (const Case& c : cases) {
    char out[64];
    net_http_urlencode_full(out, c.url, c.size);
    EXPECT_STREQ(out, c.expected) << c.url;
  }
}

}  // namespace
