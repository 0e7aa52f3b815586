// "Seaside": C major, 112 beats a minute, sunny. A steel-pan tune in the
// three-three-two of a calypso, a marimba rolling the chords, woodblock
// and shaker for drums.
#include "instruments.h"
#include "score_builder.h"
#include "songs.h"

namespace sounds {
namespace {

// Four channels are all this song may have, as to_tune() rejects a MOD score with any other
// number.
enum Channel { kBass, kDrums, kLead, kMarimba };

const char* const kTuneChords = "C Am F G | C Am Dm G";
const char* const kAnswerChords = "F G Em Am | Dm G C C";

// The lengths 3 + 3 + 2 fill half a bar and give the tune its lilt; rests (r) are counted too, so
// that each bar still makes 16.
const char* const kTune =
    "e5:3 g5:3 c6:2 r:2 a5:2 g5:4 | e5:3 g5:3 a5:2 r:2 c6:2 a5:4 | f5:3 a5:3 c6:2 r:2 d6:2 c6:4 | "
    "b5:3 a5:3 g5:6 r:4 | e5:3 g5:3 c6:2 r:2 e6:2 d6:4 | c6:3 a5:3 e5:2 r:2 g5:2 a5:4 | "
    "f5:3 a5:3 d6:2 c6:2 b5:2 a5:4 | g5:12 r:4";

const char* const kAnswer =
    "a5:4 c6:4 f6:6 e6:2 | d6:4 b5:4 g5:8 | e6:4 b5:4 g5:4 e5:4 | a5:6 g5:2 e5:8 | "
    "f5:4 a5:4 d6:6 c6:2 | b5:4 d6:4 g6:6 f6:2 | e6:4 c6:4 g5:4 e5:4 | c6:12 r:4";

const char* const kCalypso = "K.a.W.a.K.aAW.a.";
// The notes fall on steps 0, 3, 6, 8, 11 and 14, the same three-three-two played twice a bar.
const char* const kBassLine = "0..2..0.0..2..v.";

}  // namespace

Score seaside() {
  ScoreBuilder song("Seaside", ModuleFormat::kMod, 4, 112);
  const ModuleFormat format = song.format();
  // No envelope or panning is set on these sounds, since instrument_of() passes those on for an XM
  // only.
  const int bass = song.add_instrument(looped_tone("warm bass", format, 48, triangle_spectrum()));
  const int pan = song.add_instrument(struck("steel pan", format, 76, 2.0, 1.6, 1.0));
  const int marimba = song.add_instrument(struck("marimba", format, 72, 4.0, 0.6, 0.5));
  const DrumKit kit = song.drum_kit("KWAX", 56);

  const ChordChart tune = parse_chords(kTuneChords);
  const ChordChart answer = parse_chords(kAnswerChords);

  auto section = [&](int bar, const ChordChart& chart, const char* melody, const char* roll) {
    song.melody(kLead, bar, pan, melody, 50);
    song.tones(kBass, bar, 8, bass, chart, kBassLine, 48, 54);
    song.tones(kMarimba, bar, 8, marimba, chart, roll, 60, 32);
    song.drums(kDrums, bar, 1, kit, "X.a.W.a.K.aAW.a.");
    song.drums(kDrums, bar + 1, 6, kit, kCalypso);
    song.drums(kDrums, bar + 7, 1, kit, "K.a.W.a.W.WWW.WW");
  };

  int bar = 0;
  song.tones(kMarimba, bar, 4, marimba, tune, "0.2.4.2.3.2.4.2.", 60, 32);
  // The drums and the bass are silent on the first row, which leaves their effect columns to
  // set_mod_timing(): the speed goes to kBass, the tempo to kDrums.
  song.drums(kDrums, bar, 2, kit, "..a...a...a...aa");
  song.drums(kDrums, bar + 2, 2, kit, kCalypso);
  song.tones(kBass, bar + 2, 2, bass, parse_chords("Dm G"), kBassLine, 48, 54);
  bar += 4;
  section(bar, tune, kTune, "0.2.4.2.3.2.4.2.");
  bar += 8;
  section(bar, answer, kAnswer, "4.2.0.2.5.4.2.0.");
  bar += 8;
  section(bar, tune, kTune, "024.024.024.0242");
  bar += 8;
  section(bar, answer, kAnswer, "4.2.0.2.5.4.2.0.");
  bar += 8;
  // The c7 is the lead's highest note, so it is the first to hit place_note()'s upper key limit if
  // the song is moved up.
  song.melody(kLead, bar, pan, "e6:3 g6:3 c7:10 | r:16", 50);
  song.tones(kBass, bar, 2, bass, parse_chords("C C"), "0..2..0.0.......", 48, 54);
  song.tones(kMarimba, bar, 2, marimba, parse_chords("C C"), "0.2.4.2.5.......", 60, 32);
  song.drums(kDrums, bar, 1, kit, kCalypso);
  song.drums(kDrums, bar + 1, 1, kit, "X...............");
  bar += 2;
  // 4 + 4 * 8 + 2 = 38 bars make 608 rows, which is not a multiple of 64, so to_tune() ends the
  // last pattern with a break.
  return song.finish(bar);
}

}  // namespace sounds
