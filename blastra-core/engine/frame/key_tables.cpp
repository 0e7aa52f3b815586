#include "key_tables.h"

#include <algorithm>

#include "engine_memory.h"

namespace blastra {

using namespace layout;

bool anyKeyPressed() {
  if (get(anyKeyFlag) == 1) return true;
  // The count lies in the save block: never walk past the room the tables have.
  uint32_t further = std::min(get(furtherKeyTables), kFurtherKeyTablesRoom);
  for (uint32_t table = 1; table <= further; ++table) {
    if (get(aiKeys, table * aiKeys.size + kAnyKeyByte) == 1) return true;
  }
  return false;
}

}  // namespace blastra
