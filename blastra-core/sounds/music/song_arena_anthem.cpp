// "Arena Anthem": E-flat major, 126 beats a minute, proud. A horn tune
// over stamping drums and handclaps; the chorus climbs to the high tonic
// and comes back the second time in thirds.
#include "instruments.h"
#include "score_builder.h"
#include "songs.h"

namespace sounds {
namespace {

// Builds a 40-bar song by moving one bar cursor through a score builder: a 4-bar intro, two passes
// of an 8-bar verse and an 8-bar chorus, and a 4-bar ending. A local helper lays the accompaniment
// of a section, and the tune is written over it on separate channels. The cursor is advanced by
// hand, so note text, charts and bar counts must agree in length; its final value is the length
// given to finish.
enum Channel { kKick, kClaps, kBass, kLead, kThirds, kPadLow, kPadHigh, kBells };

const char* const kVerseChords = "Eb Bb Cm Ab | Eb Bb Ab Bb";
const char* const kChorusChords = "Ab Bb Gm Cm | Ab Bb Eb Eb";

const char* const kVerse =
    "g5:4 g5:2 f5:2 eb5:4 bb4:4 | d5:4 d5:2 eb5:2 f5:8 | g5:4 g5:2 ab5:2 bb5:4 g5:4 | c6:6 bb5:2 ab5:8 | "
    "g5:4 g5:2 f5:2 eb5:4 g5:4 | bb5:6 ab5:2 g5:4 f5:4 | eb5:4 f5:4 g5:4 ab5:4 | f5:12~ r:4";

const char* const kChorus =
    "eb6:8 c6:4 ab5:4 | d6:8 bb5:4 f5:4 | g5:4 bb5:4 d6:4 eb6:4 | eb6:4 d6:4 c6:8 | "
    "c6:4 eb6:4 ab6:6 g6:2 | f6:4 d6:4 bb5:8 | g6:6 f6:2 eb6:8~ | eb6:16~";

// Keeps the rhythm of the chorus tune note for note, a third or a fourth below it. The fourth
// comes where a third would leave the chord: ab5 over Ab takes eb5, because f5 is not in that
// chord.
const char* const kChorusThirds =
    "c6:8 ab5:4 eb5:4 | bb5:8 f5:4 d5:4 | d5:4 g5:4 bb5:4 bb5:4 | c6:4 bb5:4 g5:8 | "
    "ab5:4 c6:4 eb6:6 eb6:2 | d6:4 bb5:4 f5:8 | eb6:6 d6:2 bb5:8~ | bb5:16~";

const char* const kStomp = "K...S...K.K.S...";

}  // namespace

Score arena_anthem() {
  ScoreBuilder song("Arena Anthem", ModuleFormat::kXm, 8, 126);
  const ModuleFormat format = song.format();

  InstrumentSound horn = blown("horn lead", format, 76, 0.75);
  horn.envelope = sustained_envelope(3, 10, 50);
  horn.fade_out = 1200;
  horn.panning = 140;
  const int lead = song.add_instrument(horn);
  // The sound is passed by value, so renaming and repanning this variable leaves the lead already
  // added as it was, and the second horn shares its envelope and fade.
  horn.name = "horn thirds";
  horn.panning = 100;
  const int thirds = song.add_instrument(horn);

  InstrumentSound organ = looped_tone("organ", format, 60, organ_spectrum());
  organ.envelope = sustained_envelope(4, 8, 52);
  organ.fade_out = 900;
  organ.panning = 64;
  const int pad_left = song.add_instrument(organ);
  organ.name = "organ right";
  organ.panning = 192;
  const int pad_right = song.add_instrument(organ);

  InstrumentSound bass_sound = plucked("picked bass", format, 39, 0.5, 1.0);
  const int bass = song.add_instrument(bass_sound);
  InstrumentSound bell_sound = struck("tubular bell", format, 72, 3.5, 1.5, 1.6);
  bell_sound.panning = 180;
  const int bells = song.add_instrument(bell_sound);
  const DrumKit kit = song.drum_kit("KSHCXTL", 56);

  const ChordChart verse = parse_chords(kVerseChords);
  const ChordChart chorus = parse_chords(kChorusChords);

  auto backing = [&](int bar, const ChordChart& chart, bool chorus_part) {
    song.pad({kPadLow, kPadHigh}, {pad_left, pad_right}, bar, 8, chart, 58, 26);
    // The floor is the tonic itself: an Eb root sits at 39, Ab at 44 and Bb at 46. Step 2 adds the
    // fifth, which is 46 over Eb.
    song.tones(kBass, bar, 8, bass, chart, chorus_part ? "0.0.0.0.0.0.0.2." : "0.....0.0...2...", 39, 54);
    song.drums(kKick, bar, 1, kit, "X...S...K.K.S...");
    song.drums(kKick, bar + 1, 6, kit, kStomp);
    song.drums(kKick, bar + 7, 1, kit, "K...S...S.S.TTLL");
    // Both clap patterns strike on rows 4 and 12, the snare rows of the stomp, so they need a
    // channel of their own to sound together with it.
    song.drums(kClaps, bar, 8, kit, chorus_part ? "h.h.C.h.h.h.C.h." : "....C.......C...");
    if (chorus_part) song.tones(kBells, bar, 8, bells, chart, "4.......2.......", 63, 22);
  };

  int bar = 0;
  song.pad({kPadLow, kPadHigh}, {pad_left, pad_right}, bar, 4, verse, 58, 26);
  song.tones(kBells, bar, 4, bells, verse, "0...2...4.......", 63, 28);
  song.drums(kKick, bar + 2, 2, kit, "K.......K.......K...K...K.K.SSSS");
  bar += 4;
  for (int pass = 0; pass < 2; ++pass) {
    backing(bar, verse, false);
    song.melody(kLead, bar, lead, kVerse, 46);
    bar += 8;
    backing(bar, chorus, true);
    song.melody(kLead, bar, lead, kChorus, 50);
    if (pass == 1) song.melody(kThirds, bar, thirds, kChorusThirds, 36);
    bar += 8;
  }
  const ChordChart ending = parse_chords("Ab Bb Eb Eb");
  song.pad({kPadLow, kPadHigh}, {pad_left, pad_right}, bar, 4, ending, 58, 26);
  song.tones(kBass, bar, 3, bass, ending, "0.0.0.0.0.0.0.2.", 39, 54);
  song.melody(kLead, bar, lead, "c6:8 eb6:8 | d6:8 f6:8 | eb6:16~ | eb6:16~", 48);
  song.tones(kBells, bar, 4, bells, ending, "0...2...4.......", 63, 28);
  song.drums(kKick, bar, 2, kit, kStomp);
  song.drums(kKick, bar + 2, 1, kit, "X...............");
  bar += 4;
  return song.finish(bar);
}

}  // namespace sounds
