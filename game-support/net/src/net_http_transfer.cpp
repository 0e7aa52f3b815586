// What a transfer tells its caller, and its end.
#include <cstdlib>

#include "net/net_socket.h"
#include "net_http_records.h"

namespace {

// Answers questions about a transfer and finally releases it together with its socket, body buffer
// and header list. A transfer counts as successful only without an error and with a status from
// 200 to 299.
bool succeeded(const http_t* transfer) { return !transfer->error && transfer->status >= 200 && transfer->status <= 299; }

}  // namespace

int net_http_fd(const struct http_t* transfer) { return transfer != nullptr ? transfer->socket : -1; }

int net_http_status(const struct http_t* transfer) { return transfer != nullptr ? transfer->status : -1; }

struct string_list* net_http_headers(struct http_t* transfer) {
  if (transfer == nullptr || transfer->error) return nullptr;
  return transfer->headers;
}

// The buffer still belongs to the transfer and ends with net_http_delete. With accept_error a 404
// page is handed out too; without a transfer, length is left untouched.
uint8_t* net_http_data(struct http_t* transfer, size_t* length, bool accept_error) {
  if (transfer == nullptr) return nullptr;
  if (!accept_error && !succeeded(transfer)) {
    *length = 0;
    return nullptr;
  }
  *length = transfer->len;
  return transfer->data;
}

bool net_http_error(const struct http_t* transfer) { return transfer != nullptr && !succeeded(transfer); }

void net_http_delete(struct http_t* transfer) {
  if (transfer == nullptr) return;
  if (transfer->socket >= 0) socket_close(transfer->socket);
  std::free(transfer->data);
  string_list_free(transfer->headers);
  std::free(transfer);
}
