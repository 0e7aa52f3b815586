// The stream entries of the call-table test.

#include <gtest/gtest.h>

#include "TrampolineCases.h"

namespace pvr_test {

// Builds the table that pairs the text the spy logs for a stream call with a lambda that makes the
// call and checks its answer. The text is the operation name and its arguments as SpyInstance
// formats them, without the "spy: " prefix, so an entry and the matching Called() format have to
// change together. Channel and recording come from HostRecords; the other arguments are literals
// repeated in the text. The spy remembers no open stream, so no entry here relies on an earlier
// one.
std::vector<SlotCase> StreamCases() {
  return {
      {"OpenLiveStream uid=42",
       [](PvrClient& c, HostRecords& r) { EXPECT_TRUE(c.OpenLiveStream(r.channel)); }},
      {"CloseLiveStream", [](PvrClient& c, HostRecords&) { c.CloseLiveStream(); }},
      {"ReadLiveStream size=8",
       [](PvrClient& c, HostRecords&) {
         // Zeroed so that stale bytes can't pass: the spy writes 'x' to all 8 bytes, and checking
         // the last one shows that the full size got through.
         unsigned char buffer[8] = {};
         EXPECT_EQ(c.ReadLiveStream(buffer, sizeof(buffer)), 8);
         EXPECT_EQ(buffer[7], 'x');
       }},
      {"SeekLiveStream position=100 whence=1",
       [](PvrClient& c, HostRecords&) { EXPECT_EQ(c.SeekLiveStream(100, 1), 101); }},
      {"LengthLiveStream",
       [](PvrClient& c, HostRecords&) { EXPECT_EQ(c.LengthLiveStream(), 4242); }},
      {"OpenRecordedStream id=rec-9",
       [](PvrClient& c, HostRecords& r) {
         // Starts at 0, so the 9 can only come from the call. The entries below pass a literal 9
         // and don't depend on this one.
         int64_t id = 0;
         EXPECT_TRUE(c.OpenRecordedStream(r.recording, id));
         EXPECT_EQ(id, 9);
       }},
      {"CloseRecordedStream stream=9",
       [](PvrClient& c, HostRecords&) { c.CloseRecordedStream(9); }},
      {"ReadRecordedStream stream=9 size=4",
       [](PvrClient& c, HostRecords&) {
         // The recorded read fills with 'r' where the live read fills with 'x', so a call routed
         // to the wrong one of the two fails here.
         unsigned char buffer[4] = {};
         EXPECT_EQ(c.ReadRecordedStream(9, buffer, sizeof(buffer)), 4);
         EXPECT_EQ(buffer[0], 'r');
       }},
      {"SeekRecordedStream stream=9 position=50 whence=0",
       [](PvrClient& c, HostRecords&) { EXPECT_EQ(c.SeekRecordedStream(9, 50, 0), 52); }},
      {"LengthRecordedStream stream=9",
       [](PvrClient& c, HostRecords&) { EXPECT_EQ(c.LengthRecordedStream(9), 8484); }},
      {"IsRecordedStreamRealTime stream=9",
       [](PvrClient& c, HostRecords&) {
         // Starts false, the opposite of the spy's answer, to prove that the out value is written
         // back.
         bool realTime = false;
         EXPECT_EQ(c.IsRecordedStreamRealTime(9, realTime), PVR_ERROR_NONE);
         EXPECT_TRUE(realTime);
       }},
      {"PauseRecordedStream stream=9 paused=1",
       [](PvrClient& c, HostRecords&) {
         EXPECT_EQ(c.PauseRecordedStream(9, true), PVR_ERROR_NONE);
       }},
      {"GetRecordedStreamTimes stream=9",
       [](PvrClient& c, HostRecords&) {
         PVR_STREAM_TIMES times{};
         EXPECT_EQ(c.GetRecordedStreamTimes(9, times), PVR_ERROR_NONE);
         EXPECT_EQ(times.start_time, 1700000000);
         EXPECT_EQ(times.pts_end, 5);
       }},
      {"GetStreamProperties",
       [](PvrClient& c, HostRecords&) {
         PVR_STREAM_PROPERTIES streams{};
         EXPECT_EQ(c.GetStreamProperties(streams), PVR_ERROR_NONE);
         // ASSERT leaves the lambda on a wrong count, so streams[1] is read only when two entries
         // arrived.
         ASSERT_EQ(streams.stream_count, 2u);
         EXPECT_EQ(streams.streams[1].pid, 2u);
         EXPECT_STREQ(streams.streams[1].language, "deu");
       }},
      {"StreamClosed",
       [](PvrClient& c, HostRecords&) { EXPECT_EQ(c.StreamClosed(), PVR_ERROR_NONE); }},
      {"DemuxRead", [](PvrClient& c, HostRecords&) { EXPECT_EQ(c.DemuxRead(), nullptr); }},
      {"DemuxReset", [](PvrClient& c, HostRecords&) { c.DemuxReset(); }},
      {"DemuxAbort", [](PvrClient& c, HostRecords&) { c.DemuxAbort(); }},
      {"DemuxFlush", [](PvrClient& c, HostRecords&) { c.DemuxFlush(); }},
      {"SetSpeed speed=2", [](PvrClient& c, HostRecords&) { c.SetSpeed(2); }},
      {"FillBuffer mode=1", [](PvrClient& c, HostRecords&) { c.FillBuffer(true); }},
      {"SeekTime time=1.5 backwards=1",
       [](PvrClient& c, HostRecords&) {
         // The spy answers twice the time: 1.5 gives 3.0.
         double startPts = 0;
         EXPECT_TRUE(c.SeekTime(1.5, true, startPts));
         EXPECT_DOUBLE_EQ(startPts, 3.0);
       }},
      {"CanPauseStream", [](PvrClient& c, HostRecords&) { EXPECT_TRUE(c.CanPauseStream()); }},
      {"PauseStream paused=1", [](PvrClient& c, HostRecords&) { c.PauseStream(true); }},
      {"CanSeekStream", [](PvrClient& c, HostRecords&) { EXPECT_TRUE(c.CanSeekStream()); }},
      {"IsRealTimeStream", [](PvrClient& c, HostRecords&) { EXPECT_TRUE(c.IsRealTimeStream()); }},
      {"GetStreamTimes",
       [](PvrClient& c, HostRecords&) {
         PVR_STREAM_TIMES times{};
         EXPECT_EQ(c.GetStreamTimes(times), PVR_ERROR_NONE);
         // One more than the recorded stream's 1700000000, which tells the two time queries apart.
         EXPECT_EQ(times.start_time, 1700000001);
       }},
      {"GetStreamReadChunkSize",
       [](PvrClient& c, HostRecords&) {
         int size = 0;
         EXPECT_EQ(c.GetStreamReadChunkSize(size), PVR_ERROR_NONE);
         EXPECT_EQ(size, 65536);
       }},
  };
}

}  // namespace pvr_test
