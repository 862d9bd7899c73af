#pragma once

#include "game/presentation/SynthScore.h"
#include "game/presentation/SynthVoice.h"

#include <cstdint>
#include <map>
#include <vector>

namespace updraft::synth {

// How a part sits in the mix.
struct SynthPart {
    float gain = 1.0f;
    // -1 is hard left, 1 hard right.
    float pan = 0.0f;
    // Share sent to the echoes.
    float echo = 0.0f;
    // Seconds between the tones of a chord that start on the same beat, like a strummed string.
    float strum = 0.0f;
    // The tones of a chord sit alternately this far left and right of `pan`, for width.
    float spread = 0.0f;
    // Differently seeded takes cycled through, so a noisy hit repeated all through a loop does not sound
    // like a copy of itself. Tonal instruments need only one.
    int takes = 1;
};

// Renders parts into one seamless stereo loop: whatever rings past the loop's end (a release, an echo)
// is folded back onto its start, exactly as it sounds when the loop repeats. Music repeats itself, so
// each distinct note is rendered once and mixed in wherever it recurs.
//
// A loop may hold several sections: the score of `beats` beats plays once per section, each in its own
// key (semitones from the score's), so that a long run does not hear one short loop. Unpitched notes
// (pitch 0, the drums) keep their sound in every key.
class SynthSequencer {
public:
    SynthSequencer(double bpm, double beats, std::vector<float> sectionKeys = {0.0f});

    static double loopSeconds(double bpm, double beats, size_t sections = 1) {
        return static_cast<double>(sections) * beats * 60.0 / bpm;
    }

    void play(SynthInstrument instrument, const std::vector<SynthNote>& notes, const SynthPart& part);
    // Ping-pong echoes of the echo send: `repeats` taps `delayBeats` apart, each `feedback` times the last.
    void setEcho(double delayBeats, float feedback, int repeats);
    // The finished loop, interleaved stereo at the music's loudness.
    std::vector<float> finish();

private:
    struct Gains {
        float left;
        float right;
        float send;
    };
    struct Take {
        float pitch;
        size_t gateFrames;
        float velocity;
        uint32_t seed;
        auto operator<=>(const Take&) const = default;
    };

    struct Placement {
        size_t start;
        Gains gains;
    };

    std::vector<SynthNote> throughSections(const std::vector<SynthNote>& score) const;
    static std::vector<float> render(SynthInstrument instrument, const Take& take);
    void mix(const std::vector<float>& voice, size_t start, const Gains& gains);
    void addEchoes();

    double bpm_;
    double sectionBeats_;
    std::vector<float> sectionKeys_;
    std::vector<float> left_;
    std::vector<float> right_;
    std::vector<float> send_;
    double echoBeats_ = 0.75;
    float echoFeedback_ = 0.0f;
    int echoRepeats_ = 0;
};

} // namespace updraft::synth
