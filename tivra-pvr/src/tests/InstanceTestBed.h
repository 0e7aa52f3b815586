#pragma once

#include <mivu/c-api/addon_base.h>
#include <mivuhost/InstanceKind.h>
#include <mivuhost/PvrClient.h>

#include <chrono>
#include <memory>
#include <string>

#include "Tunora.h"
#include "tunora/jellyfin/tests/JellyfinTestBed.h"
#include "tunora/utilities/tests/ManualClock.h"

namespace tunora::testing {

// A PVR instance created in-process on a clock the test moves, served by the
// test host and talking to the fake server of JellyfinTestBed; the host's
// calls reach it through the binding's call table.
class InstanceTestBed : public jellyfin::testing::JellyfinTestBed {
 protected:
  InstanceTestBed();
  ~InstanceTestBed() override;

  // Creates the instance and runs Initialise, as the add-on object does.
  void CreateInstance();
  // Destroys it (also done when the test ends).
  void DestroyInstance();
  Tunora& Instance() { return *m_instance; }
  mivu::host::PvrClient& Client() { return *m_client; }
  mivu::host::PvrEvents& Events() { return m_client->Events(); }

  // Blocks (in real time, at most 30 s) until the host heard of `state`.
  void AwaitConnectionState(PVR_CONNECTION_STATE state);
  // Moves the clock on and waits until `sleepers` threads sleep on it
  // again, each until a time still ahead.
  void Advance(std::chrono::milliseconds duration, size_t sleepers);
  // Waits until `sleepers` threads sleep on the clock.
  void AwaitSleepers(size_t sleepers);
  // The unique id of the channel with that name in the host's channel
  // list; fails the test when there is none.
  unsigned ChannelUid(const std::string& name);

  std::shared_ptr<utilities::testing::ManualClock> m_manualClock =
      std::make_shared<utilities::testing::ManualClock>();

 private:
  std::unique_ptr<mivu::host::KindRecord> m_kind;
  MIVU_ADDON_INSTANCE_INFO m_info{};
  MIVU_ADDON_INSTANCE_SETTING_CALLBACKS m_settings{};
  MIVU_ADDON_INSTANCE_STRUCT m_record{};
  std::unique_ptr<Tunora> m_instance;
  std::unique_ptr<mivu::host::PvrClient> m_client;
};

}  // namespace tunora::testing
