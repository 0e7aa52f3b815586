// The receive state machine against a loopback server that answers with
// scripted bytes, whole, split at every byte boundary, and byte by byte.
#include <gtest/gtest.h>
#include <poll.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "loopback_listener.h"
#include "net/net_http.h"

namespace {

// Plays a scripted server against the real client on one thread and compares what the client makes
// of each answer. Exchange starts a request, writes the answer in pieces and lets Drain run the
// client after each, then gathers everything the transfer reports into an Outcome. Cases pairs
// answers with expected outcomes, and Splits supplies the places to cut them, so the same answer
// is parsed across many read boundaries. Further tests cover large answers, size limits, progress
// counts and calls without a transfer.
struct Outcome {
  // net_http_update has reported the end, be it success or failure.
  bool finished = false;
  bool failed = false;
  int status = -1;
  bool data_offered = false;  // net_http_data without accept_error gives the body
  std::string body;           // as net_http_data gives it with accept_error, unless the transfer failed
  std::vector<std::string> headers;

  // Covers every field, so a difference in any one of them fails a comparison.
  bool operator==(const Outcome& other) const {
    return finished == other.finished && failed == other.failed && status == other.status &&
           data_offered == other.data_offered && body == other.body && headers == other.headers;
  }
};

// Found by the test library when a comparison fails, so the message shows the fields in readable
// form.
std::ostream& operator<<(std::ostream& out, const Outcome& outcome) {
  out << "finished " << outcome.finished << " failed " << outcome.failed << " status " << outcome.status
      << " offered " << outcome.data_offered << " body '"
      << outcome.body << "' headers";
  for (const std::string& header : outcome.headers) out << " [" << header << "]";
  return out;
}

bool Readable(int fd, int timeout_ms) {
  pollfd watched{fd, POLLIN, 0};
  // A closed connection counts as readable too, which lets the client notice the end.
  return poll(&watched, 1, timeout_ms) == 1;
}

// Calls net_http_update while the client's socket has bytes (or its end)
// waiting, after waiting for the first; true once the transfer is over.
bool Drain(http_t* transfer) {
  // Only the first wait is long; afterwards 0 stops the loop as soon as the socket is empty, so
  // the server can write its next piece.
  for (int wait_ms = 5000; Readable(net_http_fd(transfer), wait_ms); wait_ms = 0) {
    if (net_http_update(transfer, nullptr, nullptr)) return true;
  }
  return false;
}

// Starts a GET against listener and takes its request on the server side;
// the server's socket, or -1 (with a test failure) when that fails.
int StartGet(LoopbackListener& listener, http_connection_t** connection, http_t** transfer) {
  *connection = net_http_connection_new(listener.Url("a").c_str(), nullptr, nullptr);
  // The URL has to be parsed in these two steps before net_http_new, which refuses a connection
  // without a location.
  net_http_connection_iterate(*connection);
  net_http_connection_done(*connection);
  *transfer = net_http_new(*connection);
  // Accepting after the client has connected works on one thread because the system completes the
  // connection and queues it for the listener.
  const int server = listener.Accept();
  if (*transfer == nullptr || server < 0) {
    ADD_FAILURE() << "no transfer";
    return -1;
  }
  // The request is read off so that closing the server's socket later ends the stream normally;
  // unread bytes could turn the close into a reset.
  ReadRequest(server);
  return server;
}

// One transfer whose answer arrives as the pieces of answer cut at cuts;
// the server closes after the last piece when close_at_end is set.
Outcome Exchange(LoopbackListener& listener, const std::string& answer, const std::vector<size_t>& cuts,
            bool close_at_end) {
  Outcome outcome;
  http_connection_t* connection = nullptr;
  http_t* transfer = nullptr;
  const int server = StartGet(listener, &connection, &transfer);
  if (server < 0) return outcome;
  size_t from = 0;
  std::vector<size_t> ends = cuts;
  // The end of the answer acts as the last cut: 5 bytes cut at 2 are sent as bytes 0 to 1 and 2 to
  // 4.
  ends.push_back(answer.size());
  for (size_t end : ends) {
    // A transfer that has already ended, perhaps by refusing an early piece, gets no further
    // bytes.
    if (outcome.finished) break;
    // An empty answer has its only end at 0 and is skipped; draining with nothing sent would wait
    // out the 5 seconds.
    if (end == from) continue;
    WriteAll(server, answer.substr(from, end - from));
    from = end;
    outcome.finished = Drain(transfer);
  }
  // Closed before the last drain, because the client can see the end of the stream only after
  // this.
  close(server);
  // The socket is closed in either case, but without close_at_end the client is not run again, so
  // the transfer must have finished on the bytes alone.
  if (!outcome.finished && close_at_end) outcome.finished = Drain(transfer);
  outcome.failed = net_http_error(transfer);
  outcome.status = net_http_status(transfer);
  size_t length = 0;
  outcome.data_offered = net_http_data(transfer, &length, false) != nullptr;
  const uint8_t* data = net_http_data(transfer, &length, true);
  // Without a status the buffer is ignored, which keeps the body empty as in Failed().
  if (data != nullptr && outcome.status != -1) outcome.body.assign(reinterpret_cast<const char*>(data), length);
  // The texts are copied because the list goes away with the transfer. After an error there is no
  // list and headers stays empty.
  if (const string_list* headers = net_http_headers(transfer)) {
    for (size_t i = 0; i < headers->size; ++i) outcome.headers.push_back(headers->elems[i].data);
  }
  net_http_delete(transfer);
  net_http_connection_free(connection);
  return outcome;
}

// Stands for any answer that was read completely, whatever its status: 404 gives failed true and
// data_offered false, yet keeps its body and headers.
Outcome Succeeded(int status, const std::string& body, std::vector<std::string> headers) {
  Outcome outcome;
  outcome.finished = true;
  outcome.failed = status < 200 || status > 299;
  outcome.data_offered = !outcome.failed;
  outcome.status = status;
  outcome.body = body;
  outcome.headers = std::move(headers);
  return outcome;
}

// A broken transfer shows nothing of what was read before the fault: the status stays -1, body and
// headers stay empty.
Outcome Failed() {
  Outcome outcome;
  outcome.finished = true;
  outcome.failed = true;
  return outcome;
}

struct Case {
  const char* name;
  std::string answer;
  // False also demands that the client recognises the end of the answer by itself, without the
  // connection closing.
  bool close_at_end;
  Outcome expected;
  // False for an answer whose result depends on which bytes arrive together.
  bool every_split;  // the outcome is the same wherever the answer is cut
};

const std::string kChunkedHead = "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n";

// Covers the three ways a body can end (by length, by last chunk, by closing), then answers that
// must fail. Names describe the rule under test and appear in failure messages.
std::vector<Case> Cases() {
  // In the chunked case, sizes 5 and 6 give "hello" and " world"; the extension behind the
  // semicolon and the Expires trailer appear neither in the body nor in the headers. Sizes "A" and
  // "b" stand for 10 and 11 bytes. After a 100 answer, the fields of both header blocks are
  // reported, but only the second status.
  return {
      {"by length", "HTTP/1.1 200 OK\r\nContent-Length: 5\r\n\r\nhello", false,
       Succeeded(200, "hello", {"Content-Length: 5"}), true},
      {"length field in any case with blanks", "HTTP/1.0 201 Created\r\ncontent-LENGTH:   12\r\n\r\ntwelve bytes", false,
       Succeeded(201, "twelve bytes", {"content-LENGTH:   12"}), true},
      {"zero length ends at the header block", "HTTP/1.1 204 No Content\r\nContent-Length: 0\r\n\r\n", false,
       Succeeded(204, "", {"Content-Length: 0"}), true},
      {"chunked with extensions and trailers",
       kChunkedHead + "5;name=value\r\nhello\r\n6\r\n world\r\n0\r\nExpires: never\r\n\r\n", false,
       Succeeded(200, "hello world", {"Transfer-Encoding: chunked"}), true},
      {"chunk sizes in hex of either case", kChunkedHead + "A\r\n0123456789\r\nb\r\nabcdefghijk\r\n0\r\n\r\n", false,
       Succeeded(200, "0123456789abcdefghijk", {"Transfer-Encoding: chunked"}), true},
      {"until the server closes", "HTTP/1.1 200 OK\r\nServer: scripted\r\n\r\nall of it", true,
       Succeeded(200, "all of it", {"Server: scripted"}), true},
      {"two blanks make no chunked coding", "HTTP/1.1 200 OK\r\nTransfer-Encoding:  chunked\r\n\r\n3\r\nabc\r\n0\r\n\r\n",
       true, Succeeded(200, "3\r\nabc\r\n0\r\n\r\n", {"Transfer-Encoding:  chunked"}), true},
      {"the later body field decides", "HTTP/1.1 200 OK\r\nContent-Length: 99\r\nTransfer-Encoding: chunked\r\n\r\n2\r\nok\r\n0\r\n\r\n",
       false, Succeeded(200, "ok", {"Content-Length: 99", "Transfer-Encoding: chunked"}), true},
      {"100 continue, then 200", "HTTP/1.1 100 Continue\r\nX-First: 1\r\n\r\nHTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\nok",
       false, Succeeded(200, "ok", {"X-First: 1", "Content-Length: 2"}),
       true},
      {"bare line feeds", "HTTP/1.1 200 OK\nContent-Length: 2\n\nok", false,
       Succeeded(200, "ok", {"Content-Length: 2"}), true},
      {"404 is an error with its body", "HTTP/1.1 404 Not Found\r\nContent-Length: 4\r\n\r\ngone", false,
       Succeeded(404, "gone", {"Content-Length: 4"}), true},
      {"status line that is not HTTP", "SSH-2.0-OpenSSH_9\r\n\r\n", false, Failed(), true},
      {"status line in lower case", "http/1.1 200 OK\r\n\r\n", false, Failed(), true},
      {"status line without a status", "HTTP/1.1\r\nContent-Length: 0\r\n\r\n", false, Failed(), true},
      {"status of letters", "HTTP/1.1 OK\r\nContent-Length: 0\r\n\r\n", false, Failed(), true},
      {"status of four digits", "HTTP/1.1 2000 OK\r\nContent-Length: 0\r\n\r\n", false, Failed(), true},
      {"negative length", "HTTP/1.1 200 OK\r\nContent-Length: -5\r\n\r\nabc", true, Failed(), true},
      {"length that is not a number", "HTTP/1.1 200 OK\r\nContent-Length: abc\r\n\r\nabc", true, Failed(), true},
      {"length with a tail", "HTTP/1.1 200 OK\r\nContent-Length: 3x\r\n\r\nabc", true, Failed(), true},
      {"length past the limit", "HTTP/1.1 200 OK\r\nContent-Length: 99999999999999999999999\r\n\r\nabc", true, Failed(),
       true},
      {"server closes before the length is in", "HTTP/1.1 200 OK\r\nContent-Length: 10\r\n\r\nshort", true, Failed(),
       true},
      {"server closes inside the header block", "HTTP/1.1 200 OK\r\nContent-Le", true, Failed(), true},
      {"server closes before answering", "", true, Failed(), true},
      {"chunked body cut short", kChunkedHead + "5\r\nhel", true, Failed(), true},
      {"chunked body without its last chunk", kChunkedHead + "5\r\nhello\r\n", true, Failed(), true},
      {"chunk size that overflows", kChunkedHead + "FFFFFFFFFFFFFFFFFFFFFFFF\r\nabc\r\n0\r\n\r\n", true, Failed(), true},
      {"chunk size that is not hex", kChunkedHead + "zz\r\nabc\r\n0\r\n\r\n", true, Failed(), true},
      {"chunk data without its line end", kChunkedHead + "3\r\nabcX0\r\n\r\n", true, Failed(), true},
      // Bytes behind a complete body are read only when they arrive with it.
      {"more bytes than announced", "HTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\nokay", false, Failed(), false},
  };
}

// Every cut of the answer into two pieces, then byte by byte.
std::vector<std::vector<size_t>> Splits(size_t size) {
  std::vector<std::vector<size_t>> splits;
  std::vector<size_t> every;
  // A size of 4 gives {1}, {2}, {3} and finally {1, 2, 3}. Cuts start at 1 and stop before size,
  // so that no piece is empty.
  for (size_t cut = 1; cut < size; ++cut) {
    splits.push_back({cut});
    every.push_back(cut);
  }
  splits.push_back(every);
  return splits;
}

TEST(HttpReceive, ScriptedAnswers) {
  LoopbackListener listener;
  for (const Case& c : Cases()) {
    // The uncut answer comes first, which separates plain parsing mistakes from those that need a
    // split.
    EXPECT_EQ(Exchange(listener, c.answer, {}, c.close_at_end), c.expected) << c.name << " (whole)";
    if (!c.every_split) continue;
    for (const std::vector<size_t>& cuts : Splits(c.answer.size())) {
      const Outcome outcome = Exchange(listener, c.answer, cuts, c.close_at_end);
      EXPECT_EQ(outcome, c.expected) << c.name << " (" << cuts.size() << " cuts, first at " << cuts[0] << ")";
      // One failing cut per case is enough; the others would mostly repeat the message.
      if (outcome != c.expected) break;
    }
  }
}

TEST(HttpReceive, AnswersLargerThanTheFirstBuffer) {
  LoopbackListener listener;
  std::string body;
  // Running numbers make a lost, repeated or displaced block visible, which a body of equal bytes
  // would hide. The loop ends at exactly 20000 bytes, after "4221,".
  for (int i = 0; body.size() < 20000; ++i) body += std::to_string(i) + ",";
  const std::string long_header = "X-Long: " + std::string(1500, 'h');
  std::string chunked;
  // Gives 28 chunks of 700 bytes with the size line "2bc" and a last one of 400 bytes with "190".
  for (size_t at = 0; at < body.size(); at += 700) {
    const std::string piece = body.substr(at, 700);
    char size[16];
    snprintf(size, sizeof(size), "%zx", piece.size());
    chunked += std::string(size) + "\r\n" + piece + "\r\n";
  }
  chunked += "0\r\n\r\n";
  const std::string by_length =
      "HTTP/1.1 200 OK\r\n" + long_header + "\r\nContent-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
  const std::string until_close = "HTTP/1.1 200 OK\r\n\r\n" + body;
  const std::vector<std::string> by_length_headers = {long_header,
                                                     "Content-Length: " + std::to_string(body.size())};
  // For the answer by length, 3 falls in the status line, 40 and 1000 in the long header, and the
  // rest in the body, which starts at 1552. 1600 and 1601 make a piece of a single byte.
  const std::vector<size_t> some_cuts = {3, 40, 1000, 1600, 1601, 5000, 9000};
  for (const std::vector<size_t>& cuts : {std::vector<size_t>{}, some_cuts}) {
    EXPECT_EQ(Exchange(listener, by_length, cuts, false), Succeeded(200, body, by_length_headers));
    EXPECT_EQ(Exchange(listener, kChunkedHead + chunked, cuts, false),
              Succeeded(200, body, {"Transfer-Encoding: chunked"}));
    // This answer has neither length nor chunks, so the client needs the close to know that the
    // body is complete.
    EXPECT_EQ(Exchange(listener, until_close, cuts, true), Succeeded(200, body, {}));
  }
}

TEST(HttpReceive, HeaderBlocksThatNeverEndFail) {
  LoopbackListener listener;
  // Together with the status line this goes over the limit without the header line ever ending.
  const std::string endless_line = "HTTP/1.1 200 OK\r\nX-Endless: " + std::string(NET_HTTP_MAX_HEADER_BYTES, 'x');
  // Each of these header blocks is complete and short, so this fails only if the limit counts the
  // bytes of all blocks together.
  std::string endless_continues;
  while (endless_continues.size() <= NET_HTTP_MAX_HEADER_BYTES) endless_continues += "HTTP/1.1 100 Continue\r\n\r\n";
  // A chunk size followed by blanks up to the limit, with no line end. As the client is not run
  // after the close, all three answers must be refused by size alone.
  const std::string endless_size_line = kChunkedHead + "5" + std::string(NET_HTTP_MAX_CHUNK_LINE_BYTES, ' ');
  for (const std::string& answer : {endless_line, endless_continues, endless_size_line})
    EXPECT_EQ(Exchange(listener, answer, {}, false), Failed()) << answer.substr(0, 60);
}

TEST(HttpReceive, ProgressAndTotal) {
  LoopbackListener listener;
  http_connection_t* connection = nullptr;
  http_t* transfer = nullptr;
  const int server = StartGet(listener, &connection, &transfer);
  ASSERT_GE(server, 0);
  WriteAll(server, "HTTP/1.1 200 OK\r\nContent-Length: 10\r\n\r\n1234");
  // Starts at a value the transfer cannot produce here, so an output left unwritten would show.
  size_t progress = 99;
  size_t total = 99;
  // Header and body may take several updates, so the loop runs until the 4 body bytes sent so far
  // are counted.
  while (Readable(net_http_fd(transfer), 5000) && !net_http_update(transfer, &progress, &total) && progress < 4) {
  }
  EXPECT_EQ(progress, 4u);
  // The total comes from the announced length while 6 bytes are still to come.
  EXPECT_EQ(total, 10u);
  WriteAll(server, "567890");
  EXPECT_TRUE(Drain(transfer));
  EXPECT_TRUE(net_http_update(transfer, &progress, &total)) << "a finished transfer stays finished";
  EXPECT_EQ(progress, 10u);
  close(server);
  net_http_delete(transfer);
  net_http_connection_free(connection);
}

TEST(HttpReceive, NoTransfer) {
  size_t progress = 5;
  size_t length = 5;
  // No transfer counts as one that is over, so a polling loop ends; the outputs keep their 5.
  EXPECT_TRUE(net_http_update(nullptr, &progress, nullptr));
  EXPECT_EQ(progress, 5u);
  EXPECT_EQ(net_http_data(nullptr, &length, true), nullptr);
  EXPECT_EQ(length, 5u);
  EXPECT_EQ(net_http_status(nullptr), -1);
  EXPECT_EQ(net_http_fd(nullptr), -1);
  EXPECT_EQ(net_http_headers(nullptr), nullptr);
  // Having no transfer is not an error, although the status is -1.
  EXPECT_FALSE(net_http_error(nullptr));
  net_http_delete(nullptr);
}

}  // namespace
