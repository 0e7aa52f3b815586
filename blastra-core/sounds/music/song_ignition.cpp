// "Ignition": A minor, 150 beats a minute, epic. A wide saw lead over
// strings, a pulsing sixteenth bass and a bright plucked arpeggio; the
// chorus soars to the relative major and lands on the dominant.
#include "instruments.h"
#include "score_builder.h"
#include "songs.h"

namespace sounds {
namespace {

// Builds a 40-bar song on eight channels: a 4-bar intro, two passes of an 8-bar verse and an 8-bar
// chorus, and a 4-bar ending. A local helper lays pads, bass, pluck, hats and kick for a section,
// in a thin or a full form, and the lead is written over it. The first verse is thin and the
// sections after it are full, and the second chorus adds a counter-line, so the texture grows from
// pass to pass.
enum Channel { kKick, kHats, kBass, kLead, kCounter, kPadLow, kPadHigh, kPluck };

const char* const kVerseChords = "Am F C G | Am F E E";
const char* const kChorusChords = "F G Em Am | Dm G C E";

const char* const kVerse =
    "a4:4 c5:4 e5:6 d5:2 | c5:4 a4:4 f5:8 | e5:4 g5:4 c6:6 b5:2 | d6:8 b5:4 g5:4 | "
    "a5:4 e5:4 c6:6 b5:2 | a5:4 f5:4 c6:4 a5:4 | g#5:4 b5:4 e6:6 d6:2 | b5:12~ g#5:4";

const char* const kChorus =
    "c6:8 a5:4 c6:4 | d6:8 b5:4 d6:4 | e6:6 d6:2 b5:4 g5:4 | a5:12~ e5:4 | "
    "f5:4 a5:4 d6:6 c6:2 | b5:4 d6:4 g6:6 f6:2 | e6:4 c6:4 g5:4 e5:4 | g#5:4 b5:4 e6:8~";

// Held chord tones under the chorus the second time.
const char* const kCounterSteps = "2.......1.......";

}  // namespace

Score ignition() {
  ScoreBuilder song("Ignition", ModuleFormat::kXm, 8, 150);
  const ModuleFormat format = song.format();

  InstrumentSound saw_lead = chorus_tone("wide lead", format, 76, saw_spectrum());
  saw_lead.envelope = sustained_envelope(1, 8, 50);
  saw_lead.fade_out = 2000;
  saw_lead.panning = 140;
  const int lead = song.add_instrument(saw_lead);

  InstrumentSound counter_sound = looped_tone("counter horn", format, 67, square_spectrum());
  counter_sound.envelope = sustained_envelope(6, 10, 44);
  counter_sound.fade_out = 1200;
  counter_sound.panning = 96;
  const int counter = song.add_instrument(counter_sound);

  InstrumentSound strings = chorus_tone("strings", format, 60, saw_spectrum());
  strings.envelope = sustained_envelope(16, 8, 54);
  strings.fade_out = 800;
  strings.panning = 60;
  const int pad_left = song.add_instrument(strings);
  // Reuses the strings already added, with a new name and side; 60 and 196 lie equally far from
  // 128.
  strings.name = "strings right";
  strings.panning = 196;
  const int pad_right = song.add_instrument(strings);

  InstrumentSound bass_sound = looped_tone("pulse bass", format, 45, saw_spectrum());
  bass_sound.envelope = decaying_envelope(1, 8);
  const int bass = song.add_instrument(bass_sound);

  InstrumentSound pluck_sound = plucked("bright pluck", format, 72, 0.9, 0.6);
  pluck_sound.panning = 176;
  const int pluck = song.add_instrument(pluck_sound);
  const DrumKit kit = song.drum_kit("KSHOCXTL", 54);

  const ChordChart verse = parse_chords(kVerseChords);
  const ChordChart chorus = parse_chords(kChorusChords);

  // Needs at least two bars, since the drums take one for the opening, one for the fill and bars -
  // 2 between. With the 8 passed below, the middle is six bars, three whole runs of its two-bar
  // pattern.
  auto rhythm = [&](int bar, int bars, const ChordChart& chart, bool full) {
    song.pad({kPadLow, kPadHigh}, {pad_left, pad_right}, bar, bars, chart, 57, 26);
    // With the floor at 33, an Am root repeats at 33 for twelve rows, then alternates with its
    // octave, 45, on rows 12 and 14.
    song.tones(kBass, bar, bars, bass, chart, "0000000000003030", 33, 48);
    // The full form repeats the six-step figure 024542 from rows 0, 6 and 12, so it pulls against
    // the four-row beat; the third run is cut to 0245 at the bar's end. Over Am those four steps
    // are 57, 64, 72 and 76.
    song.tones(kPluck, bar, bars, pluck, chart, full ? "0245420245420245" : "0.2.4.2.", 57, 24);
    // Both forms put the loud hat on rows 2, 6, 10 and 14, between the beats, so the accent stays
    // put when the rows fill up.
    song.drums(kHats, bar, bars, kit, full ? "hhHhhhHhhhHhhhHO" : "h.H.h.H.h.H.h.H.");
    song.drums(kKick, bar, 1, kit, "X.....K.S.....K.");
    song.drums(kKick, bar + 1, bars - 2, kit, "K.....K.S.....K.K.....K.S...C.K.");
    song.drums(kKick, bar + bars - 1, 1, kit, full ? "K...S.S.SSSSTTLL" : "K.....K.S.S.SSSS");
  };

  int bar = 0;
  song.pad({kPadLow, kPadHigh}, {pad_left, pad_right}, bar, 4, verse, 57, 26);
  song.tones(kPluck, bar, 4, pluck, verse, "0.2.4.2.", 57, 24);
  song.tones(kBass, bar + 2, 2, bass, parse_chords("Am F"), "0000000000000000", 33, 40);
  song.drums(kKick, bar + 2, 2, kit, "K...K...K...K...K...K...K.K.SSSS");
  bar += 4;
  for (int pass = 0; pass < 2; ++pass) {
    rhythm(bar, 8, verse, pass == 1);
    song.melody(kLead, bar, lead, kVerse, 46);
    bar += 8;
    rhythm(bar, 8, chorus, true);
    song.melody(kLead, bar, lead, kChorus, 50);
    if (pass == 1) song.tones(kCounter, bar, 8, counter, chorus, kCounterSteps, 60, 34);
    bar += 8;
  }
  const ChordChart ending = parse_chords("F G Am Am");
  song.pad({kPadLow, kPadHigh}, {pad_left, pad_right}, bar, 4, ending, 57, 26);
  // The bass strikes no notes in the fourth bar, where the drums play a single X, leaving the long
  // lead note and the pad to close the song.
  song.tones(kBass, bar, 3, bass, ending, "0000000000003030", 33, 48);
  song.melody(kLead, bar, lead, "c6:8 a5:8 | d6:8 b5:8 | a5:16~ | a5:16~", 48);
  song.drums(kKick, bar, 3, kit, "K.....K.S.....K.");
  song.drums(kKick, bar + 3, 1, kit, "X...............");
  bar += 4;
  return song.finish(bar);
}

}  // namespace sounds
