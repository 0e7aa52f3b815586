#pragma once

#include <string>

#include "fakejellyfin/Fault.h"

namespace fakejellyfin {

// A fault written as text, as the program's --fault option and the
// fixture's "Faults" section take it: KIND[:VALUE][,times=N] with KIND
//   status:CODE      answer CODE (100-599) with a problem-details body
//   slow:MS          answer only after MS milliseconds (at most 600000)
//   not-json         answer 200 with a body that is not JSON
//   wrong-types      every member of the JSON answer of another type
//   oversized:BYTES  the JSON answer padded to BYTES (at most 1 GiB)
// and times=N (N >= 1) wearing it off after N requests. False with what is
// wrong in `error`.
bool ParseFaultSpec(const std::string& spec, Fault& fault, std::string& error);

}  // namespace fakejellyfin
