// Starting a transfer: lookup, connect, and the request's bytes.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "net/net_socket.h"
#include "net_http_records.h"

namespace {

// Connects to the host, sends the whole request and wraps the socket in a transfer record ready
// for reading the answer. net_http_new drives this: connect_to walks the looked-up addresses,
// send_request writes the request piece by piece, and net_http_transfer_new allocates the record.
// The connection holds the socket's number meanwhile, so clear_after_failure can undo a start that
// fails after connecting. The location must be set beforehand, as a connection without one is
// refused.
constexpr int kConnectTimeoutMs = 5000;

// Connects to the first address of host that accepts within the time-out;
// the socket, or -1.
int connect_to(const char* host, int port) {
  struct socket_addresses addresses;
  int fd = socket_init(&addresses, static_cast<uint16_t>(port), host, SOCKET_TYPE_STREAM, AF_UNSPEC);
  // The time-out runs anew for each address, so two silent addresses can take 10 seconds. The
  // failed socket is closed here because socket_next only opens the next one.
  while (fd >= 0 && !socket_connect_with_timeout(fd, addresses.current, kConnectTimeoutMs)) {
    socket_close(fd);
    fd = socket_next(&addresses);
  }
  // addresses.current points into this list, so it is released only after the last attempt.
  freeaddrinfo_retro(addresses.list);
  return fd;
}

bool send_text(int fd, const char* text) { return socket_send_all_blocking(fd, text, std::strlen(text), true); }

bool is_method(const char* method, const char* name) { return method != nullptr && std::strcmp(method, name) == 0; }

// Sends the request line, the header lines and the body, in that order;
// false at the first piece that fails.
bool send_request(const http_connection_t* connection, int fd) {
  char number[32];
  // The location is stored without its leading slash: "a/b?c=d" goes out as "/a/b?c=d", an empty
  // one as "/".
  if (!send_text(fd, connection->method != nullptr ? connection->method : "GET") || !send_text(fd, " /") ||
      !send_text(fd, connection->location) || !send_text(fd, " HTTP/1.1\r\n"))
    return false;
  if (!send_text(fd, "Host: ") || !send_text(fd, connection->domain)) return false;
  if (connection->port != 0) {
    std::snprintf(number, sizeof(number), ":%i", connection->port);
    if (!send_text(fd, number)) return false;
  }
  if (!send_text(fd, "\r\n")) return false;
  // The caller's header text is sent unchanged, so each of its lines must bring its own line end.
  if (connection->headers != nullptr && !send_text(fd, connection->headers)) return false;
  if (connection->content_type != nullptr &&
      (!send_text(fd, "Content-Type: ") || !send_text(fd, connection->content_type) || !send_text(fd, "\r\n")))
    return false;
  if (is_method(connection->method, "POST") || is_method(connection->method, "PUT")) {
    // A POST without a body gives up here, with the request line and Host already sent; a PUT goes
    // on and announces length 0.
    if (connection->body == nullptr && is_method(connection->method, "POST")) return false;
    // The form type is a fallback for callers that gave neither header lines nor a content type.
    if (connection->headers == nullptr && connection->content_type == nullptr &&
        !send_text(fd, "Content-Type: application/x-www-form-urlencoded\r\n"))
      return false;
    std::snprintf(number, sizeof(number), "%llu", static_cast<unsigned long long>(connection->content_length));
    if (!send_text(fd, "Content-Length: ") || !send_text(fd, number) || !send_text(fd, "\r\n")) return false;
  }
  if (!send_text(fd, "User-Agent: ") ||
      !send_text(fd, connection->user_agent != nullptr ? connection->user_agent : "libretro") ||
      !send_text(fd, "\r\n") || !send_text(fd, "Connection: close\r\n") || !send_text(fd, "\r\n"))
    return false;
  if (connection->body != nullptr && connection->content_length != 0)
    return socket_send_all_blocking(fd, connection->body, connection->content_length, true);
  return true;
}

// Drops the connection's method, content and socket after a failed start.
void clear_after_failure(http_connection_t* connection) {
  // Each pointer is cleared after its release so that nothing later frees or sends it again.
  std::free(connection->method);
  connection->method = nullptr;
  std::free(connection->content_type);
  connection->content_type = nullptr;
  std::free(connection->body);
  connection->body = nullptr;
  socket_close(connection->socket);
  connection->socket = -1;
}

}  // namespace

http_t* net_http_transfer_new(int socket) {
  auto* transfer = static_cast<http_t*>(std::calloc(1, sizeof(http_t)));
  if (transfer == nullptr) return nullptr;
  transfer->data = static_cast<uint8_t*>(std::malloc(net_http::kInitialCapacity));
  transfer->headers = string_list_new();
  if (transfer->data == nullptr || transfer->headers == nullptr) {
    std::free(transfer->data);
    string_list_free(transfer->headers);
    std::free(transfer);
    return nullptr;
  }
  transfer->socket = socket;
  // -1 means that no status is known yet; the fields not set here stay zero from calloc.
  transfer->status = -1;
  transfer->state = net_http::kHeaderTop;
  transfer->body_type = net_http::kUntilClose;
  transfer->capacity = net_http::kInitialCapacity;
  return transfer;
}

struct http_t* net_http_new(struct http_connection_t* connection) {
  if (connection == nullptr || connection->secure || connection->location == nullptr) return nullptr;
  connection->socket = connect_to(connection->domain, connection->port);
  if (connection->socket < 0) return nullptr;
  http_t* transfer = send_request(connection, connection->socket) ? net_http_transfer_new(connection->socket) : nullptr;
  if (transfer == nullptr) clear_after_failure(connection);
  return transfer;
}
