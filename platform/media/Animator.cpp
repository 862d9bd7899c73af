/*
 * Plays one state at a time, posing objects from its tracks and calling its events. onFrame either
 * lets takeTransition switch state or hands the frame's time to advance, which loops, moves on to
 * the next state or holds at the end. Every switch goes through enter, which resets time_ and
 * nextEvent_ and raises plays_, so code that has called out can tell that the state was changed
 * under it. Poses are written through a cached list of targets.
 */
#include "platform/media/Animator.h"

#include "platform/media/Tintable.h"
#include "platform/world/Time.h"
#include "platform/world/World.h"
#include "platform/world/WorldObject.h"

#include <algorithm>
#include <iostream>

namespace updraft {

void Animator::checkLoaded(std::vector<std::string>& out) const {
    std::vector<std::string> found = problems();
    out.insert(out.end(), found.begin(), found.end());
}

// The track targets are first looked up when the animator first poses, often long after the object was
// made (a pooled copy waits in its queue, a wave's object stays inactive until its wave).
void Animator::reserveRoom() {
    // targetsOf clears and refills both lists, which keeps their capacity, so a refill need not
    // allocate while the states keep their size.
    size_t tracks = 0;
    for (const AnimatorState& s : states) {
        tracks += s.tracks.size();
    }
    targets_.reserve(tracks);
    stateStarts_.reserve(states.size());
}

// Every activation starts over from time 0. No initialState means state 0; no states, or a name
// that matches none, gives -1 and nothing is entered.
void Animator::onActivated() {
    int start = initialState.empty() ? (states.empty() ? -1 : 0) : stateIndex(initialState);
    if (start >= 0) {
        enter(start);
    }
}

void Animator::onFrame() {
    float dt = Time::deltaTime();
    // current_ must be tested before takeTransition, whose checks index states with it. After a
    // transition dt is not spent on the new state.
    if (dt <= 0.0f || current_ < 0 || takeTransition()) {
        return;
    }
    advance(dt);
}

void Animator::SetTrigger(const std::string& name) {
    if (!knownParameter(name, true)) {
        std::cerr << "Animator on " << object().path() << ": no trigger named '" << name << "'\n";
        return;
    }
    // A trigger is held once however often it is set, so two calls before the next frame cause one
    // transition, not two.
    if (!triggerSet(name)) {
        triggers_.push_back(name);
    }
}

void Animator::ResetTrigger(const std::string& name) {
    std::erase(triggers_, name);
}

void Animator::SetBool(const std::string& name, bool value) {
    if (!knownParameter(name, false)) {
        std::cerr << "Animator on " << object().path() << ": no bool named '" << name << "'\n";
        return;
    }
    for (auto& [key, v] : bools_) {
        if (key == name) {
            v = value;
            return;
        }
    }
    bools_.emplace_back(name, value);
}

void Animator::Play(const std::string& state) {
    int index = stateIndex(state);
    if (index < 0) {
        std::cerr << "Animator on " << object().path() << ": no state named '" << state << "'\n";
        return;
    }
    enter(index);
}

bool Animator::getBool(const std::string& name) const {
    for (const auto& [key, v] : bools_) {
        if (key == name) {
            return v;
        }
    }
    return false;
}

bool Animator::triggerSet(const std::string& name) const {
    return std::find(triggers_.begin(), triggers_.end(), name) != triggers_.end();
}

std::string Animator::currentState() const {
    return current_ >= 0 ? states[static_cast<size_t>(current_)].name : std::string{};
}

int Animator::stateIndex(const std::string& name) const {
    for (size_t n = 0; n < states.size(); ++n) {
        if (states[n].name == name) {
            return static_cast<int>(n);
        }
    }
    return -1;
}

// index must be a valid state. Events at time 0 are not called here but left to advance, with
// nextEvent_ back at the first.
void Animator::enter(int index) {
    current_ = index;
    time_ = 0.0f;
    nextEvent_ = 0;
    ++plays_;
    applyPose();
}

bool Animator::takeTransition() {
    // List order is priority: the first match wins, and only its own trigger is cleared.
    for (const AnimatorTransition& t : transitions) {
        if (transitionApplies(t)) {
            if (t.onTrigger()) {
                ResetTrigger(t.trigger);
            }
            enter(stateIndex(t.to));
            return true;
        }
    }
    return false;
}

bool Animator::transitionApplies(const AnimatorTransition& t) const {
    if (!t.fromAny() && t.from != states[static_cast<size_t>(current_)].name) {
        return false;
    }
    // A transition to an unknown state never applies, so enter is not given -1 and the trigger
    // stays set.
    int to = stateIndex(t.to);
    if (to < 0) {
        return false;
    }
    // A trigger may lead to the state already playing and restarts it; being used up, it does so
    // once.
    if (t.onTrigger()) {
        return triggerSet(t.trigger);
    }
    return to != current_ && getBool(t.boolName) == t.value;
}

void Animator::advance(float dt) {
    time_ += dt;
    size_t hops = 0;
    while (true) {
        const AnimatorState& s = states[static_cast<size_t>(current_)];
        // Whole rounds come off one at a time so that each calls its events: at a time_ of 2.2
        // with length 1, two rounds are played out and 0.2 is left for the call after the loop.
        // Length 0 must stay out, as the subtraction would never end.
        if (s.loop && s.length > 0.0f) {
            while (time_ >= s.length) {
                if (!fireEventsUpTo(s.length)) {
                    return;
                }
                time_ -= s.length;
                nextEvent_ = 0;
            }
            break;
        }
        if (time_ < s.length) {
            break;
        }
        if (!fireEventsUpTo(s.length)) {
            return;
        }
        int next = s.next.empty() ? -1 : stateIndex(s.next);
        // The hop limit stops a ring of zero-length states from spinning forever.
        if (next < 0 || ++hops > states.size()) {
            // Holding pins time_ to the end. The next frame comes back here, and nextEvent_ keeps
            // the events already called from being called again.
            time_ = s.length;
            break;
        }
        // Taken before enter, which zeroes time_: 1.2 s into a state of 1 s starts the next one
        // 0.2 s in.
        float over = time_ - s.length;
        enter(next);
        time_ = over;
    }
    if (fireEventsUpTo(time_)) {
        applyPose();
    }
}

bool Animator::fireEventsUpTo(float time) {
    const std::vector<AnimatorEvent>& events = states[static_cast<size_t>(current_)].events;
    // plays_ rather than current_ is compared, because an event that plays the same state again
    // leaves the index alone.
    uint32_t play = plays_;
    while (nextEvent_ < events.size() && events[nextEvent_].time <= time) {
        // Counted before the call, which may play another state or switch this animator off.
        const Binding& call = events[nextEvent_++].call;
        call.invoke();
        if (plays_ != play || !isLive()) {
            return false;
        }
    }
    return true;
}

void Animator::applyPose() {
    if (current_ < 0) {
        return;
    }
    const auto state = static_cast<size_t>(current_);
    const std::vector<AnimatorTrack>& tracks = states[state].tracks;
    const TrackTarget* targets = targetsOf(state);
    // What the current state has no track for keeps the value it had before.
    for (size_t n = 0; n < tracks.size(); ++n) {
        applyTrack(tracks[n], targets[n]);
    }
}

// The result points into targets_ and holds until the next refill. With states of 2, 0 and 3
// tracks the starts are 0, 2 and 2.
const Animator::TrackTarget* Animator::targetsOf(size_t state) {
    const uint64_t version = world().structureVersion();
    size_t count = 0;
    for (const AnimatorState& s : states) {
        count += s.tracks.size();
    }
    if (version != targetsVersion_ || count != targets_.size() || stateStarts_.size() != states.size()) {
        targets_.clear();
        stateStarts_.clear();
        for (const AnimatorState& s : states) {
            stateStarts_.push_back(targets_.size());
            for (const AnimatorTrack& track : s.tracks) {
                WorldObject* target = track.target.empty() ? &object() : object().find(track.target);
                targets_.push_back({target, target != nullptr ? target->getComponent<Tintable>() : nullptr});
            }
        }
        targetsVersion_ = version;
    }
    return targets_.data() + stateStarts_[state];
}

void Animator::applyTrack(const AnimatorTrack& track, const TrackTarget& found) {
    WorldObject* target = found.object;
    if (target == nullptr || target->destroyed()) {
        return;
    }
    std::array<float, 4> v = track.sample(time_);
    switch (track.property) {
    case AnimatedProperty::Position:
        target->setLocalPosition({v[0], v[1], v[2]});
        return;
    case AnimatedProperty::Scale:
        target->setLocalScale({v[0], v[1], v[2]});
        return;
    case AnimatedProperty::Rotation:
        target->setLocalRotation(v[0]);
        return;
    case AnimatedProperty::Active:
        target->setActive(v[0] > 0.5f);
        return;
    case AnimatedProperty::Color:
    case AnimatedProperty::Alpha:
        break;
    }
    Tintable* tint = found.tint;
    if (tint == nullptr) {
        return;
    }
    if (track.property == AnimatedProperty::Color) {
        tint->setTint({v[0], v[1], v[2], v[3]});
        return;
    }
    // Alpha rewrites only a, while a Color track sets all four channels, so with both on one
    // object the one later in the list decides the alpha.
    Color c = tint->tint();
    c.a = v[0];
    tint->setTint(c);
}

// While parameters.declared() is false every name is accepted, by the setters as well as by the
// checks.
bool Animator::knownParameter(const std::string& name, bool isTrigger) const {
    if (!parameters.declared()) {
        return true;
    }
    return isTrigger ? parameters.hasTrigger(name) : parameters.hasBool(name);
}

std::vector<std::string> Animator::problems() const {
    std::vector<std::string> out;
    // None of these findings stops playback: an unknown next state holds at the end, a transition
    // to an unknown state never applies, and a track without an object is skipped.
    if (!initialState.empty() && stateIndex(initialState) < 0) {
        out.push_back("the initial state '" + initialState + "' is not one of its states");
    }
    for (const AnimatorState& s : states) {
        checkState(s, out);
    }
    for (size_t n = 0; n < transitions.size(); ++n) {
        checkTransition(transitions[n], n, out);
    }
    return out;
}

void Animator::checkState(const AnimatorState& s, std::vector<std::string>& out) const {
    if (!s.next.empty() && stateIndex(s.next) < 0) {
        out.push_back("state '" + s.name + "': the next state '" + s.next + "' is not one of its states");
    }
    for (const AnimatorTrack& t : s.tracks) {
        if (!t.target.empty() && object().find(t.target) == nullptr) {
            out.push_back("state '" + s.name + "': no object '" + t.target + "' below it for a track");
        }
    }
}

void Animator::checkTransition(const AnimatorTransition& t, size_t n, std::vector<std::string>& out) const {
    std::string at = "transition " + std::to_string(n) + ": ";
    if (!t.fromAny() && stateIndex(t.from) < 0) {
        out.push_back(at + "'" + t.from + "' is not one of its states");
    }
    if (stateIndex(t.to) < 0) {
        out.push_back(at + "'" + t.to + "' is not one of its states");
    }
    if (t.onTrigger() && !knownParameter(t.trigger, true)) {
        out.push_back(at + "the trigger '" + t.trigger + "' is not declared in its parameters");
    }
    if (!t.onTrigger() && !knownParameter(t.boolName, false)) {
        out.push_back(at + "the bool '" + t.boolName + "' is not declared in its parameters");
    }
}

} // namespace updraft
