// "Fuse Runner": D minor, 140 beats a minute, driving. A pumping octave
// bass under a lead that answers itself a step higher each bar, over the
// falling i-VII-VI-V; a bridge in the relative major with long notes.
#include "instruments.h"
#include "score_builder.h"
#include "songs.h"

namespace sounds {
namespace {

enum Channel { kBass, kDrums, kLead, kChords };

const char* const kVerseChords = "Dm C Bb A | Dm C Bb A";
const char* const kBridgeChords = "F C Dm Bb | F C Gm A";

const char* const kVerse =
    "d5:3 d5:1 a4:2 d5:2 f5:4 e5:2 d5:2 | e5:3 e5:1 c5:2 e5:2 g5:4 f5:2 e5:2 | "
    "d5:3 d5:1 bb4:2 d5:2 f5:4 e5:2 d5:2 | c#5:4 e5:4 a5:6 r:2 | "
    "d5:3 d5:1 a4:2 d5:2 f5:4 e5:2 d5:2 | e5:3 e5:1 c5:2 e5:2 g5:4 a5:2 g5:2 | "
    "f5:4 d5:4 bb5:4 a5:2 g5:2 | a5:8~ e5:4 c#5:4";

const char* const kBridge =
    "a5:6 g5:2 f5:4 c5:4 | e5:6 d5:2 c5:4 g4:4 | f5:6 e5:2 d5:4 a4:4 | bb4:4 c5:4 d5:4 f5:4 | "
    "a5:6 g5:2 f5:4 c6:4 | c6:4 bb5:4 g5:4 e5:4 | d5:4 g5:4 bb5:4 a5:2 g5:2 | a5:12~ r:4";

const char* const kBeat = "K.h.S.h.K.KhS.hh";
const char* const kFill = "K.h.S.h.K.KhSSTL";

}  // namespace

Score fuse_runner() {
  ScoreBuilder song("Fuse Runner", ModuleFormat::kMod, 4, 140);
  const ModuleFormat format = song.format();
  const int bass = song.add_instrument(looped_tone("saw bass", format, 48, saw_spectrum()));
  const int lead = song.add_instrument(looped_tone("pulse lead", format, 69, pulse_spectrum(0.25)));
  const int stab = song.add_instrument(looped_tone("square stab", format, 60, square_spectrum()));
  const int arp = song.add_instrument(looped_tone("triangle arp", format, 69, triangle_spectrum()));
  const DrumKit kit = song.drum_kit("KSHTLX", 60);
  const ChordChart verse = parse_chords(kVerseChords);
  const ChordChart bridge = parse_chords(kBridgeChords);

  // Drums and bass of an 8-bar section, the drums filling into the next.
  auto groove = [&](int bar, const ChordChart& chart, const char* bass_line) {
    song.drums(kDrums, bar, 7, kit, kBeat);
    song.drums(kDrums, bar + 7, 1, kit, kFill);
    song.tones(kBass, bar, 8, bass, chart, bass_line, 38, 50);
  };

  int bar = 0;
  // Intro: the bass and the kick alone, then the hats join.
  song.tones(kBass, bar, 4, bass, verse, "0.0.3.0.0.0.3.2.", 38, 50);
  song.drums(kDrums, bar, 2, kit, "K...K...K...K...");
  song.drums(kDrums, bar + 2, 2, kit, "K.h.K.h.K.h.K.hh");
  bar += 4;
  for (int pass = 0; pass < 2; ++pass) {
    groove(bar, verse, "0.0.3.0.0.0.3.2.");
    song.melody(kLead, bar, lead, kVerse, 46);
    song.chord_stabs(kChords, bar, 8, stab, verse, pass == 0 ? "..x-..x-..x-..x-" : "x.-.x-x-.-x.x-x-", 50, 30);
    bar += 8;
  }
  groove(bar, bridge, "0...0.2.3...2.0.");
  song.melody(kLead, bar, lead, kBridge, 46);
  song.tones(kChords, bar, 8, arp, bridge, "0-2-4-2-3-2-4-5-", 62, 30);
  bar += 8;
  groove(bar, verse, "0.0.3.0.0.0.3.2.");
  song.melody(kLead, bar, lead, kVerse, 46);
  song.tones(kChords, bar, 8, arp, verse, "02420242", 62, 30);
  bar += 8;
  // Outro: the verse's last turn, slowing to the tonic.
  song.tones(kBass, bar, 4, bass, parse_chords("Dm Bb A Dm"), "0.0.3.0.0...2...", 38, 50);
  song.drums(kDrums, bar, 3, kit, kBeat);
  song.drums(kDrums, bar + 3, 1, kit, "X...............");
  song.melody(kLead, bar, lead, "d5:4 f5:4 a5:8 | bb5:4 a5:4 f5:4 d5:4 | e5:4 c#5:4 a4:8 | d5:16", 46);
  bar += 4;
  return song.finish(bar);
}

}  // namespace sounds
