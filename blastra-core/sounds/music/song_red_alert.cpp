// "Red Alert": F-sharp minor, 164 beats a minute, tense. Hammering
// repeated notes with an echo, a sixteenth octave bass, and a breakdown of
// bass and arpeggio under a snare roll before the last chorus.
#include "instruments.h"
#include "score_builder.h"
#include "songs.h"

namespace sounds {
namespace {

// The eight names match the 8 channels given to ScoreBuilder. The echo needs a channel of its own
// because a new note on a channel cuts off the one before, and echo and lead overlap.
enum Channel { kKick, kHats, kBass, kLead, kEcho, kPadLow, kPadHigh, kArp };

const char* const kAlarmChords = "F#m D E C#m | F#m D B C#";
const char* const kChorusChords = "Bm C#m D E | Bm C#m D C#";
// Two bars to a chord, half the pace of the other charts.
const char* const kBreakChords = "F#m F#m D D | E E C# C#";

// The last two bars raise D and E to d# and e#, the major thirds of the B and C# chords that close
// kAlarmChords; change chart and melody together.
const char* const kAlarm =
    "f#5:2 f#5:2 c#6:2 f#5:2 a5:2 f#5:2 g#5:2 a5:2 | f#5:2 f#5:2 d6:2 f#5:2 a5:2 f#5:2 e5:2 d5:2 | "
    "e5:2 e5:2 b5:2 e5:2 g#5:2 e5:2 f#5:2 g#5:2 | g#5:6 e5:2 c#5:8 | "
    "f#5:2 f#5:2 c#6:2 f#5:2 a5:2 f#5:2 b5:2 c#6:2 | d6:4 c#6:2 b5:2 a5:4 f#5:4 | "
    "d#5:2 f#5:2 b5:2 f#5:2 d#6:4 c#6:2 b5:2 | e#5:4 g#5:4 c#6:8~";

const char* const kChorus =
    "d6:6 c#6:2 b5:8 | e6:6 d6:2 c#6:8 | f#6:6 e6:2 d6:4 a5:4 | b5:4 c#6:4 d6:4 e6:4 | "
    "f#6:6 e6:2 d6:8 | e6:6 d6:2 c#6:4 b5:4 | a5:4 b5:4 c#6:4 d6:4 | e#6:4 c#6:4 g#5:8~";

const char* const kBeat = "K.h.S.h.K.hKS.h.";

}  // namespace

Score red_alert() {
  ScoreBuilder song("Red Alert", ModuleFormat::kXm, 8, 164);
  const ModuleFormat format = song.format();

  InstrumentSound lead_sound = looped_tone("alarm lead", format, 76, pulse_spectrum(0.2));
  lead_sound.envelope = sustained_envelope(1, 6, 40);
  lead_sound.fade_out = 3000;
  lead_sound.panning = 150;
  const int lead = song.add_instrument(lead_sound);
  // The echo is the lead's sound with another name and panning, so whatever the two should share
  // has to be set before the first add_instrument().
  lead_sound.name = "alarm echo";
  lead_sound.panning = 70;
  const int echo = song.add_instrument(lead_sound);

  InstrumentSound strings = chorus_tone("dark strings", format, 60, saw_spectrum());
  strings.envelope = sustained_envelope(12, 8, 50);
  strings.fade_out = 900;
  strings.panning = 80;
  const int pad_left = song.add_instrument(strings);
  strings.name = "dark strings right";
  strings.panning = 176;
  const int pad_right = song.add_instrument(strings);

  InstrumentSound bass_sound = looped_tone("octave bass", format, 42, saw_spectrum());
  bass_sound.envelope = decaying_envelope(1, 6);
  const int bass = song.add_instrument(bass_sound);
  InstrumentSound arp_sound = looped_tone("arp", format, 72, square_spectrum());
  arp_sound.envelope = decaying_envelope(1, 4);
  arp_sound.panning = 200;
  const int arp = song.add_instrument(arp_sound);
  const DrumKit kit = song.drum_kit("KSHOXTL", 54);

  const ChordChart alarm = parse_chords(kAlarmChords);
  const ChordChart chorus = parse_chords(kChorusChords);
  const ChordChart breakdown = parse_chords(kBreakChords);

  // One full eight-bar section. It writes to every channel except kArp, so callers can lay an
  // arpeggio over it. The echo's last note runs three rows past the section: in kChorus it starts
  // at row 120 + 3 and lasts 8, to row 131, just where the echo of a following band() begins.
  auto band = [&](int bar, const ChordChart& chart, const char* melody, int volume) {
    song.melody(kLead, bar, lead, melody, volume);
    // The echo: the same line three sixteenths later, softer.
    song.melody(kEcho, bar, echo, melody, volume / 2, 0, 3);
    // Step 3 of a triad is its root again, an octave above step 0, so the bass leaps an octave on
    // every sixteenth.
    song.tones(kBass, bar, 8, bass, chart, "0303030303030303", 30, 50);
    song.pad({kPadLow, kPadHigh}, {pad_left, pad_right}, bar, 8, chart, 57, 24);
    // The drums split the section into 1 + 6 + 1 bars: an accented first bar, the plain beat, and
    // a fill leading into whatever comes next.
    song.drums(kKick, bar, 1, kit, "X.h.S.h.K.hKS.h.");
    song.drums(kKick, bar + 1, 6, kit, kBeat);
    song.drums(kKick, bar + 7, 1, kit, "K.h.S.S.SSSSTTLL");
    song.drums(kHats, bar, 8, kit, "hhHhhhHhhhHhhhHO");
  };

  int bar = 0;
  song.tones(kArp, bar, 4, arp, alarm, "0245420245420245", 54, 30);
  // The bass waits two bars, then takes a chart of its own with one chord for each bar it plays.
  song.tones(kBass, bar + 2, 2, bass, parse_chords("B C#"), "0303030303030303", 30, 44);
  // Two bars in one string of 32 steps: the kick goes from every fourth step to every second, then
  // the snare takes all of the last eight.
  song.drums(kKick, bar + 2, 2, kit, "K...K...K...K...K.K.K.K.SSSSSSSS");
  bar += 4;
  band(bar, alarm, kAlarm, 44);
  bar += 8;
  band(bar, chorus, kChorus, 48);
  bar += 8;
  band(bar, alarm, kAlarm, 44);
  song.tones(kArp, bar, 8, arp, alarm, "0245420245420245", 54, 22);
  bar += 8;
  band(bar, chorus, kChorus, 48);
  bar += 8;
  // Breakdown: bass and arpeggio, the snare rolling in.
  song.tones(kArp, bar, 8, arp, breakdown, "0245420245420245", 54, 30);
  song.tones(kBass, bar, 8, bass, breakdown, "0.......0...3...", 30, 50);
  song.pad({kPadLow, kPadHigh}, {pad_left, pad_right}, bar, 8, breakdown, 57, 28);
  // The four drum calls cover 4 + 2 + 1 + 1 = 8 bars, and the snare thickens from two hits a bar
  // to eight, then twelve before the closing fill.
  song.drums(kKick, bar, 4, kit, "K...............");
  song.drums(kKick, bar + 4, 2, kit, "K...S...K...S...");
  song.drums(kKick, bar + 6, 1, kit, "S.S.S.S.S.S.S.S.");
  song.drums(kKick, bar + 7, 1, kit, "SSSSSSSSSSSSTTLL");
  bar += 8;
  band(bar, chorus, kChorus, 50);
  song.tones(kArp, bar, 8, arp, chorus, "0245420245420245", 54, 22);
  bar += 8;
  song.melody(kLead, bar, lead, "f#6:16~ | f#6:16~", 46);
  song.tones(kBass, bar, 2, bass, parse_chords("F#m F#m"), "0.......0.......", 30, 50);
  song.pad({kPadLow, kPadHigh}, {pad_left, pad_right}, bar, 2, parse_chords("F#m F#m"), 57, 26);
  song.drums(kKick, bar, 1, kit, "X...............");
  bar += 2;
  // 4 + 4 * 8 + 8 + 8 + 2 = 54 bars, or 864 rows: thirteen full patterns of 64 and one of 32,
  // which an XM can store at its own length.
  return song.finish(bar);
}

}  // namespace sounds
