#pragma once

namespace updraft {

class World;

// A part of the runtime that works on the whole world at a fixed point of the frame (the UI's clicks,
// the contact pass).
class WorldSystem {
public:
    virtual ~WorldSystem() = default;
    // Frame step 2, after the frame's input was set.
    virtual void onInput(World& /*world*/) {}
    // Frame step 6.
    virtual void onContacts(World& /*world*/) {}
};

} // namespace updraft
