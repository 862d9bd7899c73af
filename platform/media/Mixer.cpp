/*
 * Holds a fixed set of volume levels shared by the whole process and converts decibels to linear
 * gain.
 */
#include "platform/media/Mixer.h"

#include <cmath>

namespace updraft {

std::map<std::string, float>& Mixer::parameters() {
    static std::map<std::string, float> values{{"MusicMixer", 0.0f}, {"SoundMixer", 0.0f}};
    return values;
}

// Uses find rather than operator[], so an unknown name never creates a parameter.
bool Mixer::setFloat(const std::string& name, float dB) {
    auto it = parameters().find(name);
    if (it == parameters().end()) {
        return false;
    }
    it->second = dB;
    return true;
}

bool Mixer::getFloat(const std::string& name, float& dB) {
    auto it = parameters().find(name);
    if (it == parameters().end()) {
        return false;
    }
    dB = it->second;
    return true;
}

void Mixer::reset() {
    for (auto& [name, value] : parameters()) {
        value = 0.0f;
    }
}

float Mixer::gain(float dB) {
    // Written as a negation so that NaN is silent too.
    if (!(dB > kSilentDb)) {
        return 0.0f;
    }
    if (dB >= 0.0f) {
        return 1.0f;
    }
    // -20 dB gives 0.1.
    return std::pow(10.0f, dB / 20.0f);
}

} // namespace updraft
