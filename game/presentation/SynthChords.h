#pragma once

#include <string_view>
#include <vector>

namespace updraft::synth {

// A chord progression written as names with lengths in beats, e.g. "C Am:2 F:2 | G7 Dm7 Bbmaj7 Esus4";
// "|" between bars only helps the eye.
// A name without a length lasts the default (one bar).
class SynthChords {
public:
    struct Chord {
        double beat = 0.0;
        double beats = 0.0;
        int root = 0;               // pitch class, 0 = C
        std::vector<int> intervals; // semitones above the root, the root's 0 first
    };

    // Throws std::invalid_argument naming the token it cannot read.
    SynthChords(std::string_view text, double defaultBeats);

    const Chord& at(double beat) const;
    double totalBeats() const { return total_; }
    const std::vector<Chord>& chords() const { return chords_; }

private:
    std::vector<Chord> chords_;
    double total_ = 0.0;
};

} // namespace updraft::synth
