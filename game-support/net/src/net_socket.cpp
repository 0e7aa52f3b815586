// Name lookup, socket creation, connecting and the plain system-call
// wrappers of the socket layer.
#include <arpa/inet.h>
#include <fcntl.h>
#include <mutex>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "net/net_socket.h"

namespace {

// Looks up a host, opens sockets for its addresses one at a time and connects with a time limit;
// the rest passes calls on to the system, translating the layer's own constants where needed.
// socket_init starts a walk over the address list and socket_next continues it, with the position
// kept in the caller's socket_addresses. The caller closes each socket and releases the list with
// freeaddrinfo_retro when the walk is over.
constexpr int kDefaultTimeoutMs = 5000;

int socket_for(const struct addrinfo* address) {
  // The end of the list gives the same -1 as a socket that cannot be opened.
  if (address == nullptr) return -1;
  return socket(address->ai_family, address->ai_socktype, address->ai_protocol);
}

}  // namespace

bool network_init(void) {
  static std::once_flag ignored;
  // Writing to a connection the peer has closed would otherwise end the process by SIGPIPE instead
  // of returning an error.
  std::call_once(ignored, [] { signal(SIGPIPE, SIG_IGN); });
  return true;
}

int socket_init(struct socket_addresses* addresses, uint16_t port, const char* server, int type, int family) {
  // Cleared first, so that the caller can release the list after an early failure as well.
  addresses->list = nullptr;
  addresses->current = nullptr;
  if (type != SOCKET_TYPE_DATAGRAM && type != SOCKET_TYPE_STREAM) return -1;
  network_init();
  // Room for the five digits of 65535 and the terminator.
  char service[6];
  std::snprintf(service, sizeof(service), "%hu", port);
  struct addrinfo hints;
  std::memset(&hints, 0, sizeof(hints));
  hints.ai_family = family;
  hints.ai_socktype = type == SOCKET_TYPE_STREAM ? SOCK_STREAM : SOCK_DGRAM;
  // Without a server name the lookup gives the wildcard address, which suits binding.
  hints.ai_flags = AI_NUMERICSERV | (server == nullptr ? AI_PASSIVE : 0);
  if (getaddrinfo_retro(server, service, &hints, &addresses->list) != 0) {
    addresses->list = nullptr;
    return -1;
  }
  addresses->current = addresses->list;
  return socket_for(addresses->current);
}

// Leaves the previous socket open. Once the list is used up, further calls keep returning -1.
int socket_next(struct socket_addresses* addresses) {
  if (addresses->current == nullptr) return -1;
  addresses->current = addresses->current->ai_next;
  return socket_for(addresses->current);
}

// Leaves the socket non-blocking, whether or not the connection succeeds. A time-out of zero or
// less means the default.
bool socket_connect_with_timeout(int fd, const struct addrinfo* address, int timeout_ms) {
  if (!socket_nonblock(fd)) return false;
  if (connect(fd, address->ai_addr, address->ai_addrlen) != 0) {
    // On a non-blocking socket these codes mean that connecting goes on in the background.
    if (errno != EINPROGRESS && errno != EWOULDBLOCK) return false;
    struct pollfd watched = {fd, POLLOUT, 0};
    const int ready = poll(&watched, 1, timeout_ms > 0 ? timeout_ms : kDefaultTimeoutMs);
    if (ready <= 0) return false;
    if ((watched.revents & (POLLOUT | POLLERR | POLLNVAL)) != POLLOUT) return false;
  }
  // A socket also turns writable when connecting has failed; SO_ERROR holds the real result.
  int pending = 0;
  socklen_t length = sizeof(pending);
  if (getsockopt(fd, SOL_SOCKET, SO_ERROR, &pending, &length) != 0) return false;
  return pending == 0;
}

bool socket_set_block(int fd) {
  // The other flags are read first and written back, so only the blocking mode changes.
  const int flags = fcntl(fd, F_GETFL);
  return flags >= 0 && fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) == 0;
}

bool socket_nonblock(int fd) {
  const int flags = fcntl(fd, F_GETFL);
  return flags >= 0 && fcntl(fd, F_SETFL, flags | O_NONBLOCK) == 0;
}

int socket_close(int fd) { return close(fd); }

int socket_select(int nfds, fd_set* readfds, fd_set* writefds, fd_set* errorfds, struct timeval* timeout) {
  return select(nfds, readfds, writefds, errorfds, timeout);
}

int socket_poll(struct pollfd* fds, unsigned nfds, int timeout_ms) { return poll(fds, nfds, timeout_ms); }

int socket_connect(int fd, const struct sockaddr* address, socklen_t length) {
  return connect(fd, address, length);
}

bool socket_bind(int fd, const struct addrinfo* address) {
  const int yes = 1;
  // Lets a restarted server bind while old connections of that port still linger.
  setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof(yes));
  return bind(fd, address->ai_addr, address->ai_addrlen) == 0;
}

int socket_create(int domain, int type, int protocol) {
  const int system_domain = domain == SOCKET_DOMAIN_INET ? AF_INET : AF_UNSPEC;
  const int system_type = type == SOCKET_TYPE_DATAGRAM ? SOCK_DGRAM : type == SOCKET_TYPE_STREAM ? SOCK_STREAM : 0;
  const int system_protocol = protocol == SOCKET_PROTOCOL_TCP   ? IPPROTO_TCP
                              : protocol == SOCKET_PROTOCOL_UDP ? IPPROTO_UDP
                                                                : 0;
  return socket(system_domain, system_type, system_protocol);
}

bool socket_set_target(struct sockaddr_in* address, const struct socket_target* target) {
  std::memset(address, 0, sizeof(*address));
  address->sin_family = target->domain == SOCKET_DOMAIN_INET ? AF_INET : AF_UNSPEC;
  address->sin_port = htons(target->port);
  return inet_pton(AF_INET, target->server, &address->sin_addr) == 1;
}

int getaddrinfo_retro(const char* node, const char* service, const struct addrinfo* hints,
                      struct addrinfo** result) {
  return getaddrinfo(node, service, hints, result);
}

void freeaddrinfo_retro(struct addrinfo* list) {
  if (list != nullptr) freeaddrinfo(list);
}

int getnameinfo_retro(const struct sockaddr* address, socklen_t length, char* host, socklen_t host_size,
                      char* service, socklen_t service_size, int flags) {
  return getnameinfo(address, length, host, host_size, service, service_size, flags);
}
