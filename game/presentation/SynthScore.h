#pragma once

#include <string_view>
#include <vector>

namespace updraft::synth {

class SynthChords;

// One note of a part; times in beats, pitch as a MIDI note number, velocity 0 .. 1.
struct SynthNote {
    double beat = 0.0;
    double beats = 0.0;
    float pitch = 60.0f;
    float velocity = 0.8f;
};

// A word of a score: "E5:1.5" is a name and a length in beats; "G" is a name alone.
struct ScoreToken {
    std::string_view name;
    double beats = 0.0;
    bool hasBeats = false;
};

// Splits at white space; throws std::invalid_argument for a length that is not a positive number.
std::vector<ScoreToken> scoreTokens(std::string_view text);
// "C" = 0 .. "B" = 11, with "#" or "b" after the letter.
int pitchClass(std::string_view name);
// "A4" = 69, "C#5" = 73, "Bb3" = 58.
float notePitch(std::string_view name);

// A tune written as notes and rests ("r") with lengths, bars split by "|", e.g. "E5:1 G5:.5 r:.5 C6:2 |".
// Every bar must fill `beatsPerBar` beats, which catches a mistyped length at once.
std::vector<SynthNote> melody(std::string_view text, double beatsPerBar);

// A rhythm on one pitch, one character per step, repeated to fill `totalBeats`: "X" loudest, "x", "o",
// "+" softest, "-" holds the note before, "." is a rest. Spaces and "|" only help the eye.
std::vector<SynthNote> hits(std::string_view pattern, double stepBeats, double totalBeats, float pitch);

// A rhythm that follows the chords: "1", "3", "5" and "7" are the chord's root, third, fifth and seventh
// (the octave when it has none), "8" the root an octave up, "c" the whole chord in close position; "-" and
// "." as above. Each tone lies at or above `lowest`, within the octave above the chord's root.
std::vector<SynthNote> chordHits(const SynthChords& chords, std::string_view pattern, double stepBeats,
                                 int lowest, float velocity);

// The notes that start within from .. to, moved by `semitones`.
std::vector<SynthNote> excerpt(const std::vector<SynthNote>& notes, double from, double to, float semitones);

} // namespace updraft::synth
