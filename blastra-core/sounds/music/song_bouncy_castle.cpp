// "Bouncy Castle": E major, 124 beats a minute, playful. Short hopping
// notes over a staccato octave bass and a rippling arpeggio; the middle
// part stretches out in longer notes before the hop comes back.
#include "instruments.h"
#include "score_builder.h"
#include "songs.h"

namespace sounds {
namespace {

// Builds a 38-bar song for four channels: a 4-bar intro, the hop section twice, a contrasting
// 8-bar stretch, the hop again and a 2-bar close. A local helper writes the hop's tune, bass and
// drums, and a flag decides whether it also fills the ripple channel. That channel is shared
// between the arpeggio and the chord stabs, so a section gives it to one or the other.
enum Channel { kBass, kDrums, kLead, kRipple };

const char* const kHopChords = "E C#m A B | E C#m F#m B";
const char* const kStretchChords = "A B G#m C#m | F#m B E E";

const char* const kHop =
    "b4:2 r:2 e5:2 r:2 g#5:2 r:2 e5:2 b4:2 | c#5:2 r:2 e5:2 r:2 g#5:4 f#5:2 e5:2 | "
    "a5:2 r:2 a5:2 g#5:2 f#5:4 e5:2 c#5:2 | d#5:4 f#5:4 b5:6 r:2 | "
    "b4:2 r:2 e5:2 r:2 g#5:2 r:2 b5:2 g#5:2 | c#6:4 b5:2 g#5:2 e5:4 c#5:4 | "
    "f#5:2 a5:2 c#6:4 b5:2 a5:2 f#5:4 | d#5:4 f#5:2 a5:2 b5:8";

const char* const kStretch =
    "e5:4 a5:4 c#6:6 b5:2 | b5:4 a5:2 g#5:2 f#5:8~ | d#5:4 g#5:4 b5:6 a5:2 | g#5:6 f#5:2 e5:8 | "
    "a5:4 c#6:4 f#6:4 e6:2 c#6:2 | d#6:4 c#6:2 b5:2 a5:4 f#5:4 | g#5:4 b5:4 e6:8~ | e6:4 d#6:2 c#6:2 b5:8";

const char* const kBeat = "K.h.S.h.K.hKS.h.";
const char* const kFill = "K.h.S.h.S.STTLLL";

}  // namespace

Score bouncy_castle() {
  ScoreBuilder song("Bouncy Castle", ModuleFormat::kMod, 4, 124);
  const ModuleFormat format = song.format();
  const int bass = song.add_instrument(looped_tone("square bass", format, 48, pulse_spectrum(0.4)));
  const int lead = song.add_instrument(looped_tone("hop lead", format, 72, square_spectrum()));
  const int ripple = song.add_instrument(plucked("ripple pluck", format, 72, 0.7, 0.5));
  const int stab = song.add_instrument(looped_tone("organ stab", format, 60, organ_spectrum()));
  const DrumKit kit = song.drum_kit("KSHTLX", 58);

  const ChordChart hop = parse_chords(kHopChords);
  const ChordChart stretch = parse_chords(kStretchChords);

  auto hop_section = [&](int bar, bool ripple_on) {
    song.melody(kLead, bar, lead, kHop, 44);
    // The lets-go marks make the bass staccato: over E the root 40 sounds for rows 0 and 1, is
    // released on row 2, and the octave 52 follows on row 4.
    song.tones(kBass, bar, 8, bass, hop, "0.-.3.-.0.-.3.2.", 40, 48);
    song.drums(kDrums, bar, 1, kit, "X.h.S.h.K.hKS.h.");
    song.drums(kDrums, bar + 1, 6, kit, kBeat);
    song.drums(kDrums, bar + 7, 1, kit, kFill);
    if (ripple_on) song.tones(kRipple, bar, 8, ripple, hop, "0245", 64, 30);
  };

  int bar = 0;
  song.tones(kRipple, bar, 4, ripple, hop, "0245", 64, 30);
  song.drums(kDrums, bar + 2, 2, kit, "K...K...K...K.SS");
  song.tones(kBass, bar + 2, 2, bass, parse_chords("F#m B"), "0.-.3.-.0.-.3.2.", 40, 48);
  bar += 4;
  hop_section(bar, false);
  // The stabs use the ripple's channel, which is why the call above passes false; with true, both
  // parts would write the same rows. The closing xx has no release after it, so the stab on row 15
  // rings until the next bar's row 2.
  song.chord_stabs(kRipple, bar, 8, stab, hop, "..x-..x-..x-..xx", 52, 28);
  bar += 8;
  hop_section(bar, true);
  bar += 8;
  song.melody(kLead, bar, lead, kStretch, 46);
  song.tones(kBass, bar, 8, bass, stretch, "0...0.2.3...2...", 40, 48);
  song.chord_stabs(kRipple, bar, 8, stab, stretch, "x.......x...x...", 52, 28);
  // This pattern is two bars long, so over seven bars it runs three and a half times and the X
  // falls on bars 0, 2, 4 and 6. The eighth bar is left free for the fill.
  song.drums(kDrums, bar, 7, kit, "X...S...K.K.S...K...S...K.K.S.h.");
  song.drums(kDrums, bar + 7, 1, kit, "S.S.S.S.SSSSTTLL");
  bar += 8;
  hop_section(bar, true);
  bar += 8;
  song.melody(kLead, bar, lead, "e6:2 r:2 b5:2 r:2 g#5:2 r:2 e5:4 | e5:16", 46);
  song.tones(kBass, bar, 2, bass, parse_chords("E E"), "0.-.3.-.0.......", 40, 48);
  song.drums(kDrums, bar, 1, kit, "K.h.S.h.K.hKS.S.");
  song.drums(kDrums, bar + 1, 1, kit, "X...............");
  bar += 2;
  return song.finish(bar);
}

}  // namespace sounds
