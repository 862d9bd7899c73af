/*
 * Builds five looping tunes, each from melody text, chord names and step patterns to finished
 * stereo samples. Every render function makes its own sequencer, layers parts into it with play
 * and returns finish, so tracks share nothing but constant tables. The scores cover a single
 * section; the sequencer repeats them in each of the track's keys. Echo settings are only stored
 * by setEcho and applied once in finish, to the summed sends of all parts, so finish has to come
 * last.
 */
#include "game/presentation/SynthTracks.h"

#include "game/presentation/SynthChords.h"
#include "game/presentation/SynthDrums.h"
#include "game/presentation/SynthInstruments.h"
#include "game/presentation/SynthScore.h"
#include "game/presentation/SynthSequencer.h"

#include <iterator>
#include <string>
#include <string_view>

namespace updraft::synth {

namespace {
// A one-bar pattern played `times` over, then a different last bar (a fill).
std::string barsThen(std::string_view bar, int times, std::string_view last) {
    // The result is `times` + 1 bars long. With 15 repeats of a 16-step bar it holds 256 steps,
    // which at a quarter beat each fill a 64-beat section exactly, so hits plays the fill once per
    // section, in bar 16. Pieces are joined without a separator, so each must be a full bar or
    // everything after it shifts.
    std::string out;
    for (int n = 0; n < times; ++n) {
        out += bar;
    }
    out += last;
    return out;
}

// `track` counts from 0, so renderTrack1 passes 0. The track takes the first kTrackSections[track]
// entries of kSectionKeys: two sections give keys 0 and 5, three give 0, 5 and 2. A section count
// above three would read past the end of that table.
SynthSequencer sequencerFor(int track) {
    const auto sections = static_cast<std::ptrdiff_t>(kTrackSections[track]);
    return SynthSequencer(kTrackBpm[track], kTrackBeats[track],
                          std::vector<float>(std::begin(kSectionKeys), std::begin(kSectionKeys) + sections));
}
} // namespace

// Sixteen 4-beat bars fill the 64-beat section. The bells' excerpt from 32 to 64 counts in section
// beats, so they enter halfway through each section, not halfway through the loop.
std::vector<float> renderTrack1() {
    SynthSequencer song = sequencerFor(0);
    const double beats = kTrackBeats[0];
    const SynthChords chords("C G Am F | C G Am F | F G Em Am | F G C G", 4.0);
    const std::vector<SynthNote> tune =
        melody("E5:1 G5:1 G5:.5 A5:.5 G5:1 | D5:1 G5:1 F5:.5 E5:.5 D5:1 |"
               "C5:1 E5:1 A5:1.5 G5:.5 | F5:1 E5:.5 D5:.5 C5:2 |"
               "E5:1 G5:1 C6:1.5 B5:.5 | B5:1 A5:.5 G5:.5 D5:2 |"
               "C5:.5 D5:.5 E5:1 A5:1 G5:1 | A5:1.5 G5:.5 F5:1 E5:1 |"
               "A5:.5 A5:.5 A5:.5 G5:.5 F5:1 C5:1 | B5:.5 B5:.5 B5:.5 A5:.5 G5:1 D5:1 |"
               "G5:1 E5:1 B5:1.5 G5:.5 | A5:3 r:1 |"
               "C6:1 A5:1 F5:1 A5:1 | B5:1 G5:1 D5:1 F5:1 |"
               "E5:2 G5:.5 E5:.5 C5:1 | D5:2 r:2",
               4.0);
    // At 120 bpm, 0.75 beats is 0.375 s. The three taps have gains 0.35, 0.1225 and about 0.043,
    // sounding right, left, right.
    song.setEcho(0.75, 0.35, 3);
    song.play(popLead, tune, {.gain = 0.5f, .pan = 0.1f, .echo = 0.25f});
    // Bells climb through the chords in the second half, lifting it above the first.
    song.play(glockenspiel, excerpt(chordHits(chords, "1358", 1.0, 72, 0.6f), 32.0, 64.0, 0.0f),
              {.gain = 0.2f, .pan = -0.45f, .echo = 0.3f});
    // Eight half-beat steps make one bar: chords start on beats 0, 1.5 and 3, each held for one
    // beat by its "-".
    song.play(electricPiano, chordHits(chords, "c-.c-.c-", 0.5, 55, 0.7f),
              {.gain = 0.32f, .pan = -0.25f, .echo = 0.1f});
    song.play(roundBass, chordHits(chords, "1-.1-.58", 0.5, 36, 0.85f), {.gain = 0.55f});
    // Pitch 0 keeps throughSections from shifting the drum by the section's key.
    song.play(kick, hits("X.....x.X.......", 0.25, beats, 0.0f), {.gain = 0.75f, .takes = 4});
    song.play(snare, hits(barsThen("....x.......x...", 15, "....x.......x.ox"), 0.25, beats, 0.0f),
              {.gain = 0.4f, .pan = 0.05f, .takes = 4});
    // Seeds advance note by note, so with four takes the "x" hits alternate between seeds 1 and 3
    // and the "o" hits between 2 and 4.
    song.play(closedHat, hits("x.o.x.o.x.o.x.o.", 0.25, beats, 0.0f),
              {.gain = 0.16f, .pan = 0.3f, .takes = 4});
    return song.finish();
}

// Twelve 4-beat bars fill 48 beats; a change to kTrackBeats needs matching melody and chord text.
std::vector<float> renderTrack2() {
    SynthSequencer song = sequencerFor(1);
    const SynthChords chords("Em Cmaj7 G D | Em Am7 Cmaj7 B7 | Am7 Em Cmaj7 B7", 4.0);
    const std::vector<SynthNote> tune =
        melody("r:1 B4:1 E5:1 G5:1 | B5:3 A5:.5 G5:.5 | G5:2 D5:2 | F#5:3 r:1 |"
               "r:1 B4:1 E5:1 G5:1 | A5:1.5 G5:.5 E5:2 | E5:1 G5:1 B5:1 C6:1 |"
               "B5:2 A5:1 F#5:1 |"
               "C6:2 B5:1 A5:1 | G5:3 E5:1 | E5:1.5 D5:.5 E5:1 G5:1 | F#5:2 D#5:2",
               4.0);
    song.setEcho(0.75, 0.45, 5);
    // One chord is held for the whole bar. Its tones alternate between pan -0.6 and 0.6, starting
    // on the left.
    song.play(warmPad, chordHits(chords, "c", 4.0, 52, 0.7f), {.gain = 0.4f, .echo = 0.2f, .spread = 0.6f});
    song.play(flute, tune, {.gain = 0.42f, .pan = -0.1f, .echo = 0.45f});
    song.play(electricPiano, chordHits(chords, "15853585", 0.5, 52, 0.55f),
              {.gain = 0.2f, .pan = 0.35f, .echo = 0.5f});
    song.play(subBass, chordHits(chords, "1", 4.0, 40, 0.8f), {.gain = 0.45f});
    return song.finish();
}

std::vector<float> renderTrack3() {
    SynthSequencer song = sequencerFor(2);
    const double beats = kTrackBeats[2];
    const SynthChords chords("A D E A | F#m D E E | A D E A | F#m D E E7", 4.0);
    const std::vector<SynthNote> tune =
        melody("A5:.5 C#6:.5 E6:.5 C#6:.5 A5:1 E5:1 | F#5:.5 A5:.5 D6:.5 A5:.5 F#5:1 D5:1 |"
               "E5:.5 G#5:.5 B5:.5 E6:.5 D6:.5 C#6:.5 B5:1 | C#6:1.5 B5:.5 A5:2 |"
               "F#5:.5 A5:.5 C#6:.5 F#6:.5 E6:1 C#6:1 | D6:.5 C#6:.5 B5:.5 A5:.5 F#5:1 A5:1 |"
               "G#5:1 B5:1 E6:1 D6:.5 B5:.5 | E6:2 r:1 E5:.5 G#5:.5 |"
               "A5:.5 C#6:.5 E6:.5 A6:.5 G#6:.5 E6:.5 C#6:1 | D6:.5 F#6:.5 A6:.5 F#6:.5 D6:1 A5:1 |"
               "B5:.5 E6:.5 G#6:.5 E6:.5 B5:.5 G#5:.5 E5:1 | A5:1 C#6:1 E6:2 |"
               "F#6:1 E6:.5 C#6:.5 A5:1 C#6:1 | D6:1 C#6:.5 B5:.5 A5:1 F#5:1 |"
               "G#5:.5 A5:.5 B5:.5 C#6:.5 D6:.5 E6:.5 F#6:.5 G#6:.5 | G#6:1 r:1 E6:.5 D6:.5 B5:.5 G#5:.5",
               4.0);
    song.setEcho(0.5, 0.3, 2);
    song.play(chipPulse, tune, {.gain = 0.4f, .echo = 0.15f});
    // Four quarter-beat steps run through the chord once per beat, about 0.43 s at 140 bpm.
    song.play(chipBlip, chordHits(chords, "1358", 0.25, 69, 0.6f), {.gain = 0.2f, .pan = -0.5f});
    song.play(chipTriangle, chordHits(chords, "18181858", 0.5, 40, 0.9f), {.gain = 0.55f, .pan = 0.1f});
    song.play(chipKick, hits("X.....x...X.....", 0.25, beats, 0.0f), {.gain = 0.6f, .takes = 4});
    song.play(chipSnare, hits(barsThen("....x.......x...", 15, "....x.......xxox"), 0.25, beats, 0.0f),
              {.gain = 0.3f, .pan = 0.2f, .takes = 4});
    song.play(chipHat, hits("x.o.x.o.x.o.x.o.", 0.25, beats, 0.0f),
              {.gain = 0.14f, .pan = -0.2f, .takes = 4});
    return song.finish();
}

// Bars hold 3 beats here, so melody checks against 3.0 and the patterns are 3 or 6 beats long.
std::vector<float> renderTrack4() {
    SynthSequencer song = sequencerFor(3);
    const double beats = kTrackBeats[3];
    const SynthChords chords("F C Bb F | Dm Gm C C | F A7 Dm Bb | F C F C7", 3.0);
    const std::vector<SynthNote> tune =
        melody("A4:1 C5:1 F5:1 | E5:2 D5:.5 C5:.5 | D5:1 F5:1 Bb5:1 | A5:2 G5:1 |"
               "F5:1 E5:1 D5:1 | Bb4:1 D5:1 G5:1 | E5:1.5 F5:.5 G5:1 | C5:3 |"
               "C6:1 A5:1 F5:1 | E5:1.5 G5:.5 C#5:1 | D5:1 F5:1 A5:1 |"
               "Bb5:1.5 A5:.5 G5:1 |"
               "A5:1 F5:1 C5:1 | G5:1.5 F5:.5 E5:1 | F5:3 | G5:1 E5:1 Bb4:1",
               3.0);
    song.setEcho(1.0, 0.3, 2);
    song.play(accordion, tune, {.gain = 0.4f, .pan = -0.2f, .echo = 0.15f});
    song.play(pluckBass, chordHits(chords, "1..5..", 1.0, 36, 0.9f), {.gain = 1.1f, .pan = 0.05f});
    // Strum delays each further chord tone by 12 ms, so the third starts 24 ms after the first.
    song.play(guitar, chordHits(chords, ".cc", 1.0, 53, 0.6f),
              {.gain = 0.3f, .pan = 0.35f, .echo = 0.1f, .strum = 0.012f});
    song.play(frameDrum, hits("x..", 1.0, beats, 0.0f), {.gain = 0.6f, .takes = 4});
    song.play(shaker, hits("+.x+x+", 0.5, beats, 0.0f), {.gain = 0.16f, .pan = 0.4f, .takes = 4});
    return song.finish();
}

std::vector<float> renderTrack5() {
    SynthSequencer song = sequencerFor(4);
    const double beats = kTrackBeats[4];
    const SynthChords chords("Dm Bb C Am | Dm Bb C Am | Gm Bb Dm C | Gm Bb A A", 4.0);
    const std::vector<SynthNote> tune =
        melody("D5:.5 F5:.5 A5:1 G5:.5 F5:.5 E5:.5 F5:.5 | D5:1.5 F5:.5 Bb5:1.5 A5:.5 |"
               "G5:1.5 E5:.5 C5:1 E5:1 | A5:2 r:1 E5:.5 F5:.5 |"
               "D5:.5 F5:.5 A5:1 D6:1 C6:.5 A5:.5 | Bb5:1.5 A5:.5 F5:1 D5:1 |"
               "E5:.5 G5:.5 C6:1 Bb5:.5 A5:.5 G5:1 | A5:3 r:1 |"
               "G5:.5 Bb5:.5 D6:1 C6:.5 Bb5:.5 A5:1 | F5:1.5 Bb5:.5 D6:2 |"
               "F6:1 E6:.5 D6:.5 A5:2 | G5:1 C6:1 E6:1 C6:1 |"
               "D6:1.5 C6:.5 Bb5:1 G5:1 | F5:1 Bb5:1 D6:1 F6:1 | E6:2 C#6:1 A5:1 | A5:2 r:2",
               4.0);
    song.setEcho(0.75, 0.4, 4);
    song.play(sawLead, tune, {.gain = 0.4f, .pan = 0.1f, .echo = 0.35f});
    // The stabs fall on beats 0.5, 1.5, 2.5 and 3.5, between the kicks, which land on the whole
    // beats.
    song.play(sawStab, chordHits(chords, "..c...c...c...c.", 0.25, 57, 0.75f),
              {.gain = 0.35f, .pan = -0.1f, .echo = 0.3f});
    song.play(acidBass, chordHits(chords, "1.1.8.1.1.1.8.1.", 0.25, 38, 0.9f), {.gain = 0.55f});
    song.play(kick, hits("X...x...x...x...", 0.25, beats, 0.0f), {.gain = 0.8f, .takes = 4});
    song.play(clap, hits("....x.......x...", 0.25, beats, 0.0f), {.gain = 0.35f, .pan = -0.05f, .takes = 4});
    // Fifteen bars of rests keep the snare silent until the last bar, where it enters on beat 2;
    // the clap carries beats 1 and 3 throughout.
    song.play(snare, hits(barsThen("................", 15, "........x.x.xoxx"), 0.25, beats, 0.0f),
              {.gain = 0.3f, .pan = 0.1f, .takes = 4});
    song.play(closedHat, hits("x+o+x+o+x+o+x+o+", 0.25, beats, 0.0f),
              {.gain = 0.13f, .pan = 0.25f, .takes = 4});
    song.play(openHat, hits("..x...x...x...x.", 0.25, beats, 0.0f),
              {.gain = 0.1f, .pan = -0.25f, .takes = 4});
    return song.finish();
}

} // namespace updraft::synth
