// The pad script of retro-run: which buttons each of the eight ports holds
// from which frame on.
//
// One line "FRAME PORT BUTTONS" each: from frame FRAME (the first retro_run
// is frame 1) port PORT (0..7) holds BUTTONS, a comma-separated list of B, Y,
// SELECT, START, UP, DOWN, LEFT, RIGHT, A, X, L, R, L2, R2, L3, R3 (any case)
// or "-" for none. "#" starts a comment; blank lines are ignored. Lines may
// come in any frame order; of two lines for one frame and port the later
// wins.
#ifndef RETRO_RUN_PAD_SCRIPT_H
#define RETRO_RUN_PAD_SCRIPT_H

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace retrorun {

inline constexpr unsigned kPortCount = 8;

class PadScript {
 public:
  // A script in which no button is ever held.
  PadScript() = default;

  // nullopt for a bad script, with *error naming the line and the fault.
  static std::optional<PadScript> Parse(std::string_view text, std::string* error);

  // The buttons held on port at frame: bit n set for joypad id n. 0 for a
  // port outside 0..7.
  uint16_t ButtonsAt(uint64_t frame, unsigned port) const;

 private:
  struct Change {
    uint64_t frame;
    uint16_t buttons;
  };
  // Per port, sorted by frame; for equal frames in script order.
  std::array<std::vector<Change>, kPortCount> changes_;
};

}  // namespace retrorun

#endif
