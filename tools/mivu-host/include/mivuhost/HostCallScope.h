#pragma once

namespace mivu::host {

// Marks the current thread as being inside a call an add-on made to the
// host, for as long as the object lives. The host's callbacks open one; the
// host's calls into an add-on refuse to run inside one, so the host never
// re-enters an add-on from the add-on's own call.
class HostCallScope {
 public:
  HostCallScope();
  ~HostCallScope();

  HostCallScope(const HostCallScope&) = delete;
  HostCallScope& operator=(const HostCallScope&) = delete;

  static bool Active();
};

}  // namespace mivu::host
