#pragma once

#include "platform/media/AnimatorData.h"
#include "platform/world/Component.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace updraft {

class Tintable;

// Named states of keyframed tracks on its object and the object's children, switched by triggers, bools
// and state ends. Runs on scaled time: a time scale of 0 freezes it, transitions included.
//
// Each frame: the first transition that applies switches state (the new state shows its time 0); otherwise
// the state's time advances, events whose time it passes are called, and the pose is applied. A trigger
// stays set until a transition uses it, even while the animator is inactive. A bool transition applies
// while the bool has its value, but never from the state it leads to, so that it does not restart it.
class Animator : public Component {
public:
    std::string initialState; // "" = the first state
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> transitions;
    AnimatorParameters parameters;

    void checkLoaded(std::vector<std::string>& problems) const override;
    void reserveRoom() override;
    void onActivated() override;
    void onFrame() override;

    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name);
    void SetBool(const std::string& name, bool value);
    // Starts a state from its time 0 at once (its pose is applied now).
    void Play(const std::string& state);

    bool getBool(const std::string& name) const;
    bool triggerSet(const std::string& name) const;
    std::string currentState() const;
    float stateTime() const { return time_; }

    // References between the fields that do not hold (unknown states, undeclared parameters, missing
    // track targets), one message each; empty when all is well. Reported on stderr when created.
    std::vector<std::string> problems() const;

private:
    // What the tracks act on, every state's in one list, found again only when the world's structure
    // has changed.
    struct TrackTarget {
        WorldObject* object;
        Tintable* tint;
    };
    const TrackTarget* targetsOf(size_t state);

    int stateIndex(const std::string& name) const;
    void enter(int index);
    bool takeTransition();
    bool transitionApplies(const AnimatorTransition& t) const;
    void advance(float dt);
    // False when an event switched state or took the animator out of play.
    bool fireEventsUpTo(float time);
    void applyPose();
    void applyTrack(const AnimatorTrack& track, const TrackTarget& target);
    bool knownParameter(const std::string& name, bool isTrigger) const;
    void checkState(const AnimatorState& s, std::vector<std::string>& out) const;
    void checkTransition(const AnimatorTransition& t, size_t n, std::vector<std::string>& out) const;

    std::vector<TrackTarget> targets_;
    // Where each state's tracks start in targets_.
    std::vector<size_t> stateStarts_;
    uint64_t targetsVersion_ = 0;
    std::vector<std::string> triggers_;
    std::vector<std::pair<std::string, bool>> bools_;
    int current_ = -1;
    float time_ = 0.0f;
    size_t nextEvent_ = 0;
    uint32_t plays_ = 0;
};

} // namespace updraft
