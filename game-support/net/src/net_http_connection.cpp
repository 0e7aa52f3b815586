// Request descriptions: the copies they own and the parsing of their URL.
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "net_http_records.h"

namespace {

constexpr const char kHttp[] = "http://";
constexpr const char kHttps[] = "https://";
constexpr unsigned long kMaxPort = 65535;

// Null comes back both for null text and for a failed allocation; a caller that must tell them
// apart checks its own argument.
char* copy_text(const char* text) {
  if (text == nullptr) return nullptr;
  const size_t length = std::strlen(text);
  char* copy = static_cast<char*>(std::malloc(length + 1));
  if (copy != nullptr) std::memcpy(copy, text, length + 1);
  return copy;
}

bool starts_with(const char* text, const char* prefix) {
  return std::strncmp(text, prefix, std::strlen(prefix)) == 0;
}

// Replaces the domain, when it is not yet terminated, by a fresh copy of
// domain, terminator and the rest of the URL from scan on, so that the
// location can start at scan itself.
bool split_before_query(http_connection_t* connection) {
  const size_t domain_length = static_cast<size_t>(connection->scan - connection->domain);
  const size_t rest_length = std::strlen(connection->scan);
  char* fresh = static_cast<char*>(std::malloc(domain_length + 1 + rest_length + 1));
  if (fresh == nullptr) return false;
  std::memcpy(fresh, connection->domain, domain_length);
  fresh[domain_length] = '\0';
  std::memcpy(fresh + domain_length + 1, connection->scan, rest_length + 1);
  // Freed only after both copies, since domain and scan point into this buffer. The new url_copy
  // starts at the host, without the scheme.
  std::free(connection->url_copy);
  connection->url_copy = fresh;
  connection->domain = fresh;
  connection->scan = fresh + domain_length + 1;
  return true;
}

}  // namespace

struct http_connection_t* net_http_connection_new(const char* url, const char* method, const char* body) {
  if (url == nullptr) return nullptr;
  size_t scheme_length = 0;
  if (starts_with(url, kHttp)) {
    // sizeof counts the terminator, so this gives 7, and 8 for https; the difference later sets
    // secure.
    scheme_length = sizeof(kHttp) - 1;
  } else if (starts_with(url, kHttps)) {
    scheme_length = sizeof(kHttps) - 1;
  } else {
    return nullptr;
  }
  if (url[scheme_length] == '\0') return nullptr;
  // Zeroed so that a half-built connection can be freed, and so that port 0 can mean that none was
  // given.
  auto* connection = static_cast<http_connection_t*>(std::calloc(1, sizeof(http_connection_t)));
  if (connection == nullptr) return nullptr;
  connection->socket = -1;
  connection->secure = scheme_length == sizeof(kHttps) - 1;
  connection->url_copy = copy_text(url);
  connection->method = copy_text(method);
  if (body != nullptr) {
    connection->content_length = std::strlen(body);
    connection->body = reinterpret_cast<uint8_t*>(copy_text(body));
  }
  // A null copy is a failure only where the argument was not null.
  if (connection->url_copy == nullptr || (method != nullptr && connection->method == nullptr) ||
      (body != nullptr && connection->body == nullptr)) {
    net_http_connection_free(connection);
    return nullptr;
  }
  connection->domain = connection->url_copy + scheme_length;
  connection->scan = connection->domain;
  return connection;
}

bool net_http_connection_iterate(struct http_connection_t* connection) {
  if (connection == nullptr) return false;
  // Stops at the terminator when no delimiter follows, so scan stays inside url_copy.
  connection->scan += std::strcspn(connection->scan, ":/?");
  return true;
}

bool net_http_connection_done(struct http_connection_t* connection) {
  // Equal pointers mean an empty host, or that the scan has not run yet.
  if (connection == nullptr || connection->domain == connection->scan) return false;
  bool domain_terminated = false;
  if (*connection->scan == ':') {
    *connection->scan++ = '\0';
    domain_terminated = true;
    // strtoul alone would also take leading blanks or a sign. The cast keeps bytes above 127 from
    // reaching isdigit as negative values.
    if (!std::isdigit(static_cast<unsigned char>(*connection->scan))) return false;
    char* end = nullptr;
    // strtoul sets errno on overflow but does not clear it on success.
    errno = 0;
    const unsigned long port = std::strtoul(connection->scan, &end, 10);
    if (errno != 0 || port > kMaxPort) return false;
    connection->port = static_cast<int>(port);
    connection->scan = end;
  } else if (connection->port == 0) {
    connection->port = connection->secure ? 443 : 80;
  }
  switch (*connection->scan) {
    case '\0':
      // The location is then an empty string, not null.
      connection->location = connection->scan;
      return true;
    case '/':
      *connection->scan = '\0';
      connection->location = connection->scan + 1;
      return true;
    case '?':
      // After a port, the terminator written over the ':' already ends the host, so the query can
      // stay where it is.
      if (!domain_terminated && !split_before_query(connection)) return false;
      connection->location = connection->scan;
      return true;
    default:
      return false;
  }
}

// domain, location and scan point into url_copy and are not freed on their own.
void net_http_connection_free(struct http_connection_t* connection) {
  if (connection == nullptr) return;
  std::free(connection->url_copy);
  std::free(connection->method);
  std::free(connection->content_type);
  std::free(connection->body);
  std::free(connection->user_agent);
  std::free(connection->headers);
  std::free(connection);
}

void net_http_connection_set_user_agent(struct http_connection_t* connection, const char* user_agent) {
  // The old copy goes first, so the argument must not point into it. When the new copy fails, the
  // field is left null, as if removed.
  std::free(connection->user_agent);
  connection->user_agent = copy_text(user_agent);
}

void net_http_connection_set_headers(struct http_connection_t* connection, const char* headers) {
  std::free(connection->headers);
  connection->headers = copy_text(headers);
}

void net_http_connection_set_content(struct http_connection_t* connection, const char* content_type,
                                     size_t length, const void* content) {
  std::free(connection->content_type);
  connection->content_type = copy_text(content_type);
  std::free(connection->body);
  connection->body = nullptr;
  // Stays 0 until the bytes are copied, so the length never promises a body that is not there.
  connection->content_length = 0;
  // The content type has been replaced by now, even when no body follows.
  if (length == 0 || content == nullptr) return;
  // No terminator is added, so content_length alone tells where this body ends.
  connection->body = static_cast<uint8_t*>(std::malloc(length));
  if (connection->body == nullptr) return;
  std::memcpy(connection->body, content, length);
  connection->content_length = length;
}

// The pointer is valid until the connection is freed or net_http_connection_done moves the URL to
// a new buffer.
const char* net_http_connection_url(const struct http_connection_t* connection) { return connection->url_copy; }

const char* net_http_connection_method(const struct http_connection_t* connection) { return connection->method; }
