#pragma once

#include <string>
#include <vector>

namespace updraft {

// One sound the game makes for itself at start-up. `render` returns interleaved samples in -1 .. 1,
// `channels` per frame, `seconds` long; it is deterministic, so every start sounds the same.
struct ClipSpec {
    std::string name;
    float seconds;
    int sampleRate;
    int channels;
    bool loops;
    std::vector<float> (*render)();
};

// Every sound and music clip of the game, by name: "sfx/..." effects (mono, one-shot), "engine/..."
// burner loops and "music/track1" .. "music/track5" (stereo loops).
class SoundBank {
public:
    static const std::vector<ClipSpec>& clips();
};

} // namespace updraft
