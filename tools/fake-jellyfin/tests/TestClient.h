// The client that the server tests play, as its authorization header names it.
#pragma once

namespace fakejellyfin {

inline constexpr const char* kClientHeader =
    R"(MediaBrowser Client="Test", Device="Box", DeviceId="box-1", Version="1.0")";

}  // namespace fakejellyfin
