#pragma once

// The binding's way to the host's tables, and the copy-and-release rule for
// host texts. Private to the binding.

#include <string>

#include "mivu/AddonBase.h"

namespace mivu::addon::detail {

inline ADDON_HOST_CALLBACKS& Host() { return *CPrivateBase::m_interface->to_host; }
inline void* HostHandle() { return Host().handle; }
inline ADDON_HOST_FILESYSTEM& HostFiles() { return *Host().filesystem; }

// Copies a host text and releases it; null gives the empty text.
inline std::string AdoptHostText(char* text) {
  if (text == nullptr) {
    return {};
  }
  std::string copy(text);
  Host().free_string(HostHandle(), text);
  return copy;
}

}  // namespace mivu::addon::detail
