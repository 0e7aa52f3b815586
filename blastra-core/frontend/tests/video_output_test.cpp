// The picture: palette widening, the choice between the front end's
// framebuffer and the core's own buffer, and the fade source.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine_memory.h"
#include "fake_front_end.h"
#include "retro_run_process.h"
#include "video_output.h"

namespace blastra::testing {
namespace {

using namespace layout;

// The expected values are the six bits moved up by two, with the top two bits repeated at the
// bottom. 32 gives 128 + 2 = 0x82 and 63 gives 252 + 3 = 255, so full brightness stays full.
TEST(VideoOutput, SixBitColoursWidenToEightBits) {
  struct Case {
    uint8_t red, green, blue;
    uint32_t pixel;
  };
  const Case cases[] = {
      {63, 0, 63, 0xFF00FF}, {1, 2, 3, 0x04080C}, {0, 0, 0, 0x000000}, {63, 63, 63, 0xFFFFFF}, {32, 16, 48, 0x8241C3},
  };
  for (const Case& c : cases) EXPECT_EQ(xrgb_from_vga(c.red, c.green, c.blue), c.pixel) << int(c.red);
}

// Sets one pixel and its colour by hand and calls update_vga directly, so that no engine frame can
// overwrite them. Pixel 321 is row 1, column 1, and colour 7 has its three parts at 21 to 23 of
// the palette.
TEST(VideoOutput, PictureShowsTheScreenThroughTheDacPalette) {
  FakeFrontEnd front_end;
  ASSERT_TRUE(front_end.Start());
  front_end.RunFrames(1);
  set(screenFlag, 0);
  set(dacPalette, 3 * 7, 1), set(dacPalette, 3 * 7 + 1, 2), set(dacPalette, 3 * 7 + 2, 3);
  std::vector<uint32_t> pixels(320 * 200);
  set(screenBuffer, 321, 7);
  update_vga(pixels.data(), 320);
  // The top byte of the pixel is masked off because it carries no colour.
  EXPECT_EQ(pixels[321] & 0xFFFFFF, 0x04080Cu);
  EXPECT_EQ(get(vgaWindow, 321), 7) << "the screen is copied into the VGA window";
}

// With the screen flag set the picture must come from the VGA window. The window holds colour 9
// and the screen buffer 200 at the same place, so the pixel tells which one was used.
TEST(VideoOutput, DuringAFadeTheVgaWindowStays) {
  FakeFrontEnd front_end;
  ASSERT_TRUE(front_end.Start());
  std::vector<uint32_t> pixels(320 * 200);
  set(screenFlag, 1);
  set(vgaWindow, 5, 9);
  set(screenBuffer, 5, 200);
  update_vga(pixels.data(), 320);
  EXPECT_EQ(get(vgaWindow, 5), 9);
  // Colour 9 has its parts at 3 * 9 = 27 and the two entries after it.
  EXPECT_EQ(pixels[5], xrgb_from_vga(get(dacPalette, 27), get(dacPalette, 28), get(dacPalette, 29)));
}

// A row of 320 pixels of 4 bytes needs 1280 bytes. The offered 1536 leaves padding, and the core
// must draw into that buffer and pass its pitch on unchanged.
TEST(VideoOutput, AWiderPitchOfTheFrontEndsFramebufferIsKept) {
  FrontEndSettings settings;
  settings.framebuffer = true;
  settings.framebuffer_pitch = 1536;
  FakeFrontEnd front_end(settings);
  ASSERT_TRUE(front_end.Start());
  front_end.RunFrames(2);
  EXPECT_EQ(front_end.last_picture(), front_end.framebuffer().data());
  EXPECT_EQ(front_end.last_pitch(), 1536u);
}

TEST(VideoOutput, UnfitFramebuffersAreNotWritten) {
  struct Case {
    const char* name;
    retro_pixel_format format;
    unsigned width, height;
    size_t pitch;
  };
  // Each case spoils one property of a framebuffer that would otherwise do, 320 by 200 in XRGB8888
  // with a pitch of 1280. A pitch of 1000 cannot hold a row, and 1282 is not a multiple of the 4
  // bytes of a pixel.
  const Case cases[] = {
      {"16-bit format", RETRO_PIXEL_FORMAT_RGB565, 320, 200, 1280},
      {"too narrow", RETRO_PIXEL_FORMAT_XRGB8888, 300, 200, 1280},
      {"too short", RETRO_PIXEL_FORMAT_XRGB8888, 320, 100, 1280},
      {"pitch below a row", RETRO_PIXEL_FORMAT_XRGB8888, 320, 200, 1000},
      {"pitch of part pixels", RETRO_PIXEL_FORMAT_XRGB8888, 320, 200, 1282},
  };
  for (const Case& c : cases) {
    FrontEndSettings settings;
    settings.framebuffer = true;
    settings.framebuffer_format = c.format;
    settings.framebuffer_width = c.width;
    settings.framebuffer_height = c.height;
    settings.framebuffer_pitch = c.pitch;
    FakeFrontEnd front_end(settings);
    ASSERT_TRUE(front_end.Start());
    front_end.RunFrames(1);
    // The core must fall back to its own buffer with its tight pitch, and the refused framebuffer
    // must still hold nothing but zeros.
    EXPECT_NE(front_end.last_picture(), front_end.framebuffer().data()) << c.name;
    EXPECT_EQ(front_end.last_pitch(), 1280u) << c.name;
    EXPECT_EQ(front_end.framebuffer(), std::vector<uint8_t>(c.pitch * c.height, 0)) << c.name;
  }
}

// 800 stereo frames per video frame are 48000 a second at 60 pictures a second.
TEST(VideoOutput, EveryFrameHandsOverTheFramesSound) {
  FakeFrontEnd front_end;
  ASSERT_TRUE(front_end.Start());
  front_end.RunFrames(1);
  EXPECT_EQ(front_end.audio_frames(), 800u);
}

TEST(VideoOutput, RetroRunWritesPicturesOfTheEnginesScreen) {
  const std::string directory = MakeTempDirectory("pictures");
  RunResult run = RunCore({"--frames", "600", "--png-dir", directory, "--png-every", "100", "--framebuffer-pitch",
                           "1536"});
  ASSERT_EQ(run.exit_status, 0) << run.err;
  for (const char* name : {"frame-000100.png", "frame-000300.png", "frame-000600.png"}) {
    const std::string picture = ReadWholeFile(directory + "/" + name);
    ASSERT_GT(picture.size(), 8u) << name;
    // A PNG file starts with a byte that is not a letter, followed by the letters PNG, so the
    // comparison begins at index 1.
    EXPECT_EQ(picture.substr(1, 3), "PNG") << name;
  }
  EXPECT_NE(ReadWholeFile(directory + "/frame-000100.png"), ReadWholeFile(directory + "/frame-000600.png"))
      << "the title gives way to the menu";
}

// The same frames whether drawn into a tight framebuffer, a wide one or the
// core's own buffer.
TEST(VideoOutput, EveryPicturePathGivesTheSamePicture) {
  const std::vector<std::vector<std::string>> paths = {
      {}, {"--framebuffer-pitch", "1536"}, {"--no-framebuffer"}};
  std::vector<std::string> pictures;
  for (const std::vector<std::string>& path : paths) {
    // The number of pictures so far gives each path a folder of its own.
    const std::string directory = MakeTempDirectory("path" + std::to_string(pictures.size()));
    // One picture, of the last of the 300 frames, is enough for the comparison.
    std::vector<std::string> arguments = {"--frames", "300", "--png-dir", directory, "--png-every", "300"};
    arguments.insert(arguments.end(), path.begin(), path.end());
    RunResult run = RunCore(arguments);
    ASSERT_EQ(run.exit_status, 0) << run.err;
    pictures.push_back(ReadWholeFile(directory + "/frame-000300.png"));
    // Empty strings would compare equal below, so a run that wrote no picture has to fail here.
    ASSERT_FALSE(pictures.back().empty());
  }
  EXPECT_EQ(pictures[1], pictures[0]) << "wide framebuffer";
  EXPECT_EQ(pictures[2], pictures[0]) << "own buffer";
}

}  // namespace
}  // namespace blastra::testing
