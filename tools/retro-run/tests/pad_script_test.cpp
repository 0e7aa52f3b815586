/*
 * Tests the pad script parser and its lookup by frame and port. A line sets the whole button state
 * of one port until a later line for that port replaces it, and a bad line makes Parse fail with a
 * message that names it.
 */
#include "pad_script.h"

#include <gtest/gtest.h>

#include <string>

namespace retrorun {
namespace {

TEST(PadScript, ButtonsHoldFromTheirFrameOn) {
  std::string error;
  // Lines need not be in frame order: 20 follows 30 here, and 5 comes last. The line that names
  // all sixteen buttons ends in CR LF, which must not become part of R3.
  const auto script = PadScript::Parse(
      "# a comment line\n"
      "10 0 RIGHT,a   # lower case works too\n"
      "\n"
      "30 0 -\n"
      "20 7 L3,r3\n"
      "5 1 B,Y,SELECT,START,UP,DOWN,LEFT,RIGHT,A,X,L,R,L2,R2,L3,R3\r\n"
      "5 1 START\n",
      &error);
  ASSERT_TRUE(script) << error;
  struct Case {
    uint64_t frame;
    unsigned port;
    uint16_t buttons;
  };
  // Bits follow the order of that sixteen-button line, B being bit 0: RIGHT and A are bits 7 and
  // 8, giving 0x0180. Port 8 does not exist and reads as no buttons.
  const Case cases[] = {
      {9, 0, 0},      {10, 0, 0x0180}, {29, 0, 0x0180}, {30, 0, 0},     {1000, 0, 0},
      {19, 7, 0},     {20, 7, 0xC000}, {4, 1, 0},       {5, 1, 0x0008},  // the later of two lines wins
      {20, 3, 0},     {20, 8, 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(script->ButtonsAt(c.frame, c.port), c.buttons) << "frame " << c.frame << " port " << c.port;
}

TEST(PadScript, BadLinesAreNamed) {
  struct Case {
    const char* text;
    const char* error;
  };
  // The twenty nines exceed 64 bits and must be refused, not wrapped around.
  const Case cases[] = {
      {"1 0 A\n2 0 JUMP\n", "line 2: unknown button 'JUMP'"},
      {"1 8 A\n", "line 1: port '8' is not 0 to 7"},
      {"1 -1 A\n", "line 1: port '-1' is not 0 to 7"},
      {"x 0 A\n", "line 1: frame 'x' is not a whole number"},
      {"-5 0 A\n", "line 1: frame '-5' is not a whole number"},
      {"99999999999999999999 0 A\n", "line 1: frame '99999999999999999999' is not a whole number"},
      {"1 0\n", "line 1: expected FRAME PORT BUTTONS"},
      {"1 0 A B\n", "line 1: expected FRAME PORT BUTTONS"},
      {"1 0 A,,B\n", "line 1: empty button name in 'A,,B'"},
      {"1 0 A,\n", "line 1: empty button name in 'A,'"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(PadScript::Parse(c.text, &error)) << c.text;
    EXPECT_EQ(error, c.error) << c.text;
  }
}

TEST(PadScript, EmptyScriptHoldsNothing) {
  std::string error;
  const auto script = PadScript::Parse("", &error);
  ASSERT_TRUE(script);
  EXPECT_EQ(script->ButtonsAt(1, 0), 0);
}

}  // namespace
}  // namespace retrorun
