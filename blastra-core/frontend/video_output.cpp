/*
 * Converts one indexed picture per frame and hands it on. video_output_frame picks the
 * destination, update_vga fills it through a table rebuilt from the palette on every call, and the
 * callback then gets that same pointer with its pitch. video_output_init has to run first: while
 * own_buffer is empty, a frame does nothing at all, even if the front end has a framebuffer to
 * offer.
 */
#include "video_output.h"

#include <array>
#include <vector>

#include "engine_memory.h"
#include "front_end_callbacks.h"

namespace blastra {
namespace {

using namespace layout;

constexpr uint32_t kPixels = kScreenWidth * kScreenHeight;

std::vector<uint32_t> own_buffer;

std::array<uint32_t, 256> palette_table() {
  std::array<uint32_t, 256> table{};
  const uint8_t* dac = engine_span(dacPalette.offset, dacPalette.size);
  if (dac == nullptr) return table;
  // Three bytes an entry: entry 5 reads bytes 15, 16 and 17, and entry 255 ends at byte 767.
  for (size_t i = 0; i < table.size(); ++i) table[i] = xrgb_from_vga(dac[3 * i], dac[3 * i + 1], dac[3 * i + 2]);
  return table;
}

// The front end's framebuffer, when it is XRGB8888 and holds 320 x 200
// pixels at a pitch of whole pixels; else null. A framebuffer of any other
// shape would be written outside its end.
uint32_t* front_end_framebuffer(unsigned* rowLength) {
  retro_framebuffer framebuffer{};
  framebuffer.width = kScreenWidth;
  framebuffer.height = kScreenHeight;
  framebuffer.access_flags = RETRO_MEMORY_ACCESS_WRITE;
  if (!environment_call(RETRO_ENVIRONMENT_GET_CURRENT_SOFTWARE_FRAMEBUFFER, &framebuffer)) return nullptr;
  if (framebuffer.data == nullptr || framebuffer.format != RETRO_PIXEL_FORMAT_XRGB8888) return nullptr;
  if (framebuffer.width < kScreenWidth || framebuffer.height < kScreenHeight) return nullptr;
  // Rows are later stepped in whole uint32_t units, so a pitch of 1536 bytes becomes a row length
  // of 384, while 1282 is refused.
  if (framebuffer.pitch < kScreenWidth * 4 || framebuffer.pitch % 4 != 0) return nullptr;
  *rowLength = static_cast<unsigned>(framebuffer.pitch / 4);
  return static_cast<uint32_t*>(framebuffer.data);
}

}  // namespace

void video_output_init() { own_buffer.assign(kPixels, 0); }

void video_output_free() {
  own_buffer.clear();
  own_buffer.shrink_to_fit();
}

uint32_t xrgb_from_vga(uint8_t red, uint8_t green, uint8_t blue) {
  // The top bits are repeated at the bottom so that the range stays full: 63 becomes 252 | 3 =
  // 255, and 32 becomes 128 | 2 = 130.
  auto widen = [](uint8_t c) { return static_cast<uint32_t>(((c << 2) | (c >> 4)) & 0xFF); };
  return widen(red) << 16 | widen(green) << 8 | widen(blue);
}

void update_vga(uint32_t* pixels, unsigned rowLength) {
  const std::array<uint32_t, 256> table = palette_table();
  uint8_t* window = engine_span(vgaWindow.offset, kPixels);
  uint8_t* screen = engine_span(screenBuffer.offset, kPixels);
  if (window == nullptr || screen == nullptr) return;
  // Read once before the loops, so a whole picture comes from one source.
  const bool fading = get(screenFlag) == 1;
  for (unsigned y = 0; y < kScreenHeight; ++y) {
    uint32_t* row = pixels + static_cast<size_t>(y) * rowLength;
    const size_t start = static_cast<size_t>(y) * kScreenWidth;
    for (unsigned x = 0; x < kScreenWidth; ++x) {
      uint8_t index = fading ? window[start + x] : screen[start + x];
      // Keeps the window equal to the picture last shown, which is what a later call with the flag
      // at 1 starts from.
      if (!fading) window[start + x] = index;
      row[x] = table[index];
    }
  }
}

void video_output_frame() {
  if (own_buffer.empty()) return;
  unsigned rowLength = kScreenWidth;
  uint32_t* pixels = front_end_framebuffer(&rowLength);
  if (pixels == nullptr) {
    pixels = own_buffer.data();
    rowLength = kScreenWidth;
  }
  update_vga(pixels, rowLength);
  retro_video_refresh_t refresh = front_end().video_refresh;
  // The callback takes its pitch in bytes: 320 pixels in own_buffer make 1280.
  if (refresh != nullptr) refresh(pixels, kScreenWidth, kScreenHeight, static_cast<size_t>(rowLength) * 4);
}

}  // namespace blastra
