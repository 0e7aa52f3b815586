#pragma once

#include <cstdint>

namespace tunora {

// How a channel's catch-up URL template is built.
enum class CatchupMode : int32_t {
  DISABLED = 0,
  DEFAULT = 1,       // the channel's own template, else the append rule
  APPEND = 2,        // stream URL + the channel's template or the query-format setting
  SHIFT = 3,         // stream URL + "utc={utc}&lutc={lutc}"
  FLUSSONIC = 4,     // Flussonic timeshift URL derived from the stream URL
  XTREAM_CODES = 5,  // Xtream codes timeshift URL derived from the stream URL
  TIMESHIFT = 6,     // as SHIFT
  VOD = 7,           // the channel's own template, else "{catchup-id}"
};

}  // namespace tunora
