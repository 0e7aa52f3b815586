#include "tunora/jellyfin/CompactId.h"

#include <gtest/gtest.h>

#include <string>

namespace tunora::jellyfin {
namespace {

// Every id comes back as it was given, packed or not.
TEST(CompactIdTest, GivesBackTheTextGiven) {
  const std::string ids[] = {
      "0123456789abcdef0123456789abcdef",      // Jellyfin's form: packed
      "ffffffffffffffffffffffffffffffff",      // packed, every bit set
      "00000000000000000000000000000000",      // packed, no bit set
      "0123456789ABCDEF0123456789ABCDEF",      // upper case: kept as text
      "0123456789abcdef0123456789abcdeF",      // one upper-case digit
      "01234567-89ab-cdef-0123-456789abcdef",  // with dashes
      "0123456789abcdef0123456789abcde",       // one digit short
      "0123456789abcdef0123456789abcdef0",     // one digit more
      "0123456789abcdef0123456789abcdeg",      // not a digit at the end
      "g123456789abcdef0123456789abcdef",      // not a digit at the start
      "42",
      "",
      std::string("0123456789abcdef\0""123456789abcdef", 32),
  };
  for (const std::string& id : ids) EXPECT_EQ(CompactId(id).Text(), id) << id;
}

}  // namespace
}  // namespace tunora::jellyfin
