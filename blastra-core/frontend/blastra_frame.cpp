/*
 * Runs the engine's start, its frames and its end. The start resets memory, runtime and accessors,
 * writes the start-up values, loads the sound state and calls `program` once before the computer
 * players and the network are set up. Each later frame calls `program` again and then the front
 * end's own steps. The key clean-up comes before the computer players, so it does not wipe the
 * action keys they have just pressed.
 */
#include "blastra_frame.h"

#include <cstring>

#include "accessors.h"
#include "audio_output.h"
#include "blastra_sound.h"
#include "christmas_menu.h"
#include "computer_players.h"
#include "core_log.h"
#include "engine_memory.h"
#include "hello_request.h"
#include "key_groups.h"
#include "net/net_socket.h"
#include "pad_input.h"
#include "program.h"
#include "runtime.h"
#include "skynet_teams.h"
#include "sound_effects.h"

namespace blastra {
namespace {

using namespace layout;

constexpr uint32_t kKeyCodesPerPlayer = 8;
// Effects whose engine events come in bursts wait longer before they
// start again.
constexpr uint32_t kLongRetriggerGap = 30;
constexpr EffectId kLongGapEffects[] = {kEffectSlidingBombStops, kEffectJump, kEffectBombPushed,
                                        kEffectStartRefused};

bool christmas_done = false;

void write_text(Area area, const char* text, bool terminated) {
  const size_t length = std::strlen(text) + (terminated ? 1 : 0);
  // Text beyond the area's size is dropped. With `terminated` set, the length is one more than
  // strlen, so the string's own closing zero is copied as well.
  for (size_t i = 0; i < length && i < area.size; ++i) set(area, i, static_cast<uint8_t>(text[i]));
}

void write_start_up_values() {
  set(byteSwapFlag, get(littleEndianFlag) ^ 1);
  set(demoIndex, 4);
  write_text(dataFileName, "blastra.dat", true);
  set(keyboardOn, 0);
  write_text(versionText, "5.5", false);
  set(picturesLoaded, 1);
  // Each player gets seven consecutive codes and a closing -1: player 0 has 32 to 38, player 1 has
  // 40 to 46.
  for (uint32_t player = 0; player < kSlotCount; ++player) {
    for (uint32_t key = 0; key < kKeyCodesPerPlayer - 1; ++key)
      set(keyCodeTable, player * kKeyCodesPerPlayer + key, static_cast<int32_t>(32 + 8 * player + key));
    set(keyCodeTable, player * kKeyCodesPerPlayer + kKeyCodesPerPlayer - 1, -1);
  }
}

void clean_up_keys() {
  for (uint32_t group = 0; group < kSlotCount; ++group)
    poke<uint8_t>(key_group::key_offset(aiKeys.offset, group, key_group::action), 0);
  set(startFlag, 0);
  poke<uint8_t>(startFlag.offset + 1, 0);
  set(anyKeyFlag, get(titleCountdown) != 0 && pad_latch() ? 1 : 0);
}

void christmas_step() {
  if (christmas_done) return;
  // Set before the date is asked, so the period is checked once per blastra_init whatever the
  // answer.
  christmas_done = true;
  if (isXmasPeriod()) christmas_menu_install();
}

}  // namespace

void blastra_init() {
  engine_memory_reset();
  asm2C_init();
  accessors_reset();
  write_start_up_values();
  // Not fatal: the start goes on, and mix_music does nothing without its buffers.
  if (!audio_mix_buffers_init()) log_cb()(RETRO_LOG_ERROR, "Out of memory for the music's mix buffers.\n");
  blastra_load();
  // Must follow blastra_load, which sets the gaps back to their default and would undo these
  // longer ones.
  for (EffectId effect : kLongGapEffects) set_retrigger_gap(effect, kLongRetriggerGap);
  program();
  set(resumePoint, 1);
  computer_players_create();
  skynet_teams_reset();
  christmas_done = false;
  network_init();
}

void blastra_deinit() {
  blastra_sound_free();
  audio_mix_buffers_free();
}

void blastra_loop() {
  program();
  clean_up_keys();
  skynet_team_fallback();
  blastra_tick_ai();
  hello_request_step();
  christmas_step();
}

}  // namespace blastra
