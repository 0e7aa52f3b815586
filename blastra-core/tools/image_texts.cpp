// Texts of the data segment: slot templates, the menu scroller, the special
// names and their slot texts, and the loader's messages.
#include <string>
#include <vector>

#include "engine_layout.h"
#include "image_parts.h"

namespace blastra::image {
namespace {

using namespace layout;

constexpr uint32_t kPage = 32;
constexpr uint8_t kNameEnd = 0x87;

// Four 32-character pages, each padded with blanks.
std::string pages(const std::vector<std::string>& texts) {
  std::string result;
  for (const std::string& text : texts) result += (text + std::string(kPage, ' ')).substr(0, kPage);
  return result;
}

// One page as a slot box shows it: three lines of six characters.
std::string box(const std::string& first, const std::string& second = "", const std::string& third = "") {
  auto line = [](const std::string& text) { return (text + "      ").substr(0, 6); };
  return line(first) + line(second) + line(third);
}

std::string scroller_text(ImageWriter& image) {
  // Greeting with the version at position 20 and the restart mark at 24,
  // then the control help and the credits.
  std::string text = "hello from blastra v5.5 *";
  text += "   players can join the game using their action keys"
          "   use the b button to drop a bomb"
          "   a to trigger the bomb remote control"
          "   x to jump (if you are riding a kangaroo)"
          "   select to add a bomber-bot"
          "   start to start!"
          "   art: made by our own image builder   code: the mivu team"
          "   thanks for playing   ";
  if (text.size() > scrollText.size - 1) {
    image.fail("scrollText is longer than its room");
    return text;
  }
  text.resize(scrollText.size - 1, ' ');
  text.push_back(static_cast<char>(kScrollTextEnd));
  return text;
}

void place_special_names(ImageWriter& image) {
  const char* names[] = {"ace", "ant", "bee", "boo", "cat", "cow", "dog", "elf", "fox", "gnu", "hen",
                         "imp", "jay", "kid", "owl", "pig", "rat", "sun", "yak", "zap", "max"};
  const std::vector<std::string> texts = {
      pages({box(" ace", "  is", "here!"), box("  go", " team", "  go!")}),
      pages({box(" bzzz", " busy", " bee!"), box(" fly", " high", "  !!")}),
      pages({box(" meow", " cat", "rules"), box(" nine", "lives", "  ?!"), box(" purr"), box(" zzz")}),
      pages({box(" hop", "  on", " top!"), box("ready", " set", "  go!"), box("lucky", " cell"), box(" boom")}),
  };
  constexpr uint32_t kTextsStart = 0x14DB6;
  std::string name_bytes;
  std::vector<uint32_t> entries;
  uint32_t next = kTextsStart;
  std::vector<uint32_t> starts;
  for (const std::string& text : texts) {
    image.place_text("special text at " + std::to_string(next), next, text);
    starts.push_back(next);
    next += static_cast<uint32_t>(text.size());
  }
  for (size_t i = 0; i < std::size(names); ++i) {
    name_bytes += names[i];
    name_bytes.push_back(static_cast<char>(kNameEnd));
    size_t text = i % texts.size();
    entries.push_back(starts[text]);
    entries.push_back(static_cast<uint32_t>(texts[text].size() / 4));
  }
  name_bytes += "FFFF";
  image.place_text("specialNames", specialNames.offset, name_bytes);
  image.place_u32("specialTexts", specialTexts.offset, entries);
}

}  // namespace

void place_texts(ImageWriter& image) {
  image.place_text("scrollText", scrollText.offset, scroller_text(image));
  image.place_text("readyTemplate", readyTemplate.offset,
                   pages({"    isready 2 kill", "    isready 2 kill", "hostedby cpu nb:", "hostedby cpu nb:"}));
  image.place_text("emptySlotText", emptySlotText.offset, pages({" join   us    !!", "", " push  fire   !!", ""}));
  image.place_text("nameTemplate", nameTemplate.offset, pages({"name ?", "name ?", "name ?", ""}));
  image.place_text("dataFileName", dataFileName.offset, std::string("blastra.dat") + '\0');
  image.place_text("raw entry load error", rawLoadErrorText.offset, "\aERROR WHILE LOADING.\r\n$");
  image.place_text("picture load error", pictureLoadErrorText.offset,
                   "Error while loading ! corrupted datas or not ran from current directory.\r\n$");
  place_special_names(image);
}

}  // namespace blastra::image
