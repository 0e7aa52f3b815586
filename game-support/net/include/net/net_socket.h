// Thin wrappers over BSD sockets for the HTTP client and the cores. Every
// function is one system call or a short loop around one; failures are
// return values (false, -1) and nothing is logged. One thread per socket.
#pragma once

#include <netdb.h>
#include <poll.h>
#include <stddef.h>
#include <stdint.h>
#include <sys/select.h>
#include <sys/socket.h>
#include <sys/types.h>
#ifndef __cplusplus
#include <stdbool.h>
#endif

#ifdef __cplusplus
extern "C" {
#endif

enum socket_domain { SOCKET_DOMAIN_INET = 0 };
enum socket_type { SOCKET_TYPE_DATAGRAM = 0, SOCKET_TYPE_STREAM = 1 };
enum socket_protocol { SOCKET_PROTOCOL_NONE = 0, SOCKET_PROTOCOL_TCP = 1, SOCKET_PROTOCOL_UDP = 2 };

// A name lookup's address list and the address the last socket was made
// for. Made by socket_init; the list is released with freeaddrinfo_retro.
struct socket_addresses {
  struct addrinfo* list;
  struct addrinfo* current;
};

// An IPv4 address to aim a socket at (socket_set_target).
struct socket_target {
  uint16_t port;       // host byte order
  const char* server;  // dotted IPv4 text
  enum socket_domain domain;
};

// Ignores SIGPIPE for the whole process, once; always true.
bool network_init(void);

// Looks server up (any host of this machine when null) with the numeric
// service port, for the socket type (datagram or stream; any other value
// gives -1) and the address family, and makes a socket for the first
// address found. Returns the socket, or -1 when the lookup fails, finds
// nothing or the socket cannot be made; addresses then holds whatever list
// the lookup gave (null when none), which the caller frees either way.
int socket_init(struct socket_addresses* addresses, uint16_t port, const char* server, int type, int family);
// Moves to the next address of the list and makes a socket for it; -1 at
// the end or when the socket cannot be made.
int socket_next(struct socket_addresses* addresses);

// Sets fd non-blocking and connects it to address, waiting at most
// timeout_ms milliseconds (5000 when 0 or less) for the connection. True
// when connected; the socket stays non-blocking either way.
bool socket_connect_with_timeout(int fd, const struct addrinfo* address, int timeout_ms);

// Sends all size bytes, retrying at once on would-block and on a result of
// 0; no_signal selects sending without SIGPIPE. False on another error.
bool socket_send_all_blocking(int fd, const void* data, size_t size, bool no_signal);
// The same with a deadline of timeout_ms (5000 when 0 or less) after the
// start, waiting for writability on would-block.
bool socket_send_all_blocking_with_timeout(int fd, const void* data, size_t size, int timeout_ms,
                                           bool no_signal);
// Sends until all is out, a result of 0 or would-block: the bytes sent, or
// -1 on another error.
ssize_t socket_send_all_nonblocking(int fd, const void* data, size_t size, bool no_signal);
// One receive without blocking: the count received, 0 on would-block, -1 at
// the end of the stream or on an error (which also sets *error).
ssize_t socket_receive_all_nonblocking(int fd, bool* error, void* data, size_t size);
// Receives until size bytes are in; false at the end of the stream or on an
// error other than would-block (which retries at once).
bool socket_receive_all_blocking(int fd, void* data, size_t size);
// The same with a deadline of timeout_ms (5000 when 0 or less), waiting for
// readability on would-block.
bool socket_receive_all_blocking_with_timeout(int fd, void* data, size_t size, int timeout_ms);

// Polls fd for what *read_ready and *write_ready ask (each asked flag is
// cleared first) for at most timeout_ms (negative: no limit) and sets those
// that came true. False when the poll fails or reports an error or an
// invalid socket.
bool socket_wait(int fd, bool* read_ready, bool* write_ready, int timeout_ms);

bool socket_set_block(int fd);
bool socket_nonblock(int fd);
int socket_close(int fd);
int socket_select(int nfds, fd_set* readfds, fd_set* writefds, fd_set* errorfds, struct timeval* timeout);
int socket_poll(struct pollfd* fds, unsigned nfds, int timeout_ms);
int socket_connect(int fd, const struct sockaddr* address, socklen_t length);
// Sets SO_REUSEADDR and binds fd to address; true on success.
bool socket_bind(int fd, const struct addrinfo* address);
// A socket of the given domain (0: IPv4, else unspecified), type (0:
// datagram, 1: stream, else 0) and protocol (1: TCP, 2: UDP, else 0).
int socket_create(int domain, int type, int protocol);
// Fills an IPv4 address from target; false when its server is no IPv4 text.
bool socket_set_target(struct sockaddr_in* address, const struct socket_target* target);

int getaddrinfo_retro(const char* node, const char* service, const struct addrinfo* hints,
                      struct addrinfo** result);
void freeaddrinfo_retro(struct addrinfo* list);
int getnameinfo_retro(const struct sockaddr* address, socklen_t length, char* host, socklen_t host_size,
                      char* service, socklen_t service_size, int flags);

#ifdef __cplusplus
}
#endif
