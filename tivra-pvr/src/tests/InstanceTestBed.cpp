/*
 * Builds and tears down a PVR instance inside the test process and waits for what its threads do.
 * The instance and the host's client share one record, which the constructor fills and
 * CreateInstance completes, so CreateInstance must come before anything that uses the client or
 * its events. Connection states are polled in real time, sleeping threads through the manual
 * clock.
 */
#include "tests/InstanceTestBed.h"

#include <thread>

namespace tunora::testing {

InstanceTestBed::InstanceTestBed() {
  m_info.type = ADDON_INSTANCE_PVR;
  m_info.id = "pvr-test";
  m_record.info = &m_info;
  m_record.settings = &m_settings;
}

// Does nothing more if the test has already destroyed the instance, as resetting an empty pointer
// has no effect.
InstanceTestBed::~InstanceTestBed() { DestroyInstance(); }

void InstanceTestBed::CreateInstance() {
  // A fresh kind record, so the host's events are this instance's alone.
  m_kind = mivu::host::FindInstanceKind(ADDON_INSTANCE_PVR)->MakeRecord(Host());
  m_record.kind.any = m_kind->Record();
  m_instance = std::make_unique<Tunora>(mivu::addon::IInstanceInfo(&m_record), m_manualClock);
  m_client = std::make_unique<mivu::host::PvrClient>(m_record.kind.pvr);
  m_instance->Initialise();
}

void InstanceTestBed::DestroyInstance() {
  // The client goes first, since it calls into the instance.
  m_client.reset();
  m_instance.reset();
}

void InstanceTestBed::AwaitConnectionState(PVR_CONNECTION_STATE state) {
  for (int i = 0; i < 30000; ++i) {
    // Searches all reports so far, so a state that has already passed also counts.
    for (const auto& report : Events().ConnectionStates())
      if (report.state == state) return;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  FAIL() << "the host never heard of connection state " << state;
}

void InstanceTestBed::Advance(std::chrono::milliseconds duration, size_t sleepers) {
  m_manualClock->Advance(duration);
  AwaitSleepers(sleepers);
}

void InstanceTestBed::AwaitSleepers(size_t sleepers) {
  ASSERT_TRUE(m_manualClock->AwaitSleepers(sleepers)) << "fewer than " << sleepers << " threads went to sleep";
}

unsigned InstanceTestBed::ChannelUid(const std::string& name) {
  mivu::host::PvrRecordCopies<PVR_CHANNEL> channels;
  EXPECT_EQ(Client().GetChannels(false, channels), PVR_ERROR_NONE);
  for (const auto& channel : channels)
    if (mivu::host::PvrText(channel->channel_name) == name) return channel->unique_id;
  ADD_FAILURE() << "no channel " << name;
  return 0;
}

}  // namespace tunora::testing
