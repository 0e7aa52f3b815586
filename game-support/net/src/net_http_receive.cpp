// The receive state machine of a transfer: status line, header lines, then
// a body by length, in chunks, or until the peer closes.
#include <cstdlib>
#include <cstring>
#include <strings.h>

#include "net/net_socket.h"
#include "net_http_records.h"

namespace {

using namespace net_http;

// The buffer never grows past twice the largest body (room for the body,
// a chunk-size line and the slack kept free for the next receive).
constexpr uint64_t kMaxCapacity = 2 * uint64_t{NET_HTTP_MAX_BODY_BYTES};
// Bytes kept free behind the valid ones before the buffer doubles.
constexpr uint64_t kSlack = 64;

bool fail(http_t* transfer) {
  transfer->error = true;
  transfer->state = kFailed;
  transfer->status = -1;
  return true;
}

bool is_blank(uint8_t c) { return c == '\t' || c == '\n' || c == '\r' || c == ' '; }
bool is_digit(uint8_t c) { return c >= '0' && c <= '9'; }

int hex_value(uint8_t c) {
  if (is_digit(c)) return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Doubles the buffer when filled bytes reach its end less the slack; false
// when it would pass the limit or memory runs out.
bool grow_if_full(http_t* transfer, uint64_t filled) {
  if (filled < transfer->capacity - kSlack) return true;
  const uint64_t doubled = transfer->capacity * 2;
  if (doubled > kMaxCapacity) return false;
  auto* grown = static_cast<uint8_t*>(std::realloc(transfer->data, doubled));
  if (grown == nullptr) return false;
  transfer->data = grown;
  transfer->capacity = doubled;
  return true;
}

// The body is complete: data is cut to exactly its bytes.
void finish(http_t* transfer) {
  transfer->state = kDone;
  transfer->len = transfer->pos;
  const uint64_t size = transfer->len > 0 ? transfer->len : 1;
  auto* trimmed = static_cast<uint8_t*>(std::realloc(transfer->data, size));
  if (trimmed == nullptr) return;
  transfer->data = trimmed;
  transfer->capacity = size;
}

// A decimal number of at most limit at text[*at..end), after blanks; false
// when there is no digit or it passes limit. *at moves behind the digits.
bool read_decimal(const uint8_t* text, size_t end, size_t* at, uint64_t limit, uint64_t* value) {
  while (*at < end && is_blank(text[*at])) ++*at;
  if (*at == end || !is_digit(text[*at])) return false;
  *value = 0;
  for (; *at < end && is_digit(text[*at]); ++*at) {
    *value = *value * 10 + (text[*at] - '0');
    if (*value > limit) return false;
  }
  return true;
}

bool has_prefix(const uint8_t* line, size_t length, const char* prefix) {
  const size_t prefix_length = std::strlen(prefix);
  return length >= prefix_length && std::memcmp(line, prefix, prefix_length) == 0;
}

bool has_prefix_ignoring_case(const uint8_t* line, size_t length, const char* prefix) {
  const size_t prefix_length = std::strlen(prefix);
  return length >= prefix_length && strncasecmp(reinterpret_cast<const char*>(line), prefix, prefix_length) == 0;
}

// The status line: "HTTP/1." and, from its tenth byte on, a status of up to
// three digits.
bool read_status_line(http_t* transfer, const uint8_t* line, size_t length) {
  size_t at = 9;
  uint64_t status = 0;
  if (!has_prefix(line, length, "HTTP/1.") || length <= at || !read_decimal(line, length, &at, 999, &status))
    return false;
  transfer->status = static_cast<int>(status);
  transfer->state = kHeader;
  return true;
}

// "Content-Length:" with nothing but a number of at most the body limit
// behind it (blanks around it allowed).
bool read_content_length(http_t* transfer, const uint8_t* line, size_t length) {
  size_t at = std::strlen("Content-Length:");
  uint64_t value = 0;
  if (!read_decimal(line, length, &at, NET_HTTP_MAX_BODY_BYTES, &value)) return false;
  while (at < length && is_blank(line[at])) ++at;
  if (at != length) return false;
  transfer->body_type = kByLength;
  transfer->len = value;
  return true;
}

// One header line (without its line end); false when the answer fails.
bool read_header_line(http_t* transfer, const uint8_t* line, size_t length) {
  if (transfer->state == kHeaderTop) return read_status_line(transfer, line, length);
  if (length == 0) {
    if (transfer->status == 100) {
      transfer->state = kHeaderTop;
    } else {
      transfer->state = transfer->body_type == kChunked ? kChunkLength : kBody;
    }
    return true;
  }
  if (has_prefix_ignoring_case(line, length, "Content-Length:")) {
    if (!read_content_length(transfer, line, length)) return false;
  } else if (length == std::strlen("Transfer-Encoding: chunked") &&
             has_prefix_ignoring_case(line, length, "Transfer-Encoding: chunked")) {
    transfer->body_type = kChunked;
  }
  union string_list_elem_attr attr;
  attr.i = 0;
  return string_list_append_n(transfer->headers, reinterpret_cast<const char*>(line), length, attr);
}

// Header phase: receives, then takes every complete line. fresh receives
// the count of body bytes that followed the header block (at data).
bool receive_header_block(http_t* transfer, uint64_t* fresh) {
  const ssize_t received = socket_receive_all_nonblocking(transfer->socket, &transfer->error,
                                                          transfer->data + transfer->pos,
                                                          transfer->capacity - transfer->pos);
  if (received < 0) return false;
  if (!grow_if_full(transfer, transfer->pos + static_cast<uint64_t>(received))) return false;
  transfer->pos += static_cast<uint64_t>(received);
  while (transfer->state < kBody) {
    const auto* feed = static_cast<const uint8_t*>(std::memchr(transfer->data, '\n', transfer->pos));
    if (feed == nullptr) break;
    size_t length = static_cast<size_t>(feed - transfer->data);
    const size_t consumed = length + 1;
    transfer->header_bytes += consumed;
    if (transfer->header_bytes > NET_HTTP_MAX_HEADER_BYTES) return false;
    if (length > 0 && transfer->data[length - 1] == '\r') --length;
    if (!read_header_line(transfer, transfer->data, length)) return false;
    std::memmove(transfer->data, transfer->data + consumed, transfer->pos - consumed);
    transfer->pos -= consumed;
  }
  if (transfer->state < kBody) return transfer->header_bytes + transfer->pos <= NET_HTTP_MAX_HEADER_BYTES;
  *fresh = transfer->pos;
  transfer->pos = 0;
  if (transfer->body_type == kChunked) transfer->len = 0;
  return true;
}

// A chunk-size line at data + len ending at the line feed at feed: hex
// digits after blanks, anything behind them ignored. False when there is no
// digit or the chunk would carry the body past its limit.
bool read_chunk_size(const http_t* transfer, const uint8_t* feed, uint64_t* size) {
  const uint8_t* at = transfer->data + transfer->len;
  while (at < feed && is_blank(*at)) ++at;
  if (at == feed || hex_value(*at) < 0) return false;
  *size = 0;
  for (; at < feed && hex_value(*at) >= 0; ++at) {
    *size = *size * 16 + static_cast<uint64_t>(hex_value(*at));
    if (transfer->pos + *size > NET_HTTP_MAX_BODY_BYTES) return false;
  }
  return true;
}

// Chunked body: takes fresh bytes at data + pos; false when the answer
// fails.
bool take_chunked(http_t* transfer, uint64_t fresh) {
  while (transfer->state != kDone) {
    if (transfer->state == kBody) {
      if (fresh < transfer->len) {
        transfer->pos += fresh;
        transfer->len -= fresh;
        return true;
      }
      transfer->pos += transfer->len;
      fresh -= transfer->len;
      transfer->len = transfer->pos;
      transfer->state = kChunkLength;
    }
    transfer->pos += fresh;
    fresh = 0;
    const uint64_t line_bytes = transfer->pos - transfer->len;
    if (line_bytes < 2) return true;
    const uint8_t* search = transfer->data + transfer->len + 2;
    const auto* feed = static_cast<const uint8_t*>(std::memchr(search, '\n', line_bytes - 2));
    if (feed == nullptr) return line_bytes <= NET_HTTP_MAX_CHUNK_LINE_BYTES;
    uint64_t size = 0;
    if (!read_chunk_size(transfer, feed, &size)) return false;
    fresh = static_cast<uint64_t>(transfer->data + transfer->pos - (feed + 1));
    std::memmove(transfer->data + transfer->len, feed + 1, fresh);
    transfer->pos = transfer->len;
    transfer->len = size;
    transfer->state = kBody;
    if (size == 0) finish(transfer);
  }
  return true;
}

// Body phase; false when the answer fails.
bool receive_body(http_t* transfer, uint64_t fresh) {
  if (fresh == 0 && !(transfer->body_type == kByLength && transfer->len == 0)) {
    bool closed = false;
    const ssize_t received = socket_receive_all_nonblocking(transfer->socket, &closed, transfer->data + transfer->pos,
                                                            transfer->capacity - transfer->pos);
    if (received < 0) {
      if (transfer->body_type != kUntilClose) return false;
      finish(transfer);
      return true;
    }
    fresh = static_cast<uint64_t>(received);
  }
  if (!grow_if_full(transfer, transfer->pos + fresh)) return false;
  switch (transfer->body_type) {
    case kUntilClose:
      transfer->pos += fresh;
      return transfer->pos <= NET_HTTP_MAX_BODY_BYTES;
    case kByLength:
      transfer->pos += fresh;
      if (transfer->pos > transfer->len) return false;
      if (transfer->pos == transfer->len) finish(transfer);
      return true;
    default:
      return take_chunked(transfer, fresh);
  }
}

}  // namespace

bool net_http_update(struct http_t* transfer, size_t* progress, size_t* total) {
  if (transfer == nullptr) return true;
  if (transfer->error) return fail(transfer);
  if (transfer->state < kDone) {
    uint64_t fresh = 0;
    if (transfer->state < kBody && !receive_header_block(transfer, &fresh)) return fail(transfer);
    if (transfer->state >= kBody && transfer->state < kDone && !receive_body(transfer, fresh))
      return fail(transfer);
  }
  if (progress != nullptr) *progress = transfer->pos;
  if (total != nullptr) *total = transfer->body_type == kByLength ? transfer->len : 0;
  return transfer->state == kDone;
}
