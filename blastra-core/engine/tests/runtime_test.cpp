/*
 * Checks the runtime under the engine: port reads and writes, software interrupts and DOS file
 * calls. Registers are variables in engine memory, so a test fills eax to edx, calls asm2C_INT and
 * reads the answer from the same places. The carry flag reports failure, and refused requests also
 * leave a log line in several cases. Selectors, heap use and the open file persist between calls
 * within a test, which the longer sequences rely on.
 */
#include <cstdio>
#include <string>

#include "TestFiles.h"
#include "engine_fixture.h"

namespace blastra::testing {
namespace {

using namespace layout;

class RuntimeTest : public EngineTest {};

// Port 0x3DA is the VGA input status register, where bit 3 (value 8) reports the vertical retrace.
// Alternating the answer lets a loop that waits for either state finish.
TEST_F(RuntimeTest, EverySecondRetraceReadReportsTheRetraceAndYields) {
  const uint32_t expected[] = {0, 8, 0, 8};
  const uint8_t yield_after[] = {0, 1, 0, 1};
  for (int read = 0; read < 4; ++read) {
    // Clearing the flag halfway proves that the fourth read raises it again and that the third
    // leaves it alone.
    if (read == 2) set(yieldFlag, 0);
    EXPECT_EQ(asm2C_IN(0x3DA), expected[read]) << "read " << read;
    EXPECT_EQ(get(yieldFlag), yield_after[read]) << "read " << read;
  }
}

TEST_F(RuntimeTest, UnknownPortsAnswerZeroAndLogAnError) {
  EXPECT_EQ(asm2C_IN(0x60), 0u);
  asm2C_OUT(0x20, 7);
  EXPECT_TRUE(logged("3 Unknown IN 96\n"));
  EXPECT_TRUE(logged("3 unknown OUT 32,7\n"));
}

TEST_F(RuntimeTest, PaletteWritesFillTheDacPaletteExactly) {
  asm2C_OUT(0x3C8, 0);
  // Port 0x3C9 takes one colour component at a time and moves on by itself: 256 colours of three
  // components make 768 writes. Values stay below 64 because the VGA palette has six bits a
  // component.
  for (uint32_t i = 0; i < 768; ++i) asm2C_OUT(0x3C9, i % 64);
  for (uint32_t i = 0; i < 768; ++i) ASSERT_EQ(get(dacPalette, i), i % 64) << i;
  EXPECT_EQ(get(paletteDirty), 1);
  EXPECT_TRUE(log_lines().empty());

  asm2C_OUT(0x3C9, 63);
  EXPECT_TRUE(logged("3 error: indexPalette>767 768\n"));
  EXPECT_EQ(get(paletteDirty), 1) << "nothing written past the palette";
}

TEST_F(RuntimeTest, PaletteIndexStartsAtTheChosenColour) {
  asm2C_OUT(0x3C8, 2);
  asm2C_OUT(0x3C9, 11);
  asm2C_OUT(0x3C9, 12);
  // Colour 2 starts at byte 2 * 3 = 6. Byte 5 belongs to colour 1 and has to stay untouched.
  EXPECT_EQ(get(dacPalette, 6), 11);
  EXPECT_EQ(get(dacPalette, 7), 12);
  EXPECT_EQ(get(dacPalette, 5), 0);
}

// One service call: the registers going in, then the carry and registers expected back. A null log
// means that the call must log nothing.
struct InterruptCase {
  const char* name;
  uint32_t number;
  uint32_t eax, ebx, ecx, edx;
  uint8_t carry;
  uint32_t out_eax, out_ebx, out_ecx, out_edx;
  const char* log;
};

// GoogleTest finds this by argument-dependent lookup and prints the case name in place of the raw
// bytes of the struct.
void PrintTo(const InterruptCase& c, std::ostream* out) { *out << c.name; }

class InterruptTest : public EngineTest, public ::testing::WithParamInterface<InterruptCase> {};

// Carry starts at 1, so a service that succeeds has to clear it. Comparing the four registers also
// catches a service that changes one it should leave alone.
TEST_P(InterruptTest, ServiceAnswersInTheRegisters) {
  const InterruptCase& c = GetParam();
  set(eax, c.eax);
  set(ebx, c.ebx);
  set(ecx, c.ecx);
  set(edx, c.edx);
  set(carryFlag, 1);
  asm2C_INT(c.number);
  EXPECT_EQ(get(carryFlag), c.carry);
  EXPECT_EQ(get(eax), c.out_eax);
  EXPECT_EQ(get(ebx), c.out_ebx);
  EXPECT_EQ(get(ecx), c.out_ecx);
  EXPECT_EQ(get(edx), c.out_edx);
  if (c.log != nullptr) {
    EXPECT_TRUE(logged(c.log)) << c.log;
  } else {
    EXPECT_TRUE(log_lines().empty());
  }
}

// Sizes and addresses are split over two registers, high half first. AllocatePictureBlock asks for
// 0x0038:0x5FFF, or 0x385FFF bytes, and gets the address 0x0001:0xF5FB back in ebx and ecx.
// GetTime must replace the 7 in edx with 0x200, which is 2 seconds in dh and 0 hundredths in dl.
INSTANTIATE_TEST_SUITE_P(
    Services, InterruptTest,
    ::testing::Values(
        InterruptCase{"VideoMode13", 0x10, 0x13, 0, 0, 0, 0, 0x13, 0, 0, 0, nullptr},
        InterruptCase{"VideoMode3", 0x10, 0x03, 0, 0, 0, 0, 0x03, 0, 0, 0, nullptr},
        InterruptCase{"VideoModeOther", 0x10, 0x12, 0, 0, 0, 1, 0x12, 0, 0, 0,
                      "3 Error DOSInt 0x10 ah:0x0 al:0x12: not supported.\n"},
        InterruptCase{"GetTime", 0x21, 0x2C00, 0, 0, 7, 0, 0x2C00, 0, 0, 0x200, nullptr},
        InterruptCase{"DosUnsupported", 0x21, 0x3012, 0, 0, 0, 1, 0x3012, 0, 0, 0,
                      "3 Error DOSInt 0x21 ah:0x30 al:0x12: not supported.\n"},
        InterruptCase{"AllocateSelector", 0x31, 0x0000, 0, 1, 0, 0, 1, 0, 1, 0, nullptr},
        InterruptCase{"AllocateTooManySelectors", 0x31, 0x0000, 0, 127, 0, 1, 0, 0, 127, 0,
                      "3 Not enough free selectors (increase NB_SELECTORS)\n"},
        InterruptCase{"SegmentToSelector", 0x31, 0x0002, 0xA000, 0, 0, 0, 1, 0xA000, 0, 0, nullptr},
        InterruptCase{"SetBaseOfUnknownSelector", 0x31, 0x0007, 2, 0, 0, 1, 0x0007, 2, 0, 0,
                      "3 Error: selector number doesn't exist\n"},
        InterruptCase{"SetLimit", 0x31, 0x0008, 1, 0x38, 0x5FFF, 0, 0x0008, 1, 0x38, 0x5FFF, nullptr},
        InterruptCase{"SetVector", 0x31, 0x0205, 9, 0, 0, 0, 0x0205, 9, 0, 0, nullptr},
        InterruptCase{"AllocatePictureBlock", 0x31, 0x0501, 0x0038, 0x5FFF, 0, 0, 0x0501, 0x0001, 0xF5FB, 0, nullptr},
        InterruptCase{"AllocateTheWholeHeap", 0x31, 0x0501, 0x0040, 0, 0, 1, 0x0501, 0x0040, 0, 0,
                      "3 Not enough memory (increase HEAP_SIZE)\n"},
        InterruptCase{"DpmiUnsupported", 0x31, 0x0100, 0, 0, 0, 1, 0x0100, 0, 0, 0,
                      "3 Error DOSInt 0x31 ah:0x1 al:0x0: not supported.\n"},
        InterruptCase{"OtherInterrupt", 0x16, 0x0000, 0, 0, 0, 1, 0, 0, 0, 0,
                      "3 Error DOSInt 0x16 ah:0x0 al:0x0: not supported.\n"}),
    [](const ::testing::TestParamInfo<InterruptCase>& info) { return info.param.name; });

TEST_F(RuntimeTest, HeapAllocationAndSelectorsFollowTheImage) {
  set(eax, 0x0501);
  set(ebx, 0x0038);
  set(ecx, 0x5FFF);
  asm2C_INT(0x31);
  EXPECT_EQ(get(heapUsed), 0x385FFFu);
  EXPECT_EQ(get(esi), 0u);
  EXPECT_EQ(get(edi), 0u);

  set(eax, 0x0000);
  set(ecx, 1);
  asm2C_INT(0x31);
  EXPECT_EQ(get(eax), 1u);
  set(eax, 0x0002);
  asm2C_INT(0x31);
  EXPECT_EQ(get(eax), 2u);
  EXPECT_EQ(get(selectorBase, 2), vgaWindow.offset);
  EXPECT_EQ(get(selectorCount), 3u);

  set(eax, 0x0007);
  set(ebx, 1);
  set(ecx, 0x0001);
  set(edx, 0xF5FB);
  // The base 0x0001:0xF5FB is 0x1F5FB, the start of the heap, so selector 1 now covers the block
  // allocated above.
  asm2C_INT(0x31);
  EXPECT_EQ(get(carryFlag), 0);
  EXPECT_EQ(get(selectorBase, 1), heap.offset);
}

TEST_F(RuntimeTest, ExitServiceEndsTheEngine) {
  set(eax, 0x4C05);
  // Function 0x4C in ah ends the program and al carries the exit code, here 5.
  asm2C_INT(0x21);
  EXPECT_EQ(get(yieldFlag), 1);
  EXPECT_EQ(get(exitRequested), 1);
  EXPECT_EQ(get(exitCode), 5);
}

// Works on a ten-byte file in a temporary folder. The path and the read buffer share screenBuffer
// 1000 bytes apart, so a longer path would run into the buffer.
class DosFileTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    folder_ = mivu::test_files::MakeTempFolder("blastra-dos-file");
    ASSERT_FALSE(folder_.empty());
    path_ = folder_ + "/data.bin";
    FILE* file = std::fopen(path_.c_str(), "wb");
    std::fputs("0123456789", file);
    std::fclose(file);
  }
  void TearDown() override {
    // The file goes first, because a folder has to be empty before it can be removed.
    std::remove(path_.c_str());
    std::remove(folder_.c_str());
    EngineTest::TearDown();
  }
  void call(uint32_t function, uint32_t count, uint32_t buffer) {
    set(eax, function << 8);
    set(ecx, count);
    set(edx, buffer);
    asm2C_INT(0x21);
  }
  std::string folder_;
  std::string path_;
  const uint32_t name_ = screenBuffer.offset;
  const uint32_t buffer_ = screenBuffer.offset + 1000;
};

TEST_F(DosFileTest, OpenSeekReadAndCloseTheDataFile) {
  write_text(name_, path_);
  call(0x3D, 0, name_);
  ASSERT_EQ(get(carryFlag), 0);
  EXPECT_EQ(get(eax), 1u);

  set(ecx, 0);
  set(edx, 4);
  set(eax, 0x4200);
  asm2C_INT(0x21);
  EXPECT_EQ(get(carryFlag), 0);

  // After the seek to 4 this reads "456", which leaves three bytes for the next request of ten and
  // none for the one after.
  call(0x3F, 3, buffer_);
  EXPECT_EQ(get(eax), 3u);
  EXPECT_EQ(get(screenBuffer, 1000), '4');
  EXPECT_EQ(get(screenBuffer, 1002), '6');

  call(0x3F, 10, buffer_);
  EXPECT_EQ(get(eax), 3u) << "a short read at the end of the file";
  EXPECT_EQ(get(carryFlag), 0);
  EXPECT_TRUE(logged("3 r!=cx cx:10 R:3 \n"));
  call(0x3F, 10, buffer_);
  EXPECT_EQ(get(eax), 0u) << "at the end of the file";

  call(0x3E, 0, 0);
  EXPECT_EQ(get(carryFlag), 0);
  call(0x3E, 0, 0);
  EXPECT_EQ(get(carryFlag), 1) << "nothing left to close";
}

TEST_F(DosFileTest, OpeningAMissingFileSetsCarry) {
  write_text(name_, path_ + ".missing");
  call(0x3D, 0, name_);
  EXPECT_EQ(get(carryFlag), 1);
  EXPECT_TRUE(logged("3 Error opening file " + path_ + ".missing\n"));
}

TEST_F(DosFileTest, ASecondOpenIsRefused) {
  write_text(name_, path_);
  call(0x3D, 0, name_);
  call(0x3D, 0, name_);
  EXPECT_EQ(get(carryFlag), 1);
}

TEST_F(DosFileTest, ABufferOutsideTheEngineMemoryIsRefused) {
  write_text(name_, path_);
  call(0x3D, 0, name_);
  // The ten bytes of the file would fit in the last 100 bytes of memory. The refusal follows from
  // the requested count of 65535.
  call(0x3F, 0xFFFF, kEngineMemorySize - 100);
  EXPECT_EQ(get(carryFlag), 1);
  EXPECT_GT(engine_memory_faults(), 0u);
}

TEST_F(DosFileTest, AnUnknownDataSelectorReachesNothing) {
  write_text(name_, path_);
  set(ds, 200);
  // File names are reached through the ds selector. The first call names a selector that does not
  // exist; the second uses selector 0 with a base just below the 32-bit limit, so base plus offset
  // leaves the engine memory.
  call(0x3D, 0, name_);
  EXPECT_EQ(get(carryFlag), 1);
  set(ds, 0);
  set(selectorBase, 0, 0xFFFFFF00u);
  call(0x09, 0, name_);
  EXPECT_EQ(get(carryFlag), 1);
}

}  // namespace
}  // namespace blastra::testing
