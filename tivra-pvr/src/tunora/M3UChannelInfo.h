#pragma once

#include <map>
#include <string>
#include <vector>

#include "tunora/CatchupMode.h"

namespace tunora {

// One entry of the reference playlist. Its name is the key it is stored
// under.
struct M3UChannelInfo {
  CatchupMode catchupMode = CatchupMode::DISABLED;
  int catchupDays = 0;
  std::string catchupSource;
  float catchupCorrection = 0;          // hours, finite and within +-24
  bool hasCatchup = false;              // catchupMode is not DISABLED
  std::vector<std::string> groupNames;  // first-seen order, no repeats
  std::string logo;
  std::string url;                                // trimmed location line; empty when the entry had none
  std::map<std::string, std::string> mivuProps;   // player properties for the host
  std::map<std::string, std::string> tivraProps;  // add-on properties ("tivra-" keys)
};

}  // namespace tunora
