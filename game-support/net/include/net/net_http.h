// A small HTTP/1.1 client over sockets, without TLS.
//
// Calling order: net_http_connection_new, net_http_connection_iterate (once;
// it scans to the end of the host), net_http_connection_done, the optional
// setters, net_http_new (blocks for the lookup, the connect and the sending
// of the request), net_http_update once a frame until it returns true (it
// never blocks), the accessors, net_http_delete, net_http_connection_free.
// The connection may be freed before or after its transfer.
//
// An answer from the peer is outside input: status lines that are not
// HTTP/1.x with a status of digits, length and chunk-size fields that are
// not plain numbers, header blocks or size lines that never end, and bodies
// past NET_HTTP_MAX_BODY_BYTES fail the transfer. Nothing is logged. One
// thread per connection and transfer.
#pragma once

#include <stddef.h>
#include <stdint.h>
#ifndef __cplusplus
#include <stdbool.h>
#endif

#include "string_list.h"

#ifdef __cplusplus
extern "C" {
#endif

// The longest answer body a transfer accepts, by length, chunked or until
// the peer closes.
#define NET_HTTP_MAX_BODY_BYTES (64u * 1024u * 1024u)
// The most header bytes (status lines, header lines and the 100-continue
// blocks before the final answer, line ends included) a transfer accepts.
#define NET_HTTP_MAX_HEADER_BYTES (64u * 1024u)
// The longest chunk-size line (extensions included) a transfer accepts.
#define NET_HTTP_MAX_CHUNK_LINE_BYTES 1024u

struct http_connection_t;
struct http_t;

// A request description for url, which must start "http://" or "https://"
// followed by at least one character. method null means "GET"; body null
// means no body (its length is its string length). Texts are copied. Null
// for another scheme or when memory runs out.
struct http_connection_t* net_http_connection_new(const char* url, const char* method, const char* body);
// Scans to the first ':', '/', '?' or the end behind the host. False only
// for null.
bool net_http_connection_iterate(struct http_connection_t* connection);
// Reads the port (80, or 443 for https, when none is given) and the path.
// False for an empty host, a ':' not followed by a digit, a port number
// above 65535, or a character other than '/', '?' or the end behind the
// host or port.
bool net_http_connection_done(struct http_connection_t* connection);
// Frees the connection and its copies; null is ignored.
void net_http_connection_free(struct http_connection_t* connection);
// Replace the user agent (default "libretro") or the extra header lines
// (sent verbatim: the caller gives their "\r\n"); null removes them.
void net_http_connection_set_user_agent(struct http_connection_t* connection, const char* user_agent);
void net_http_connection_set_headers(struct http_connection_t* connection, const char* headers);
// Replaces the content type and the body by a copy of length bytes; with
// length 0 the connection has no body.
void net_http_connection_set_content(struct http_connection_t* connection, const char* content_type,
                                     size_t length, const void* content);
// The URL copy as parsing left it (the host is terminated behind itself).
const char* net_http_connection_url(const struct http_connection_t* connection);
// The method copy, or null for GET.
const char* net_http_connection_method(const struct http_connection_t* connection);

// Looks the host up, connects (at most 5 seconds each address found, in
// turn) and sends the whole request. Null for an https connection, when no
// address connects, when sending fails, for a "POST" without a body, or
// when memory runs out.
struct http_t* net_http_new(struct http_connection_t* connection);
// One receive step without blocking. True when the answer is complete or
// the transfer has failed, and for null. progress (optional) receives the
// body bytes so far, total (optional) the announced length of a by-length
// body and 0 otherwise.
bool net_http_update(struct http_t* transfer, size_t* progress, size_t* total);
// The socket, -1 for null.
int net_http_fd(const struct http_t* transfer);
// The status, -1 for null, before the status line and after a failure.
int net_http_status(const struct http_t* transfer);
// Every non-empty header line of the answer in order of arrival, owned by
// the transfer; null for null or after a failure.
struct string_list* net_http_headers(struct http_t* transfer);
// The body, owned by the transfer, and its length in *length: when
// accept_error is set, or the transfer did not fail and its status is 200
// to 299. Otherwise null with *length 0; null with *length untouched for a
// null transfer.
uint8_t* net_http_data(struct http_t* transfer, size_t* length, bool accept_error);
// True when the transfer failed or its status is outside 200 to 299.
bool net_http_error(const struct http_t* transfer);
// Closes the socket and frees the transfer with its body and header list;
// null is ignored.
void net_http_delete(struct http_t* transfer);

// Percent-encodes text into a new zeroed buffer of 3 * length + 1 bytes
// stored in *out (the caller frees it): ASCII letters, digits and "*-./_"
// stay, every other byte becomes "%XX" with upper-case digits. *out is null
// when memory runs out.
void net_http_urlencode(char** out, const char* text);
// url with everything behind its third '/' percent-encoded, into out (size
// bytes, always terminated). The URL is read up to 4095 characters.
void net_http_urlencode_full(char* out, const char* url, size_t size);

#ifdef __cplusplus
}
#endif
