// "Jingle Bells" (James Lord Pierpont, 1857; public domain), arranged for
// the menu in the Christmas period: G major, 132 beats a minute, sleigh
// bells on the off-beats, an oom-pah bass, the verse on a flute and the
// chorus on a glockenspiel; the last chorus steps up to A major.
#include "instruments.h"
#include "score_builder.h"
#include "songs.h"

namespace sounds {
namespace {

enum Channel { kBass, kDrums, kLead, kHarmony };

// The tune as written in C; it is played a fifth or a sixth higher.
const char* const kVerse =
    "g4:4 e5:4 d5:4 c5:4 | g4:12 g4:2 g4:2 | g4:4 e5:4 d5:4 c5:4 | a4:16~ | "
    "a4:4 f5:4 e5:4 d5:4 | b4:16~ | g5:4 g5:4 f5:4 d5:4 | e5:16~ | "
    "g4:4 e5:4 d5:4 c5:4 | g4:16~ | g4:4 e5:4 d5:4 c5:4 | a4:12 a4:4 | "
    "a4:4 f5:4 e5:4 d5:4 | g5:4 g5:4 g5:4 g5:4 | a5:4 g5:4 f5:4 d5:4 | c5:8 r:8";

const char* const kChorus =
    "e5:4 e5:4 e5:8 | e5:4 e5:4 e5:8 | e5:4 g5:4 c5:6 d5:2 | e5:16 | "
    "f5:4 f5:4 f5:6 f5:2 | f5:4 e5:4 e5:4 e5:2 e5:2 | e5:4 d5:4 d5:4 e5:4 | d5:8 g5:8 | "
    "e5:4 e5:4 e5:8 | e5:4 e5:4 e5:8 | e5:4 g5:4 c5:6 d5:2 | e5:16 | "
    "f5:4 f5:4 f5:6 f5:2 | f5:4 e5:4 e5:4 e5:2 e5:2 | g5:4 g5:4 f5:4 d5:4 | c5:16";

const char* const kVerseChords = "G G G C | Am D D7 G | G G G C | Am D D7 G";
const char* const kChorusChords = "G G G G | C G A7 D | G G G G | C G D7 G";
const char* const kLastChorusChords = "A A A A | D A B7 E | A A A A | D A E7 A";

const char* const kGallop = "K.JjS.JjK.JjS.Jj";

}  // namespace

Score jingle_bells() {
  ScoreBuilder song("Jingle Bells", ModuleFormat::kMod, 4, 132);
  const ModuleFormat format = song.format();
  const int bass = song.add_instrument(looped_tone("round bass", format, 48, triangle_spectrum()));
  const int flute = song.add_instrument(looped_tone("flute", format, 76, soft_spectrum()));
  const int glock = song.add_instrument(struck("glockenspiel", format, 76, 3.5, 1.2, 1.4));
  const int stab = song.add_instrument(looped_tone("reed stab", format, 60, pulse_spectrum(0.3)));
  const int chime = song.add_instrument(struck("chime", format, 72, 2.0, 1.0, 0.8));
  const DrumKit kit = song.drum_kit("KSJX", 56);

  const ChordChart verse = parse_chords(kVerseChords);
  const ChordChart chorus = parse_chords(kChorusChords);
  const ChordChart last_chorus = parse_chords(kLastChorusChords);

  int bar = 0;
  // Intro: the chorus's last line on the chimes over the bells.
  const char* const kIntro = "f5:4 f5:4 f5:6 f5:2 | f5:4 e5:4 e5:4 e5:2 e5:2 | g5:4 g5:4 f5:4 d5:4 | c5:8 r:8";
  const ChordChart intro = parse_chords("C G D7 G");
  song.melody(kLead, bar, glock, kIntro, 44, 7);
  song.tones(kBass, bar, 4, bass, intro, "0...2...0...2...", 43, 52);
  song.drums(kDrums, bar, 3, kit, "..J...J...J...J.");
  song.drums(kDrums, bar + 3, 1, kit, "K.J.S.J.K.S.S.SS");
  bar += 4;

  song.melody(kLead, bar, flute, kVerse, 48, 7);
  song.tones(kBass, bar, 16, bass, verse, "0...2...0...2...", 43, 52);
  song.chord_stabs(kHarmony, bar, 16, stab, verse, "....x-......x-..", 55, 30);
  song.drums(kDrums, bar, 15, kit, kGallop);
  song.drums(kDrums, bar + 15, 1, kit, "K.JjS.JjK.S.S.SS");
  bar += 16;

  song.melody(kLead, bar, glock, kChorus, 50, 7);
  song.tones(kBass, bar, 16, bass, chorus, "0...2...0...2...", 43, 52);
  song.tones(kHarmony, bar, 16, chime, chorus, "4.2.3.2.4.2.5.2.", 55, 26);
  song.drums(kDrums, bar, 1, kit, "X.JjS.JjK.JjS.Jj");
  song.drums(kDrums, bar + 1, 14, kit, kGallop);
  song.drums(kDrums, bar + 15, 1, kit, "K.JjS.JjS.S.SSSS");
  bar += 16;

  song.melody(kLead, bar, glock, kChorus, 50, 9);
  song.tones(kBass, bar, 16, bass, last_chorus, "0.2.0.2.0.2.0.2.", 45, 52);
  song.chord_stabs(kHarmony, bar, 16, stab, last_chorus, "..x-..x-..x-..x-", 57, 30);
  song.drums(kDrums, bar, 1, kit, "X.JjS.JjK.JjS.Jj");
  song.drums(kDrums, bar + 1, 15, kit, kGallop);
  bar += 16;

  // A last ring of the tonic.
  song.melody(kLead, bar, glock, "a5:4 c#6:4 e6:8 | a6:16", 50);
  song.tones(kBass, bar, 2, bass, parse_chords("A A"), "0.......0.......", 45, 52);
  song.drums(kDrums, bar, 1, kit, "K.JjS.JjK.S.S.SS");
  song.drums(kDrums, bar + 1, 1, kit, "X...J...J...J...");
  bar += 2;
  return song.finish(bar);
}

}  // namespace sounds
