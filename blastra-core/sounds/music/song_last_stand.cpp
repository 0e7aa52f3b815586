// "Last Stand": B minor, 176 beats a minute, frantic. Running arpeggios
// on a saw lead over a galloping bass and fast drums; a soaring refrain and
// a half-time bridge to catch breath.
#include "instruments.h"
#include "score_builder.h"
#include "songs.h"

namespace sounds {
namespace {

// Builds a 54-bar song for four channels: a 4-bar intro, run, refrain, run, an 8-bar bridge, run,
// refrain and a 2-bar close. A local helper writes the 8-bar run and refrain sections from a
// chart, a tune, a stab rhythm and a beat. The bridge is written out by hand because it replaces
// the galloping bass, the stabs and the fast beat that the helper would put on the same channels.
enum Channel { kBass, kDrums, kLead, kChords };

const char* const kRunChords = "Bm G A F# | Bm G Em F#";
const char* const kRefrainChords = "G A Bm Bm | G A F# F#";
const char* const kBridgeChords = "Em F# Bm Bm | Em F# G F#";

const char* const kRun =
    "b4:2 d5:2 f#5:2 b5:2 a5:2 f#5:2 d5:2 f#5:2 | g5:2 b5:2 d6:2 b5:2 a5:2 g5:2 f#5:2 e5:2 | "
    "e5:2 a5:2 c#6:2 a5:2 e6:4 c#6:4 | a#5:4 c#6:4 f#5:8 | "
    "b4:2 d5:2 f#5:2 b5:2 d6:2 b5:2 f#5:2 d5:2 | e5:2 g5:2 b5:2 e6:2 d6:4 b5:4 | "
    "g5:4 f#5:2 e5:2 d5:4 c#5:4 | c#5:4 e5:4 a#4:8";

const char* const kRefrain =
    "d6:8 b5:8 | c#6:8 e6:8 | f#6:12 e6:2 d6:2 | c#6:4 d6:4 b5:8 | "
    "d6:8 g6:8 | f#6:4 e6:4 c#6:8 | a#5:4 c#6:4 f#6:8~ | e6:4 c#6:4 a#5:8";

// The four bars of rest belong to the tune: they delay the lead to the chart's second half, Em F#
// G F#, while the text still fills eight bars.
const char* const kBridge =
    "r:16 | r:16 | r:16 | r:16 | "
    "e5:4 g5:4 b5:4 e6:4 | f#6:8 e6:4 c#6:4 | d6:4 b5:4 g5:4 b5:4 | a#5:16~";

// A four-row cell with the snare on its last row, at rows 3, 7, 11 and 15; the extra kick on row
// 13 pushes into the next bar.
const char* const kFast = "K.hSK.hSK.hSKKhS";
// Each beat is one long note and two short ones on the root: rows 0, 2 and 3, then 4, 6 and 7, and
// so on. The dot holds the first note, so it is not a rest.
const char* const kGallop = "0.000.000.000.00";

}  // namespace

Score last_stand() {
  // At the default speed of 6 a beat is four rows, so a row lasts 15/176 of a second, about 85 ms,
  // and a bar about 1.4 seconds.
  ScoreBuilder song("Last Stand", ModuleFormat::kMod, 4, 176);
  const ModuleFormat format = song.format();
  const int bass = song.add_instrument(looped_tone("gallop bass", format, 44, saw_spectrum()));
  const int lead = song.add_instrument(looped_tone("saw lead", format, 72, saw_spectrum()));
  const int power = song.add_instrument(looped_tone("power chord", format, 57, pulse_spectrum(0.35)));
  const int arp = song.add_instrument(plucked("fast pluck", format, 70, 0.8, 0.4));
  const DrumKit kit = song.drum_kit("KSHTLX", 60);

  const ChordChart run = parse_chords(kRunChords);
  const ChordChart refrain = parse_chords(kRefrainChords);
  const ChordChart bridge = parse_chords(kBridgeChords);

  auto section = [&](int bar, const ChordChart& chart, const char* melody, const char* chords, const char* beat) {
    song.melody(kLead, bar, lead, melody, 44);
    song.tones(kBass, bar, 8, bass, chart, kGallop, 35, 50);
    song.chord_stabs(kChords, bar, 8, power, chart, chords, 47, 28);
    song.drums(kDrums, bar, 1, kit, "X.hSK.hSK.hSKKhS");
    song.drums(kDrums, bar + 1, 6, kit, beat);
    song.drums(kDrums, bar + 7, 1, kit, "K.S.S.SSSSTTTLLL");
  };

  int bar = 0;
  song.tones(kChords, bar, 4, arp, run, "0245420245420245", 59, 30);
  song.tones(kBass, bar + 2, 2, bass, parse_chords("Em F#"), kGallop, 35, 46);
  song.drums(kDrums, bar + 2, 2, kit, "K...K...K...K...K.K.K.K.SSSSSSSS");
  bar += 4;
  section(bar, run, kRun, "x.......x.......", kFast);
  bar += 8;
  section(bar, refrain, kRefrain, "x...x...x...x.x.", kFast);
  bar += 8;
  section(bar, run, kRun, "x-x-..x-x-..x-x-", kFast);
  bar += 8;
  // Bridge: half time, the pluck alone at first, then the lead.
  song.melody(kLead, bar, lead, kBridge, 44);
  song.tones(kBass, bar, 8, bass, bridge, "0.......0...0...", 35, 50);
  // The pluck takes over the channel of the power chords here, so the two parts must not be
  // written to the same bars.
  song.tones(kChords, bar, 8, arp, bridge, "0245420245420245", 59, 30);
  song.drums(kDrums, bar, 7, kit, "K.h.h.h.S.h.h.h.");
  song.drums(kDrums, bar + 7, 1, kit, "S.S.S.S.SSSSSSSS");
  bar += 8;
  section(bar, run, kRun, "x.......x.......", kFast);
  bar += 8;
  section(bar, refrain, kRefrain, "x...x...x...x.x.", kFast);
  bar += 8;
  song.melody(kLead, bar, lead, "b5:2 d6:2 f#6:12~ | f#6:16~", 46);
  song.tones(kBass, bar, 2, bass, parse_chords("Bm Bm"), "0.000.000.......", 35, 50);
  // The pattern repeats in both bars, so the chord is struck afresh under the final long note.
  song.chord_stabs(kChords, bar, 2, power, parse_chords("Bm Bm"), "x...............", 47, 28);
  song.drums(kDrums, bar, 1, kit, "K.hSK.hSK.S.SSSS");
  song.drums(kDrums, bar + 1, 1, kit, "X...............");
  bar += 2;
  return song.finish(bar);
}

}  // namespace sounds
