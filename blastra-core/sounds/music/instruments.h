// The synthesised instruments of the songs. Each is made for one module
// format around a `centre` note: in a MOD the instrument can play from an
// octave below its centre to nearly two octaves above it (the Amiga's period
// range), so the centre is chosen from the notes a part plays.
#pragma once

#include <vector>

#include "score.h"
#include "signal.h"

namespace sounds {

// A sample's 16-bit frames: `signal` scaled to nearly full scale and padded
// to an even count (MOD sample lengths count words).
std::vector<int16_t> sample_frames(Signal signal);

// Harmonic amplitudes (first entry: the fundamental) of a looped tone.
using Spectrum = std::vector<double>;

Spectrum square_spectrum();
Spectrum pulse_spectrum(double width);  // width 0..0.5 of the cycle
Spectrum saw_spectrum();
Spectrum triangle_spectrum();
Spectrum organ_spectrum();  // drawbars 8', 4', 2 2/3', 2'
Spectrum soft_spectrum();   // a sine with a little second and third

// A tone of `spectrum` repeated in a loop: leads, basses, organs.
InstrumentSound looped_tone(const char* name, ModuleFormat format, int centre, const Spectrum& spectrum);

// Two copies of `spectrum` a few cents apart in one long loop, so the tone
// beats slowly: pads and string sections.
InstrumentSound chorus_tone(const char* name, ModuleFormat format, int centre, const Spectrum& spectrum);

// A plucked string (Karplus-Strong) that rings out over `ring` seconds.
InstrumentSound plucked(const char* name, ModuleFormat format, int centre, double brightness, double ring);

// A bell or mallet (two-operator FM): `ratio` of modulator to carrier,
// `index` the start brightness, ringing out over `ring` seconds.
InstrumentSound struck(const char* name, ModuleFormat format, int centre, double ratio, double index, double ring);

// A brass or reed voice: a saw whose brightness opens with the attack and
// settles, then a looped sustain.
InstrumentSound blown(const char* name, ModuleFormat format, int centre, double brightness);

// XM volume envelopes (ticks at 50 a second at tempo 125).
tune::Envelope sustained_envelope(int attack_ticks, int decay_ticks, int sustain_level);
tune::Envelope decaying_envelope(int attack_ticks, int decay_ticks);

}  // namespace sounds
