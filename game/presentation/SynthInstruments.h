#pragma once

#include "game/presentation/SynthVoice.h"

#include <vector>

namespace updraft::synth {

// Pitched instruments of the music, each a SynthInstrument.

// Bright lead of two detuned saws, its filter closing after the attack, with a late vibrato.
std::vector<float> popLead(const SynthVoice& voice);
// Frequency-modulated electric piano: a bell-like strike that mellows as it fades.
std::vector<float> electricPiano(const SynthVoice& voice);
// Glockenspiel: high, metallic, ringing.
std::vector<float> glockenspiel(const SynthVoice& voice);
// Round bass: sine and a little saw through a low-pass.
std::vector<float> roundBass(const SynthVoice& voice);
// Slow, soft pad of two detuned saws.
std::vector<float> warmPad(const SynthVoice& voice);
// Flute: near-sine with a puff of breath as it speaks and a gentle vibrato.
std::vector<float> flute(const SynthVoice& voice);
// Pure deep sine bass with a soft attack.
std::vector<float> subBass(const SynthVoice& voice);
// Console-style lead: a 25% pulse with volume in sixteen steps.
std::vector<float> chipPulse(const SynthVoice& voice);
// Console-style short blip for fast arpeggios: a thin 12.5% pulse.
std::vector<float> chipBlip(const SynthVoice& voice);
// Console-style bass: a triangle of sixteen steps.
std::vector<float> chipTriangle(const SynthVoice& voice);
// Musette accordion: two reeds tuned slightly apart, beating.
std::vector<float> accordion(const SynthVoice& voice);
// Plucked nylon string (Karplus-Strong).
std::vector<float> guitar(const SynthVoice& voice);
// Plucked upright-style bass (Karplus-Strong, darker and longer).
std::vector<float> pluckBass(const SynthVoice& voice);
// Saw and sub-octave sine through a resonant filter that snaps shut: the driving bass.
std::vector<float> acidBass(const SynthVoice& voice);
// Three detuned saws, short: chord stabs.
std::vector<float> sawStab(const SynthVoice& voice);
// Lead of two detuned saws, mellower than popLead, with a late vibrato.
std::vector<float> sawLead(const SynthVoice& voice);

} // namespace updraft::synth
