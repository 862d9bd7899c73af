/*
 * Shared tools for the world tests: a component that records its hooks, a template built in code
 * and a helper that steps frames. Probes write through a plain pointer into a log the caller owns,
 * so the hooks of several objects can be compared in one sequence. That log must outlive the
 * probes, since destruction is logged too.
 */
#pragma once

#include "platform/world/Component.h"
#include "platform/world/Template.h"
#include "platform/world/Time.h"
#include "platform/world/World.h"
#include "platform/world/WorldObject.h"

#include <functional>
#include <string>
#include <vector>

namespace updraft::test {

// Records every hook it receives as "<object>:<hook>" into a shared log.
class Probe : public Component {
public:
    explicit Probe(std::vector<std::string>* log = nullptr) : log_(log) {}
    void setLog(std::vector<std::string>* log) { log_ = log; }

    void onCreated() override { note("created"); }
    void onActivated() override { note("activated"); }
    void onDeactivated() override { note("deactivated"); }
    void onFirstFrame() override { note("first"); }
    void onFrame() override {
        ++frames;
        // Frames are counted either way. Logging them is off by default, so tests that compare
        // hooks need not list a line for each frame.
        if (logFrames) {
            note("frame");
        }
    }
    void onDestroyed() override { note("destroyed"); }

    int frames = 0;
    bool logFrames = false;

private:
    void note(const char* hook) {
        if (log_ != nullptr) {
            log_->push_back(object().name() + ":" + hook);
        }
    }
    std::vector<std::string>* log_;
};

// A template made in code: builds a root (active or not) with one child, each with a probe.
class CodeTemplate : public Template {
public:
    CodeTemplate(std::string name, bool active, std::vector<std::string>* log)
        : name_(std::move(name)), active_(active), log_(log) {}
    const std::string& name() const override { return name_; }
    WorldObject* build(World& world, WorldObject* parent) const override {
        WorldObject* root = world.createObject(name_, parent);
        root->addComponent<Probe>(log_);
        WorldObject* child = world.createObject(name_ + "Child", root);
        child->addComponent<Probe>(log_);
        // Comes last, so the child and both probes already exist when the root is switched off.
        root->setActive(active_);
        return root;
    }

private:
    std::string name_;
    bool active_;
    std::vector<std::string>* log_;
};

// With the default step, 60 frames make one second of unscaled time; the frame counts expected by
// the tests rest on that.
inline void runFrames(World& world, int n, float dt = 1.0f / 60.0f) {
    for (int i = 0; i < n; ++i) {
        world.frame(dt, {});
    }
}

} // namespace updraft::test
