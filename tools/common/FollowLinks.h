// The file that a path names once its symbolic links are followed.
#pragma once

#include <string>

namespace mivu::tools {

// The path that the links at `path` lead to, link by link, into `target`:
// `path` itself when it is no link, and the name a dangling link gives when
// nothing stands there. Only the last part of each name is followed; the
// folders on the way stay as they are written. False with the system's
// reason in `error` for a link that cannot be read or a loop.
bool FollowLinks(const std::string& path, std::string& target, std::string& error);

}  // namespace mivu::tools
