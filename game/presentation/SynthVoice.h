#pragma once

#include <cstdint>
#include <vector>

namespace updraft::synth {

// What an instrument is asked to play: one note, rendered mono with its own release tail.
struct SynthVoice {
    float hz = 440.0f;
    // How long the key is held; the sound may ring on after it.
    float seconds = 0.5f;
    float velocity = 0.8f;
    // For the instruments that use noise, so no two notes hiss alike.
    uint32_t seed = 1;
};

using SynthInstrument = std::vector<float> (*)(const SynthVoice& voice);

} // namespace updraft::synth
