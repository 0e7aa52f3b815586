// blastra-image-builder OUTPUT: writes the engine image of the bomber core.
// Exits 1 (and the build fails) when a piece does not fit or two pieces
// overlap where they are not meant to share bytes.
#include <cstdio>

#include "OneOperand.h"
#include "image_parts.h"

namespace {

constexpr const char* kUsage =
    "Usage: blastra-image-builder OUTPUT\n"
    "Writes the bomber core's engine image (tables, texts, boards, pictures,\n"
    "sprite sheets, font and demo recordings) to OUTPUT.\n"
    "Exit status: 0 written, 1 a piece does not fit or cannot be written, 2 bad arguments.\n";

}  // namespace

int main(int argc, char** argv) {
  if (const auto status = mivu::tools::CheckOneOperand(argc, argv, kUsage)) return *status;
  using namespace blastra::image;
  ImageWriter image;
  place_tables(image);
  place_animation_tables(image);
  place_texts(image);
  place_boards(image);
  place_save_block(image);
  place_palettes(image);
  place_pictures(image);
  place_sheets(image);
  place_font(image);
  place_demos(image);
  for (const std::string& error : image.errors()) std::fprintf(stderr, "engine image: %s\n", error.c_str());
  if (!image.errors().empty()) return 1;
  if (!image.write(argv[1])) {
    std::fprintf(stderr, "engine image: cannot write %s\n", argv[1]);
    return 1;
  }
  return 0;
}
