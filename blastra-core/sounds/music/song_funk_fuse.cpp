// "Funk Fuse": a B-flat blues, 104 beats a minute, laid back. A reed lead
// with blue notes over a syncopated bass and clipped chord stabs; a head,
// a chorus of solo, the head again.
#include "instruments.h"
#include "score_builder.h"
#include "songs.h"

namespace sounds {
namespace {

// Builds a 42-bar song on a 12-bar blues: a 4-bar intro, three choruses and a 2-bar close. A local
// helper lays one chorus on all four channels, taking the tune and the stab rhythm as arguments,
// so the head and the solo share bass, chords and drums. Any tune given to it must fill 12 bars,
// because the cursor moves by 12 after each call.
enum Channel { kBass, kDrums, kLead, kStabs };

const char* const kBlues = "Bb7 Eb7 Bb7 Bb7 | Eb7 Eb7 Bb7 Bb7 | F7 Eb7 Bb7 F7";

const char* const kHead =
    "bb4:2 db5:2 d5:2 f5:4 r:2 ab5:2 f5:2 | g5:2 f5:2 eb5:2 db5:2 bb4:4 r:4 | "
    "bb4:2 db5:2 d5:2 f5:4 r:2 ab5:2 bb5:2 | ab5:4 f5:4 r:4 d5:2 f5:2 | "
    "g5:2 bb5:2 db6:4 bb5:2 g5:2 eb5:4 | db5:2 eb5:2 e5:2 f5:6 r:4 | "
    "bb4:2 db5:2 d5:2 f5:4 r:2 ab5:2 f5:2 | d5:4 bb4:4 r:8 | "
    "c5:2 eb5:2 f5:2 a5:4 c6:2 a5:2 f5:2 | g5:2 eb5:2 db5:2 bb4:4 g4:2 bb4:4 | "
    "f5:4 d5:2 bb4:2 r:4 ab4:2 a4:2 | a4:4 c5:2 eb5:2 f5:8~";

const char* const kSolo =
    "f5:3 f5:1 ab5:2 f5:2 bb5:4 ab5:2 f5:2 | g5:6~ eb5:2 db5:4 bb4:4 | "
    "d5:2 f5:2 ab5:2 bb5:2 d6:4 bb5:4 | ab5:2 f5:2 d5:2 bb4:2 r:8 | "
    "bb5:3 bb5:1 g5:2 eb5:2 db6:4 bb5:4 | g5:4 e5:4 eb5:8~ | "
    "f5:2 d5:2 f5:2 ab5:2 bb5:8~ | ab5:2 f5:2 d5:2 f5:2 r:8 | "
    "c6:6~ a5:2 f5:4 eb5:4 | db6:4 bb5:4 g5:4 eb5:4 | d5:2 f5:2 bb5:4 ab4:4 a4:4 | c5:4 eb5:4 f5:4 a5:4";

const char* const kGroove = "K.h.S.hkh.K.S.hh";
// The chart is made of seventh chords, so step 3 is the seventh, not the octave. Over Bb7 with the
// root at 46 the line goes 46, 46, 53, 56, 46, then v dips to 44 and 46 returns on row 14.
const char* const kBassLine = "0.-0--2.3-0.-v0-";

}  // namespace

Score funk_fuse() {
  ScoreBuilder song("Funk Fuse", ModuleFormat::kMod, 4, 104);
  const ModuleFormat format = song.format();
  const int bass = song.add_instrument(looped_tone("funk bass", format, 44, pulse_spectrum(0.3)));
  const int reed = song.add_instrument(blown("reed lead", format, 72, 0.7));
  const int clav = song.add_instrument(looped_tone("clav stab", format, 60, pulse_spectrum(0.15)));
  const DrumKit kit = song.drum_kit("KSHOCX", 58);
  const ChordChart blues = parse_chords(kBlues);

  auto chorus = [&](int bar, const char* melody, const char* stabs, bool crash) {
    song.melody(kLead, bar, reed, melody, 46);
    song.tones(kBass, bar, 12, bass, blues, kBassLine, 46, 52);
    song.chord_stabs(kStabs, bar, 12, clav, blues, stabs, 58, 30);
    song.drums(kDrums, bar, 1, kit, crash ? "X.h.S.hkh.K.S.hh" : kGroove);
    // One opening bar, ten groove bars and one fill make up the 12; changing one count means
    // changing another, or the drums leave a gap or overlap.
    song.drums(kDrums, bar + 1, 10, kit, kGroove);
    song.drums(kDrums, bar + 11, 1, kit, "K.h.S.hkS.S.CCSS");
  };

  int bar = 0;
  // Intro: the bass and the drums find the groove on the last four bars.
  const ChordChart turnaround = parse_chords("F7 Eb7 Bb7 F7");
  song.tones(kBass, bar, 4, bass, turnaround, kBassLine, 46, 52);
  song.drums(kDrums, bar, 2, kit, "K...h...K.h.h...");
  song.drums(kDrums, bar + 2, 1, kit, kGroove);
  song.drums(kDrums, bar + 3, 1, kit, "K.h.S.hkS.S.CCSS");
  bar += 4;
  // These stabs fall on rows 2, 5, 10 and 13, off the beats at 0, 4, 8 and 12, and last one row
  // each. The solo's rhythm below also lands on the beats at 0 and 4.
  chorus(bar, kHead, "..x-.x-...x-.x-.", true);
  bar += 12;
  chorus(bar, kSolo, "x-..x-.x-..x-.x-", true);
  bar += 12;
  chorus(bar, kHead, "..x-.x-...x-.x-.", true);
  bar += 12;
  song.melody(kLead, bar, reed, "bb4:2 db5:2 d5:2 f5:4 ab5:2 bb5:4~ | bb5:16~", 46);
  song.tones(kBass, bar, 2, bass, parse_chords("Bb7 Bb7"), "0.-0--2.3-0.....", 46, 52);
  // The stab on row 12 has no release after it, so it rings on instead of being clipped like the
  // ones before.
  song.chord_stabs(kStabs, bar, 2, clav, parse_chords("Bb7 Bb7"), "..x-.x-...x-x...", 58, 30);
  song.drums(kDrums, bar, 1, kit, kGroove);
  song.drums(kDrums, bar + 1, 1, kit, "X...............");
  bar += 2;
  return song.finish(bar);
}

}  // namespace sounds
