#pragma once

namespace updraft {

// Whether the program was started as a developer (`--developer` on the command line of the window app
// or the runner). Off unless a command line turns it on; no build turns it on by itself, and the phone
// build has no command line to pass it.
class DeveloperMode {
public:
    static bool on() { return on_; }
    static void set(bool on) { on_ = on; }

private:
    static inline bool on_ = false;
};

} // namespace updraft
