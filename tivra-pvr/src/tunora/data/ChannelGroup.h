#pragma once

#include <string>
#include <vector>

namespace mivu::addon {
class PVRChannelGroup;
}

namespace tunora::data {

// The add-on's record of one channel group. A plain value.
class ChannelGroup {
 public:
  // Fills name, radio flag and position; the unique id is not passed.
  void UpdateTo(mivu::addon::PVRChannelGroup& record) const;

  bool radio = false;
  int uniqueId = 0;
  int position = 0;
  std::string groupName;
  std::vector<int> memberIndexes;  // indexes into the channel table
};

}  // namespace tunora::data
