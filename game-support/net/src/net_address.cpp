/*
 * Classifies IPv4 addresses by masking them in host byte order, and unwraps IPv4-mapped IPv6
 * addresses. The range tests do not look at the family, so an address of unknown family goes
 * through addr_6to4 first and on to them only after true.
 */
#include "net/net_address.h"

#include <cstdint>
#include <cstring>

namespace {

// The address in host byte order.
uint32_t host_order(const struct sockaddr_in* address) { return ntohl(address->sin_addr.s_addr); }

bool in_block(uint32_t address, uint32_t block, int prefix_bits) {
  const uint32_t mask = prefix_bits == 0 ? 0 : ~uint32_t{0} << (32 - prefix_bits);
  return (address & mask) == block;
}

}  // namespace

bool addr_6to4(struct sockaddr_storage* address) {
  if (address->ss_family == AF_INET) return true;
  if (address->ss_family != AF_INET6) return false;
  const auto* six = reinterpret_cast<const struct sockaddr_in6*>(address);
  if (!IN6_IS_ADDR_V4MAPPED(&six->sin6_addr)) return false;
  // Built aside because six points into the storage cleared below.
  struct sockaddr_in four;
  std::memset(&four, 0, sizeof(four));
  four.sin_family = AF_INET;
  four.sin_port = six->sin6_port;
  std::memcpy(&four.sin_addr, &six->sin6_addr.s6_addr[12], 4);
  std::memset(address, 0, sizeof(*address));
  std::memcpy(address, &four, sizeof(four));
  return true;
}

bool ipv4_is_lan_address(const struct sockaddr_in* address) {
  const uint32_t ip = host_order(address);
  return in_block(ip, 0x0A000000u, 8) || in_block(ip, 0xAC100000u, 12) || in_block(ip, 0xC0A80000u, 16);
}

bool ipv4_is_cgnat_address(const struct sockaddr_in* address) {
  return in_block(host_order(address), 0x64400000u, 10);
}
