#pragma once

#include "game/presentation/SynthVoice.h"

#include <vector>

namespace updraft::synth {

// Unpitched instruments of the music, each a SynthInstrument; they ignore the voice's pitch and length.

std::vector<float> kick(const SynthVoice& voice);
std::vector<float> snare(const SynthVoice& voice);
std::vector<float> clap(const SynthVoice& voice);
std::vector<float> closedHat(const SynthVoice& voice);
std::vector<float> openHat(const SynthVoice& voice);
std::vector<float> shaker(const SynthVoice& voice);
// A soft, low hand drum.
std::vector<float> frameDrum(const SynthVoice& voice);
// Console-style kit: a stepped triangle dropping in pitch, and two rates of stepped noise.
std::vector<float> chipKick(const SynthVoice& voice);
std::vector<float> chipSnare(const SynthVoice& voice);
std::vector<float> chipHat(const SynthVoice& voice);

} // namespace updraft::synth
