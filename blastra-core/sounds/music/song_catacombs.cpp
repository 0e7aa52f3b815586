// "Catacombs": E minor, 92 beats a minute, dark and slow. A hollow lead
// that lingers on the sixth and the raised seventh, a music box turning
// over the chords, a heavy half-time beat.
#include "instruments.h"
#include "score_builder.h"
#include "songs.h"

namespace sounds {
namespace {

// Builds a 30-bar song for four channels: a 4-bar intro that adds parts one by one, the vault
// theme, the depth theme, the vault theme again and a 2-bar close. There is no shared section
// helper; each section writes its own lead, bass, music box and drums at the cursor, then moves it
// on. The volumes and the density of the music box vary from section to section.
enum Channel { kBass, kDrums, kLead, kMusicBox };

const char* const kVaultChords = "Em Em C B | Em Em Am B7";
const char* const kDepthChords = "C D Bm Em | Am C B B";

const char* const kVault =
    "e5:6 f#5:2 g5:4 b5:4 | a5:4 g5:4 f#5:8~ | e5:6 d5:2 e5:4 g5:4 | f#5:12~ d#5:4 | "
    "e5:6 f#5:2 g5:4 b5:4 | c6:4 b5:4 a5:4 g5:4 | a5:6 g5:2 f#5:4 e5:4 | d#5:8 f#5:4 b4:4";

const char* const kDepth =
    "g5:4 c6:4 e6:8~ | f#6:4 e6:4 d6:8 | d6:4 b5:4 f#5:8 | g5:6 f#5:2 e5:8 | "
    "c6:6 b5:2 a5:4 e5:4 | g5:6 f#5:2 e5:4 c5:4 | d#5:4 f#5:4 a5:4 b5:4 | b5:16~";

// One full snare a bar, on row 8, gives the half-time feel; the small k on row 3 is a soft kick.
const char* const kHalfTime = "K..k..h.S..h..h.";

}  // namespace

Score catacombs() {
  ScoreBuilder song("Catacombs", ModuleFormat::kMod, 4, 92);
  const ModuleFormat format = song.format();
  const int bass = song.add_instrument(looped_tone("dark bass", format, 44, saw_spectrum()));
  const int lead = song.add_instrument(looped_tone("hollow lead", format, 72, square_spectrum()));
  const int box = song.add_instrument(struck("music box", format, 76, 4.0, 0.8, 1.2));
  const DrumKit kit = song.drum_kit("KSHOTLX", 60);

  const ChordChart vault = parse_chords(kVaultChords);
  const ChordChart depth = parse_chords(kDepthChords);

  int bar = 0;
  // What step 3 means depends on the chord. Over Em, with its root at 64, it is the octave, 76;
  // over a seventh chord such as B7, rooted at 71, it is the seventh, 81, and the octave moves to
  // step 4.
  song.tones(kMusicBox, bar, 4, box, vault, "0.2.4.2.3.2.4.2.", 64, 36);
  song.tones(kBass, bar + 2, 2, bass, parse_chords("Am B7"), "0...............", 40, 48);
  song.drums(kDrums, bar + 3, 1, kit, "K.......S...TTLL");
  bar += 4;

  song.melody(kLead, bar, lead, kVault, 44);
  // The floor binds the root but not the v step: over Em the root is 40 and v drops to the B at
  // 35.
  song.tones(kBass, bar, 8, bass, vault, "0.......0...v...", 40, 48);
  song.tones(kMusicBox, bar, 8, box, vault, "0.2.4.2.3.2.4.2.", 64, 28);
  song.drums(kDrums, bar, 1, kit, "X..k..h.S..h..h.");
  song.drums(kDrums, bar + 1, 7, kit, kHalfTime);
  bar += 8;

  song.melody(kLead, bar, lead, kDepth, 46);
  song.tones(kBass, bar, 8, bass, depth, "0.....0.....2...", 40, 48);
  song.tones(kMusicBox, bar, 8, box, depth, "4.2.0.2.5.2.0.2.", 64, 28);
  song.drums(kDrums, bar, 7, kit, "K..k..h.S..h..O.");
  song.drums(kDrums, bar + 7, 1, kit, "K..k..S.S.TTLLLL");
  bar += 8;

  song.melody(kLead, bar, lead, kVault, 44);
  song.tones(kBass, bar, 8, bass, vault, "0.......0...v...", 40, 48);
  // Eight steps fill half a bar, so the figure plays twice a bar with a note on each row, twice as
  // dense as in the first vault section and slightly softer.
  song.tones(kMusicBox, bar, 8, box, vault, "02420242", 64, 26);
  song.drums(kDrums, bar, 1, kit, "X..k..h.S..h..h.");
  song.drums(kDrums, bar + 1, 7, kit, kHalfTime);
  bar += 8;

  song.melody(kLead, bar, lead, "e5:16~ | e5:16~", 40);
  song.tones(kBass, bar, 2, bass, parse_chords("Em Em"), "0...............", 40, 48);
  song.tones(kMusicBox, bar, 2, box, parse_chords("Em Em"), "4.2.0.2.4.2.0...", 64, 24);
  song.drums(kDrums, bar, 1, kit, "K.......S.......");
  song.drums(kDrums, bar + 1, 1, kit, "X...............");
  bar += 2;
  return song.finish(bar);
}

}  // namespace sounds
