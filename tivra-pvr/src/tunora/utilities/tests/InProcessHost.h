#pragma once

#include <mivu/c-api/addon_interface.h>
#include <mivuhost/Host.h>

namespace tunora::utilities::testing {

// Connects the add-on code linked into a test program to a test host, as
// ADDON_Create would: settings, logs, notifications, texts and files then go
// to `Host()`. One at a time per process.
class InProcessHost {
 public:
  explicit InProcessHost(mivu::host::HostConfig config = {});
  ~InProcessHost();

  InProcessHost(const InProcessHost&) = delete;
  InProcessHost& operator=(const InProcessHost&) = delete;

  mivu::host::Host& Host() { return m_host; }

 private:
  mivu::host::Host m_host;
  ADDON_CALLBACKS m_addonCallbacks{};
  ADDON_HOST_INTERFACE m_interface{};
};

}  // namespace tunora::utilities::testing
