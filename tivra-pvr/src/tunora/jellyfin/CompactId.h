#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace tunora::jellyfin {

// A server id held in little memory: the loader keeps one for each of tens of
// thousands of guide entries. Jellyfin writes ids as 32 lower-case hex
// digits; those are held as their 16 bytes, any other text as it is, so the
// text given back is always the text given.
class CompactId {
 public:
  explicit CompactId(std::string_view text);

  std::string Text() const;

 private:
  std::array<uint8_t, 16> m_bytes{};
  // Null when the text is 32 lower-case hex digits, held in m_bytes.
  std::unique_ptr<std::string> m_text;
};

}  // namespace tunora::jellyfin
