// The host's HTTP through the binding's CFile, against loopback servers the
// tests start themselves.

#include <gtest/gtest.h>
#include <httplib.h>
#include <sys/socket.h>
#include <netinet/in.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <condition_variable>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "AddressForms.h"
#include "HostFixture.h"
#include "mivu/Filesystem.h"

namespace {

using mivu::host::testing::BoundHost;
using mivu::vfs::CFile;
using mivu::vfs::CURLOptionType;

// What the server saw of the last request.
struct SeenRequest {
  std::string method;
  std::string body;
  std::string contentType;
  std::string custom;
  std::string authorization;
  bool hadAuthorization = false;
};

class LoopbackServer {
 public:
  explicit LoopbackServer(std::unique_ptr<httplib::Server> server = std::make_unique<httplib::Server>())
      : m_server(std::move(server)) {
    m_port = m_server->bind_to_any_port("127.0.0.1");
    m_thread = std::thread([this] { m_server->listen_after_bind(); });
    // stop() only reaches a server that runs, so wait for it (bounded).
    for (int i = 0; i < 5000 && !m_server->is_running(); ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }
  ~LoopbackServer() {
    m_server->stop();
    m_thread.join();
  }

  httplib::Server& server() { return *m_server; }
  std::string Url(const std::string& path, const char* scheme = "http") const {
    return std::string(scheme) + "://127.0.0.1:" + std::to_string(m_port) + path;
  }
  int port() const { return m_port; }

  void Record(const httplib::Request& request) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_seen.method = request.method;
    m_seen.body = request.body;
    m_seen.contentType = request.get_header_value("Content-Type");
    m_seen.custom = request.get_header_value("X-Custom");
    m_seen.hadAuthorization = request.has_header("Authorization");
    m_seen.authorization = request.get_header_value("Authorization");
  }
  SeenRequest Seen() {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_seen;
  }

 private:
  std::unique_ptr<httplib::Server> m_server;
  int m_port = 0;
  std::thread m_thread;
  std::mutex m_mutex;
  SeenRequest m_seen;
};

class HostHttp : public ::testing::Test {
 protected:
  HostHttp() : m_bound(Config()) {
    auto record = [this](const httplib::Request& request, httplib::Response& response) {
      m_server.Record(request);
      response.set_content("answer:" + request.method, "text/plain");
    };
    m_server.server().Get("/echo", record);
    m_server.server().Post("/echo", record);
    m_server.server().Delete("/echo", record);
    m_server.server().Get("/missing", [](const httplib::Request&, httplib::Response& response) {
      response.status = 404;
      response.set_content("not here", "text/plain");
    });
  }

  static mivu::host::HostConfig Config() {
    mivu::host::HostConfig config;
    config.lowSpeedTimeSeconds = 1;
    return config;
  }

  // A request the way the add-ons make one: create, options, open, read all.
  bool Fetch(const std::string& url, const std::vector<std::tuple<CURLOptionType, std::string, std::string>>& options,
             std::string& body) {
    CFile file;
    if (!file.CURLCreate(url)) {
      return false;
    }
    for (const auto& [type, name, value] : options) {
      EXPECT_TRUE(file.CURLAddOption(type, name, value)) << name;
    }
    return file.CURLOpen(ADDON_READ_NO_CACHE) && file.ReadAll(body);
  }

  // Serves `packed` at `path` as a gzip-encoded body.
  void ServeGzip(const std::string& path, const std::string& packed) {
    m_server.server().Get(path, [&packed](const httplib::Request&, httplib::Response& response) {
      response.set_header("Content-Encoding", "gzip");
      response.set_content(packed, "application/octet-stream");
    });
  }

  BoundHost m_bound;
  LoopbackServer m_server;
};

TEST_F(HostHttp, GetSendsTheHeaderOptions) {
  std::string body;
  ASSERT_TRUE(Fetch(m_server.Url("/echo"),
                    {{CURLOptionType::Header, "X-Custom", "yes"},
                     {CURLOptionType::Header, "Authorization", "MediaBrowser Token=\"t\""},
                     {CURLOptionType::Protocol, "connection-timeout", "5"},
                     {CURLOptionType::Protocol, "acceptencoding", "gzip, deflate"}},
                    body));
  EXPECT_EQ(body, "answer:GET");
  const SeenRequest seen = m_server.Seen();
  EXPECT_EQ(seen.custom, "yes");
  EXPECT_EQ(seen.authorization, "MediaBrowser Token=\"t\"");
}

TEST_F(HostHttp, PostdataIsDecodedFromBase64AndMakesAPost) {
  std::string body;
  // {"Pw":"s3cret"} in Base64.
  ASSERT_TRUE(Fetch(m_server.Url("/echo"),
                    {{CURLOptionType::Header, "Content-Type", "application/json"},
                     {CURLOptionType::Protocol, "postdata", "eyJQdyI6InMzY3JldCJ9"}},
                    body));
  EXPECT_EQ(body, "answer:POST");
  const SeenRequest seen = m_server.Seen();
  EXPECT_EQ(seen.body, "{\"Pw\":\"s3cret\"}");
  EXPECT_EQ(seen.contentType, "application/json");
}

TEST_F(HostHttp, CustomRequestSetsTheMethod) {
  std::string body;
  ASSERT_TRUE(Fetch(m_server.Url("/echo"), {{CURLOptionType::Protocol, "customrequest", "DELETE"}}, body));
  EXPECT_EQ(m_server.Seen().method, "DELETE");
}

TEST_F(HostHttp, BadOptionsAreRefused) {
  CFile file;
  ASSERT_TRUE(file.CURLCreate(m_server.Url("/echo")));
  EXPECT_FALSE(file.CURLAddOption(CURLOptionType::Protocol, "postdata", "not base64!"));
  EXPECT_FALSE(file.CURLAddOption(CURLOptionType::Protocol, "connection-timeout", "soon"));
  EXPECT_FALSE(file.CURLAddOption(CURLOptionType::Protocol, "no-such-option", "1"));
}

TEST_F(HostHttp, StatusFromFourHundredOnFailsTheOpen) {
  CFile file;
  ASSERT_TRUE(file.CURLCreate(m_server.Url("/missing")));
  EXPECT_FALSE(file.CURLOpen(ADDON_READ_NO_CACHE));
  EXPECT_TRUE(m_bound.host().Log().Contains(ADDON_LOG_ERROR, "failed: status 404"));
}

// A port that was free a moment ago: nothing listens there.
int FreeLoopbackPort() {
  const int probe = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  EXPECT_EQ(::bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
  socklen_t length = sizeof(address);
  ::getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length);
  ::close(probe);
  return ntohs(address.sin_port);
}

TEST_F(HostHttp, UnreachableServerFailsTheOpen) {
  std::string body;
  EXPECT_FALSE(Fetch("http://127.0.0.1:" + std::to_string(FreeLoopbackPort()) + "/", {}, body));
}

// A provider's playlist names its user by a mail address: the failure line
// shows the server that was contacted, and no token.
TEST_F(HostHttp, AFailedRequestShowsTheHostContactedWithoutSecretValues) {
  const std::string server = "http://127.0.0.1:" + std::to_string(FreeLoopbackPort());
  std::string body;
  EXPECT_FALSE(Fetch(server + "/get.php?username=me@mail.example&password=SECRET19&type=m3u_plus", {}, body));
  EXPECT_EQ(m_bound.host().Log().Lines().back().text,
            "mivu-host: HTTP request to " + server +
                "/get.php?username=me@mail.example&password=REDACTED&type=m3u_plus failed: Couldn't connect to server");
}

// The log names the address without its user part, whatever that holds;
// one that cannot work is not sent, so no name in it is looked up.
TEST_F(HostHttp, NoAddressFormShowsItsUserPartInTheLog) {
  for (const auto& form : mivu::test_addresses::kAddressForms) {
    // Sent, it would have its host looked up.
    if (form.hostInFront) continue;
    const size_t before = m_bound.host().Log().Lines().size();
    std::string body;
    EXPECT_FALSE(Fetch(form.address, {}, body)) << form.label;
    const auto lines = m_bound.host().Log().Lines();
    ASSERT_EQ(lines.size(), before + 1) << form.label;
    const std::string& line = lines.back().text;
    if (*form.raw == '\0') {
      EXPECT_EQ(line, std::string("mivu-host: HTTP request to ") + form.shown + " failed: Couldn't connect to server");
    } else {
      EXPECT_EQ(line, std::string("mivu-host: HTTP request to ") + form.shown +
                          " failed: the address cannot be used: " + form.problem);
    }
  }
}

// What libcurl would refuse with its "URL using bad/illegal format" is said
// to be invalid, with the reason.
TEST_F(HostHttp, AnInvalidAddressIsNamedSo) {
  const struct {
    const char* url;
    const char* shown;
    const char* reason;
  } cases[] = {
      // What stands where the port should may be a password.
      {"http://127.0.0.1:99999/x.pdf", "http:REDACTED", "its port is above 65535"},
      {"http://127.0.0.1:1/a b.pdf", "http://127.0.0.1:1/a b.pdf", "it holds a space"},
      {"http://[::1/x", "http:REDACTED", "its host's '[' is not closed by a ']'"},
      {"http://u:p%00@127.0.0.1:1/x?token=t", "http://127.0.0.1:1/x?token=REDACTED",
       "its user part holds %00, a zero byte"},
      {"http://127.0.0.1:1/\x1b[2J", "http://127.0.0.1:1/\\x1b[2J", "it holds the control character \\x1b"},
  };
  for (const auto& c : cases) {
    std::string body;
    EXPECT_FALSE(Fetch(c.url, {}, body)) << c.url;
    EXPECT_EQ(m_bound.host().Log().Lines().back().text,
              std::string("mivu-host: HTTP request to ") + c.shown + " failed: the address is not valid: " + c.reason);
  }
}

// Playlists and logos with an '@' in their path or query, as providers
// serve them, are fetched: that '@' ends no user part.
TEST_F(HostHttp, AnAtSignInThePathOrQueryIsFetched) {
  std::mutex mutex;
  std::vector<std::string> targets;
  m_server.server().Get(R"(/(get\.php|logo@2x\.png))",
                        [&](const httplib::Request& request, httplib::Response& response) {
                          std::lock_guard<std::mutex> lock(mutex);
                          targets.push_back(request.target);
                          response.set_content("#EXTM3U", "audio/x-mpegurl");
                        });
  const std::string playlist = "/get.php?username=me@mail.example&password=x&type=m3u_plus";
  for (const std::string& target : {playlist, std::string("/logo@2x.png")}) {
    std::string body;
    EXPECT_TRUE(Fetch(m_server.Url(target), {}, body)) << target;
    EXPECT_EQ(body, "#EXTM3U") << target;
  }
  std::lock_guard<std::mutex> lock(mutex);
  EXPECT_EQ(targets, (std::vector<std::string>{playlist, "/logo@2x.png"}));
}

// The scheme in any letter case, as libcurl and the server address take it.
TEST_F(HostHttp, OpenFileReadsAUrlLikeAFile) {
  const std::string url = m_server.Url("/echo");
  for (const std::string scheme : {"http", "HTTP", "HtTp"}) {
    CFile file;
    ASSERT_TRUE(file.OpenFile(scheme + url.substr(url.find(':')), 0)) << scheme;
    std::string body;
    EXPECT_TRUE(file.ReadAll(body));
    EXPECT_EQ(body, "answer:GET");
  }
}

TEST_F(HostHttp, AuthorizationStaysWithTheFirstHostOnRedirect) {
  LoopbackServer other;
  other.server().Get("/target", [&other](const httplib::Request& request, httplib::Response& response) {
    other.Record(request);
    response.set_content("moved", "text/plain");
  });
  const std::string otherHost = "http://localhost:" + std::to_string(other.port()) + "/target";
  m_server.server().Get("/away", [&](const httplib::Request&, httplib::Response& response) {
    response.set_redirect(otherHost);
  });
  m_server.server().Get("/here", [](const httplib::Request&, httplib::Response& response) {
    response.set_redirect("/echo");
  });
  const std::vector<std::tuple<CURLOptionType, std::string, std::string>> auth = {
      {CURLOptionType::Header, "Authorization", "MediaBrowser Token=\"t\""}};

  std::string body;
  ASSERT_TRUE(Fetch(m_server.Url("/away"), auth, body));
  EXPECT_EQ(body, "moved");
  EXPECT_FALSE(other.Seen().hadAuthorization);

  ASSERT_TRUE(Fetch(m_server.Url("/here"), auth, body));
  EXPECT_TRUE(m_server.Seen().hadAuthorization);
}

TEST_F(HostHttp, BodyCutShortNeverPassesAsComplete) {
  // Promises 1000 bytes, sends 12 and drops the connection.
  m_server.server().Get("/cut", [](const httplib::Request&, httplib::Response& response) {
    response.set_content_provider(1000, "application/json", [](size_t, size_t, httplib::DataSink& sink) {
      sink.write("{\"a\":1}    ", 12);
      return false;
    });
  });
  std::string body;
  EXPECT_FALSE(Fetch(m_server.Url("/cut"), {}, body));
  EXPECT_TRUE(m_bound.host().Log().Contains(ADDON_LOG_ERROR, "Transferred a partial file"));
}

TEST_F(HostHttp, StalledTransferEndsAsAReadError) {
  // The server sends one byte and then nothing until the test lets it go (one
  // byte keeps curl's five-second speed average under the 1 byte/s limit).
  std::mutex mutex;
  std::condition_variable released;
  bool release = false;
  // Declared after what its handler uses, so it stops before they go.
  LoopbackServer staller;
  staller.server().set_keep_alive_timeout(1);
  staller.server().set_read_timeout(1, 0);
  staller.server().Get("/stall", [&](const httplib::Request&, httplib::Response& response) {
    response.set_chunked_content_provider("text/plain", [&](size_t offset, httplib::DataSink& sink) {
      if (offset == 0) {
        sink.write("s", 1);
        return true;
      }
      std::unique_lock<std::mutex> lock(mutex);
      released.wait_for(lock, std::chrono::seconds(30), [&] { return release; });
      return false;
    });
  });
  CFile file;
  ASSERT_TRUE(file.CURLCreate(staller.Url("/stall")));
  ASSERT_TRUE(file.CURLOpen(ADDON_READ_NO_CACHE));
  std::string body;
  EXPECT_FALSE(file.ReadAll(body));
  // Ended by the host's low-speed limit, not by the server giving up.
  EXPECT_TRUE(m_bound.host().Log().Contains(ADDON_LOG_ERROR, "Timeout was reached"));
  {
    std::lock_guard<std::mutex> lock(mutex);
    release = true;
  }
  released.notify_all();
}

// `size` zero bytes as a gzip body: a thousandth of the size on the wire.
std::string GzipOfZeros(size_t size) {
  z_stream stream{};
  EXPECT_EQ(deflateInit2(&stream, Z_BEST_SPEED, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY), Z_OK);
  const std::string zeros(1 << 20, '\0');
  std::string packed;
  char out[1 << 16];
  for (size_t left = size; left > 0 || stream.avail_in > 0;) {
    if (stream.avail_in == 0) {
      const size_t piece = std::min(left, zeros.size());
      stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(zeros.data()));
      stream.avail_in = static_cast<uInt>(piece);
      left -= piece;
    }
    const int flush = left == 0 ? Z_FINISH : Z_NO_FLUSH;
    do {
      stream.next_out = reinterpret_cast<Bytef*>(out);
      stream.avail_out = sizeof(out);
      deflate(&stream, flush);
      packed.append(out, sizeof(out) - stream.avail_out);
    } while (stream.avail_out == 0);
  }
  deflateEnd(&stream);
  return packed;
}

TEST_F(HostHttp, CompressedBodyStopsBeforeItFillsTheMemory) {
  constexpr size_t kExpanded = size_t{160} << 20;
  const std::string packed = GzipOfZeros(kExpanded);
  ServeGzip("/bomb", packed);
  CFile file;
  ASSERT_TRUE(file.CURLCreate(m_server.Url("/bomb")));
  ASSERT_TRUE(file.CURLAddOption(CURLOptionType::Protocol, "acceptencoding", "gzip"));
  // The transfer fails at the open or at a read, however much arrived at once.
  int64_t total = 0;
  if (file.CURLOpen(ADDON_READ_NO_CACHE)) {
    std::vector<char> buffer(1 << 20);
    int64_t count = 0;
    while ((count = file.Read(buffer.data(), buffer.size())) > 0) total += count;
    EXPECT_EQ(count, -1) << "the body must not pass as complete";
  }
  EXPECT_LE(total, int64_t{65} << 20) << "decoded bytes handed over";
  EXPECT_TRUE(m_bound.host().Log().Contains(ADDON_LOG_ERROR, "the decoded body grew more than"));
}

TEST_F(HostHttp, CompressedBodyOfAWholeAnswerStillArrives) {
  constexpr size_t kExpanded = size_t{40} << 20;
  const std::string packed = GzipOfZeros(kExpanded);
  ServeGzip("/big", packed);
  std::string body;
  ASSERT_TRUE(Fetch(m_server.Url("/big"), {{CURLOptionType::Protocol, "acceptencoding", "gzip"}}, body));
  EXPECT_EQ(body.size(), kExpanded);
}

// The bytes of a file served with byte ranges: byte i is i mod 251, so any
// piece tells where it was read from.
std::string PatternBytes(size_t size) {
  std::string bytes(size, '\0');
  for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>(i % 251);
  return bytes;
}

TEST_F(HostHttp, SeeksFetchTheBodyFromTheNewPosition) {
  const std::string content = PatternBytes(1000);
  std::vector<std::string> ranges;
  std::mutex mutex;
  m_server.server().Get("/file", [&](const httplib::Request& request, httplib::Response& response) {
    {
      std::lock_guard<std::mutex> lock(mutex);
      ranges.push_back(request.get_header_value("Range") + "|" + request.get_header_value("Authorization"));
    }
    response.set_content(content, "video/mp2t");
  });
  CFile file;
  ASSERT_TRUE(file.CURLCreate(m_server.Url("/file")));
  ASSERT_TRUE(file.CURLAddOption(CURLOptionType::Header, "Authorization", "MediaBrowser Token=\"t\""));
  ASSERT_TRUE(file.CURLOpen(ADDON_READ_NO_CACHE));
  EXPECT_EQ(file.GetLength(), 1000);

  const struct {
    int64_t offset;
    int whence;
    int64_t position;  // -1: refused, the position stays
  } seeks[] = {
      {10, SEEK_SET, 10},    {500, SEEK_CUR, 514}, {-100, SEEK_END, 900}, {0, SEEK_SET, 0},
      {-1, SEEK_SET, -1},    {1001, SEEK_SET, -1}, {1, SEEK_END, -1},     {0, 7, -1},
      {999, SEEK_SET, 999},  {0, SEEK_END, 1000},  {300, SEEK_SET, 300},
  };
  int64_t expectedPosition = 0;
  for (const auto& seek : seeks) {
    char piece[4] = {};
    EXPECT_EQ(file.Seek(seek.offset, seek.whence), seek.position) << seek.offset << "/" << seek.whence;
    if (seek.position >= 0) expectedPosition = seek.position;
    const int64_t expectedCount = std::min<int64_t>(4, 1000 - expectedPosition);
    ASSERT_EQ(file.Read(piece, sizeof(piece)), expectedCount) << seek.offset;
    for (int64_t i = 0; i < expectedCount; ++i)
      EXPECT_EQ(static_cast<unsigned char>(piece[i]), (expectedPosition + i) % 251) << seek.offset;
    expectedPosition += expectedCount;
  }
  std::string rest;
  EXPECT_TRUE(file.ReadAll(rest));
  EXPECT_EQ(rest, content.substr(304));
  EXPECT_EQ(file.GetLength(), 1000);

  std::lock_guard<std::mutex> lock(mutex);
  for (const std::string& seen : ranges) EXPECT_NE(seen.find("|MediaBrowser Token=\"t\""), std::string::npos) << seen;
  EXPECT_EQ(ranges.front(), "|MediaBrowser Token=\"t\"") << "the open asks for the whole body";
  EXPECT_EQ(ranges.at(1), "bytes=10-|MediaBrowser Token=\"t\"");
}

TEST_F(HostHttp, SeekKeepsItsPlaceWhenTheRangeIsNotServed) {
  m_server.server().Get("/whole", [](const httplib::Request& request, httplib::Response& response) {
    if (request.has_header("Range")) {
      response.status = 200;  // answers a range request as if it had none
    }
    response.set_content(PatternBytes(100), "video/mp2t");
  });
  CFile file;
  ASSERT_TRUE(file.CURLCreate(m_server.Url("/whole")));
  ASSERT_TRUE(file.CURLOpen(ADDON_READ_NO_CACHE));
  char piece[2] = {};
  ASSERT_EQ(file.Read(piece, 2), 2);
  EXPECT_EQ(file.Seek(50, SEEK_SET), -1);
  EXPECT_TRUE(m_bound.host().Log().Contains(ADDON_LOG_ERROR, "did not serve bytes from 50 (status 200)"));
  ASSERT_EQ(file.Read(piece, 2), 2);
  EXPECT_EQ(piece[0], 2) << "reading goes on where it stood";

  CFile post;
  ASSERT_TRUE(post.CURLCreate(m_server.Url("/echo")));
  ASSERT_TRUE(post.CURLAddOption(CURLOptionType::Protocol, "postdata", "e30="));
  ASSERT_TRUE(post.CURLOpen(ADDON_READ_NO_CACHE));
  EXPECT_EQ(post.Seek(1, SEEK_SET), -1) << "a POST is not fetched again";
}

TEST(HostHttps, CertificatesAreVerified) {
  mivu::host::testing::TempFolder folder;
  const std::string cert = folder.Path("cert.pem");
  const std::string key = folder.Path("key.pem");
  const std::string command = "openssl req -x509 -newkey rsa:2048 -nodes -days 2 -subj /CN=127.0.0.1"
                              " -addext subjectAltName=IP:127.0.0.1 -keyout " + key + " -out " + cert +
                              " >/dev/null 2>&1";
  ASSERT_EQ(std::system(command.c_str()), 0) << "openssl could not make a test certificate";
  LoopbackServer server(std::make_unique<httplib::SSLServer>(cert.c_str(), key.c_str()));
  server.server().Get("/secure", [](const httplib::Request&, httplib::Response& response) {
    response.set_content("secret", "text/plain");
  });

  {
    BoundHost untrusting;
    mivu::vfs::CFile file;
    ASSERT_TRUE(file.CURLCreate(server.Url("/secure", "https")));
    EXPECT_FALSE(file.CURLOpen(ADDON_READ_NO_CACHE));
    EXPECT_TRUE(untrusting.host().Log().Contains(ADDON_LOG_ERROR, "certificate"));
  }
  mivu::host::HostConfig config;
  config.caFile = cert;
  BoundHost trusting(config);
  mivu::vfs::CFile file;
  ASSERT_TRUE(file.CURLCreate(server.Url("/secure", "https")));
  ASSERT_TRUE(file.CURLOpen(ADDON_READ_NO_CACHE));
  std::string body;
  EXPECT_TRUE(file.ReadAll(body));
  EXPECT_EQ(body, "secret");
}

}  // namespace
