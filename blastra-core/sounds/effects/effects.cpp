#include "effects.h"

#include "effect_list.h"
#include "effect_recipes.h"

namespace sounds {
namespace {

struct EffectRecipe {
  StereoSignal (*make)(size_t frames);
  float peak;  // of full scale: the loud ones (explosion, fanfare) highest
};

constexpr EffectRecipe kRecipes[blastra::kEffectCount] = {
    {sliding_bomb_stops, 0.80f}, {bonus_taken, 0.70f},   {explosion, 0.97f},      {bounce, 0.75f},
    {bonus_burns, 0.80f},        {cursor, 0.55f},        {clock_tick, 0.60f},     {player_dies, 0.65f},
    {monster_dies, 0.75f},       {tri_bomb_line, 0.80f}, {jump, 0.65f},           {bomb_dropped, 0.75f},
    {jump_bonus_lost, 0.42f},    {bomb_pushed, 0.70f},   {start_refused, 0.45f},  {start_accepted, 0.65f},
    {draw_game, 0.62f},          {round_won, 0.85f},     {apocalypse_soon, 0.42f}, {game_paused, 0.60f},
    {disease, 0.70f},
};

// So that a sound still ringing at the end of its block never stops with a
// click.
constexpr size_t kTailFadeFrames = 480;

}  // namespace

std::vector<int16_t> make_effect(uint32_t id) {
  const size_t frames = blastra::kEffectLengths[id];
  StereoSignal sound = kRecipes[id].make(frames);
  sound.left.resize(frames, 0.0f);
  sound.right.resize(frames, 0.0f);
  fade_out_tail(sound.left, kTailFadeFrames);
  fade_out_tail(sound.right, kTailFadeFrames);
  return to_pcm(sound, frames, kRecipes[id].peak);
}

}  // namespace sounds
