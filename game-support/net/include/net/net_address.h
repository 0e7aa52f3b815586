// Tests on IPv4 addresses.
#pragma once

#include <netinet/in.h>
#include <sys/socket.h>
#ifndef __cplusplus
#include <stdbool.h>
#endif

#ifdef __cplusplus
extern "C" {
#endif

// True for an IPv4 address. An IPv4-mapped IPv6 address (::ffff:a.b.c.d) is
// rewritten in place as that IPv4 address with the same port, the rest of
// the storage cleared, and gives true. Anything else gives false.
bool addr_6to4(struct sockaddr_storage* address);

// 10.0.0.0/8, 172.16.0.0/12 and 192.168.0.0/16.
bool ipv4_is_lan_address(const struct sockaddr_in* address);
// 100.64.0.0/10, the carrier-grade NAT range.
bool ipv4_is_cgnat_address(const struct sockaddr_in* address);

#ifdef __cplusplus
}
#endif
