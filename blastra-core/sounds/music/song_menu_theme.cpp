// The menu theme: F major, 118 beats a minute, bright and welcoming. A
// brass lead over strings and a bell arpeggio; the middle section turns to
// D minor with a syncopated answer and climbs back to the tune.
#include "instruments.h"
#include "score_builder.h"
#include "songs.h"

namespace sounds {
namespace {

// Each value is the index of that channel's part in the score, and the seven names match the 7
// channels given to ScoreBuilder, so a channel added here must be counted there too. A channel
// holds one note a row: kick and snare share kKick, so their patterns never ask for both on one
// step.
enum Channel { kKick, kHats, kBass, kLead, kPadLow, kPadHigh, kBells };

// One chord a bar for eight bars, in step with the eight bars of the melody it carries.
const char* const kThemeChords = "F C Dm Bb | F C Bb C";
const char* const kMiddleChords = "Dm Bb F C | Dm Bb Gm C";

// Each item is a note and its length in sixteenths, and a bar adds up to 16: the first is 2 + 2 +
// 6 + 2 + 4. Seven bars stand here, and the trailing bar line lets menu_theme() append either of
// the two endings as the eighth.
const char* const kTheme =
    "c5:2 f5:2 a5:6 g5:2 f5:4 | e5:2 g5:2 c6:6 bb5:2 a5:2 g5:2 | a5:4 f5:4 d5:4 f5:2 a5:2 | "
    "bb5:6 a5:2 g5:4 f5:4 | c5:2 f5:2 a5:6 g5:2 f5:4 | e5:2 g5:2 c6:6 d6:2 c6:2 bb5:2 | "
    "a5:4 bb5:4 g5:4 e5:4 | ";
const char* const kThemeOpenEnd = "g5:8~ e5:4 c5:4";
const char* const kThemeClosedEnd = "e5:4 g5:4 f5:8";

const char* const kMiddle =
    "d6:3 c6:3 a5:2 f5:4 a5:4 | d6:3 c6:3 bb5:2 f5:8 | c6:3 bb5:3 a5:2 f5:4 c5:4 | e5:4 g5:4 c6:4 bb5:4 | "
    "d6:3 c6:3 a5:2 f5:4 d6:4 | f6:6 e6:2 d6:4 bb5:4 | d6:4 bb5:4 g5:4 a5:2 bb5:2 | c6:4 bb5:2 a5:2 g5:8~";

const char* const kOutro = "a5:8 c6:8 | bb5:8 d6:8 | c6:4 a5:4 g5:4 e5:4 | f5:16~";

}  // namespace

Score menu_theme() {
  ScoreBuilder song("Blastra", ModuleFormat::kXm, 7, 118);
  const ModuleFormat format = song.format();

  InstrumentSound brass = blown("brass lead", format, 72, 0.8);
  brass.envelope = sustained_envelope(2, 12, 48);
  brass.fade_out = 1500;
  brass.panning = 150;
  const int lead = song.add_instrument(brass);

  InstrumentSound strings = chorus_tone("strings", format, 60, saw_spectrum());
  strings.envelope = sustained_envelope(18, 10, 52);
  strings.fade_out = 700;
  // The strings are added twice, at panning 70 and 186, each 58 from the centre at 128, so that
  // the two pad channels sit left and right.
  strings.panning = 70;
  const int pad_left = song.add_instrument(strings);
  strings.panning = 186;
  strings.name = "strings right";
  const int pad_right = song.add_instrument(strings);

  InstrumentSound bass_sound = plucked("pluck bass", format, 41, 0.45, 1.2);
  const int bass = song.add_instrument(bass_sound);
  InstrumentSound bell_sound = struck("bell", format, 72, 3.5, 2.0, 1.2);
  bell_sound.panning = 200;
  const int bell = song.add_instrument(bell_sound);
  const DrumKit kit = song.drum_kit("KSHOCXA", 52);

  const ChordChart theme = parse_chords(kThemeChords);
  const ChordChart middle = parse_chords(kMiddleChords);

  auto pads = [&](int bar, int bars, const ChordChart& chart) {
    song.pad({kPadLow, kPadHigh}, {pad_left, pad_right}, bar, bars, chart, 57, 30);
  };

  int bar = 0;
  // Intro: strings and bells alone, the bass joining in the second half.
  pads(bar, 4, theme);
  song.tones(kBells, bar, 4, bell, theme, "0.2.4.2.3.2.4.5.", 65, 34);
  song.tones(kBass, bar + 2, 2, bass, theme, "0.......0...2...", 41, 54);
  song.drums(kHats, bar + 2, 2, kit, "A.a.A.a.A.a.A.aa");
  bar += 4;
  // Pass 0 plays the tune, pass 1 the middle section; chords, bass, bells and melody have to
  // switch together or the parts clash.
  for (int pass = 0; pass < 2; ++pass) {
    const ChordChart& chart = pass == 0 ? theme : middle;
    pads(bar, 8, chart);
    song.tones(kBass, bar, 8, bass, chart, pass == 0 ? "0..0..0.0..0..2." : "0.0.2.0.3.0.2.0.", 41, 54);
    // These 32 steps span two bars, so seven bars end halfway through the pattern and the eighth
    // is left free for the fill.
    song.drums(kKick, bar, 7, kit, "X...S...K.K.S...K...S...K.K.S...");
    song.drums(kKick, bar + 7, 1, kit, "K...S...K.S.SSSS");
    song.drums(kHats, bar, 8, kit, "h.H.h.H.h.H.h.HO");
    song.tones(kBells, bar, 8, bell, chart, pass == 0 ? "0-2-4-2-3-2-4-5-" : "4.2.0.2.4.2.5.4.", 65, 26);
    if (pass == 0) {
      song.melody(kLead, bar, lead, std::string(kTheme) + kThemeOpenEnd, 48);
    } else {
      song.melody(kLead, bar, lead, kMiddle, 48);
    }
    bar += 8;
  }
  pads(bar, 8, theme);
  song.tones(kBass, bar, 8, bass, theme, "0..0..0.0..0..2.", 41, 54);
  song.drums(kKick, bar, 8, kit, "X...S...K.K.S...K...S...K.K.SC..");
  song.drums(kHats, bar, 8, kit, "h.H.h.H.h.H.h.HO");
  song.tones(kBells, bar, 8, bell, theme, "02420242", 65, 24);
  song.melody(kLead, bar, lead, std::string(kTheme) + kThemeClosedEnd, 50);
  bar += 8;
  const ChordChart ending = parse_chords("F Bb C F");
  pads(bar, 4, ending);
  song.tones(kBass, bar, 4, bass, ending, "0.......2.......", 41, 54);
  song.drums(kKick, bar, 3, kit, "K...S...K...S...");
  song.drums(kKick, bar + 3, 1, kit, "X...............");
  song.melody(kLead, bar, lead, kOutro, 48);
  bar += 4;
  // The sections add up to 4 + 8 + 8 + 8 + 4 = 32 bars, the length of the song.
  return song.finish(bar);
}

}  // namespace sounds
