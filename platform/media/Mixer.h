#pragma once

#include <map>
#include <string>

namespace updraft {

// The game's named volume parameters, in decibels: "MusicMixer" governs music sources and "SoundMixer"
// sound effects. 0 dB is full volume; -80 dB or less is silence.
class Mixer {
public:
    static constexpr float kSilentDb = -80.0f;

    // False (and nothing changes) for a name that is not a parameter.
    static bool setFloat(const std::string& name, float dB);
    static bool getFloat(const std::string& name, float& dB);
    // Both parameters back at 0 dB (a fresh start, and tests).
    static void reset();

    // The linear gain 0 .. 1 of a level in dB; levels above 0 dB are held at 1.
    static float gain(float dB);

private:
    static std::map<std::string, float>& parameters();
};

} // namespace updraft
