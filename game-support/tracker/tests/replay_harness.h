// Runs a replay tick by tick and records what the effect tests check.
#pragma once

#include <vector>

#include "replay_state.h"
#include "test_modules.h"

// All fields are int so that one pointer-to-member type can select any of them. The order matters
// too, since state_of fills the struct by position.
struct TickState {
    int sequence_pos;
    int row;
    int volume;
    int period;
    int panning;
    int arpeggio;
    int global_volume;
    int speed;
    int tempo;
    int amplitude;
    int sample_index;
};

inline TickState state_of(const replay* rep, int channel_number) {
    const channel& ch = rep->channels[channel_number];
    return {rep->sequence_pos, rep->row,          ch.volume,  ch.period,    ch.panning,      ch.arpeggio_offset,
            rep->global_volume, rep->speed, rep->tempo, ch.amplitude, ch.sample_index};
}

// States after the first row's first tick and after each of the next
// ticks - 1 ticks.
inline std::vector<TickState> run_ticks(const std::vector<uint8_t>& bytes, int ticks, int channel_number = 0) {
    // Stays in scope for the whole run because the replay uses the module it owns.
    LoadResult loaded = load_bytes(bytes);
    std::vector<TickState> states;
    if (!loaded.mod) {
        // Reports the failure and returns no states, so a comparison against expected values fails
        // as well.
        ADD_FAILURE() << "module did not load: " << loaded.message;
        return states;
    }
    ReplayPtr rep(new_replay(loaded.mod.get(), 48000, 1));
    // new_replay has already played the first tick, so its state is recorded before replay_tick is
    // called.
    states.push_back(state_of(rep.get(), channel_number));
    for (int i = 1; i < ticks; ++i) {
        replay_tick(rep.get());
        states.push_back(state_of(rep.get(), channel_number));
    }
    return states;
}

// Turns the states into one field's values over time, ready to compare with a list.
template <typename Field>
std::vector<int> field_of(const std::vector<TickState>& states, Field field) {
    std::vector<int> out;
    for (const TickState& s : states) {
        out.push_back(s.*field);
    }
    return out;
}
