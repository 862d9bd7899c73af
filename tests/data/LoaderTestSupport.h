/*
 * Supplies the components, hook log and temporary asset folder that the loader tests share. A test
 * registers the component classes, writes JSON and sprites into the folder, and has a loader build
 * objects from them; the fields then show what was set. Creation hooks append to one log that
 * lives as long as the process, so a test has to clear it before loading or it will see entries
 * from the test before.
 */
#pragma once

#include "platform/data/LoadError.h"
#include "platform/data/Registry.h"
#include "platform/world/Component.h"
#include "platform/world/SingleInstance.h"
#include "platform/world/WorldObject.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace updraft::test {

// Hooks of the loader tests' components, as "<object>:<what>".
inline std::vector<std::string>& loaderLog() {
    // A static local of an inline function is one object for the whole program, so test files that
    // include this header share the log.
    static std::vector<std::string> log;
    return log;
}

// A field of every kind screen files can set, and an operation.
class Gadget : public Component {
public:
    int count = 0;
    float speed = 0.0f;
    bool flag = false;
    std::string label;
    Vec3 offset{};
    Color tint{};
    SpriteRef sprite;
    ClipRef clip;
    TemplateRef spawn = nullptr;
    // The references start as null, which lets a test tell one that was never resolved from one
    // that was set.
    WorldObject* target = nullptr;
    Gadget* partner = nullptr;
    std::vector<int> counts;
    std::vector<WorldObject*> targets;
    Binding onTap;
    int boosts = 0;

    // It adds instead of assigning, so a call that ran twice shows: two calls with 2 leave 4.
    void Boost(int n) { boosts += n; }
    // Zero passes and -1 is reported. The text is appended, so problems already in the list stay.
    void checkLoaded(std::vector<std::string>& problems) const override {
        if (count < 0) {
            problems.push_back("count must not be negative");
        }
    }
};

// Only ever looked for: a reference to it fails on objects without one.
class Marker : public Component {};

class HookProbe : public Component {
public:
    void onCreated() override { loaderLog().push_back(object().name() + ":created"); }
    void onDestroyed() override { loaderLog().push_back(object().name() + ":destroyed"); }
};

// Notes, when created, whether its references were already set.
class RefChecker : public Component {
public:
    WorldObject* target = nullptr;
    Marker* marker = nullptr;

    void onCreated() override {
        // One missing reference is enough for "refs missing"; a test cannot tell from the log
        // which one it was.
        bool set = target != nullptr && marker != nullptr;
        loaderLog().push_back(object().name() + (set ? ":refs set" : ":refs missing"));
    }
};

class Scoreboard : public Component, public SingleInstance<Scoreboard> {
public:
    int total = 0;
    // It comes before the screen's other components unless the screen file says otherwise.
    Scoreboard() { setOrder(-7); }
    // The instance is registered by the hook and not by the constructor, so it can be reached only
    // once creation hooks have run.
    void onCreated() override { registerInstance(); }
    void Add(int n) { total += n; }
};

// Counts on the screen's TestScoreboard.
class Needy : public Component {};

inline void registerLoaderTestClasses() {
    // The initialiser of a static local runs once, so fixtures can call this function for each
    // test without adding the names to the global registry again.
    static const bool registered = [] {
        Registry& r = Registry::global();
        r.add<Gadget>("TestGadget")
            .field("count", &Gadget::count)
            .field("speed", &Gadget::speed)
            .field("flag", &Gadget::flag)
            .field("label", &Gadget::label)
            .field("offset", &Gadget::offset)
            .field("tint", &Gadget::tint)
            .field("sprite", &Gadget::sprite)
            .field("clip", &Gadget::clip)
            .field("spawn", &Gadget::spawn)
            .field("target", &Gadget::target)
            .field("partner", &Gadget::partner)
            .field("counts", &Gadget::counts)
            .field("targets", &Gadget::targets)
            .field("onTap", &Gadget::onTap)
            .op("Boost", &Gadget::Boost);
        r.add<Marker>("TestMarker");
        r.add<HookProbe>("TestProbe");
        r.add<RefChecker>("TestChecker")
            .field("target", &RefChecker::target)
            .field("marker", &RefChecker::marker);
        r.add<Needy>("TestNeedy").needs("TestScoreboard");
        r.add<Scoreboard>("TestScoreboard").field("total", &Scoreboard::total).op("Add", &Scoreboard::Add);
        return true;
    }();
    (void)registered;
}

// A fresh asset folder named "assets" (so errors name "assets/screens/..."), removed afterwards.
class AssetFolder {
public:
    AssetFolder() {
        std::string pattern = testing::TempDir() + "updraft-loader-XXXXXX";
        // mkdtemp overwrites the six X characters in place, which is why it gets the string's own
        // buffer; afterwards the pattern holds the real folder name.
        if (mkdtemp(pattern.data()) == nullptr) {
            ADD_FAILURE() << "mkdtemp failed for " << pattern;
        }
        scratch_ = pattern;
        path_ = scratch_ + "/assets";
        for (const char* sub : {"screens", "templates", "sprites"}) {
            std::filesystem::create_directories(path_ + "/" + sub);
        }
    }
    // A copy would have a second destructor remove the same folder while the first object still
    // uses it.
    AssetFolder(const AssetFolder&) = delete;
    AssetFolder& operator=(const AssetFolder&) = delete;
    ~AssetFolder() {
        std::error_code ec;
        // The overload with an error code reports a failed removal through it, so no filesystem
        // error is thrown out of the destructor. It removes the scratch folder, and "assets"
        // inside it goes too.
        std::filesystem::remove_all(scratch_, ec);
    }

    const std::string& path() const { return path_; }
    void write(const std::string& relativePath, const std::string& text) const {
        std::filesystem::path file = std::filesystem::path(path_) / relativePath;
        // Makes room for nested names such as "sprites/ui/star.svg", whose "ui" folder the
        // constructor did not create.
        std::filesystem::create_directories(file.parent_path());
        // The temporary stream is closed at the end of the statement, so the text is in the file
        // before a loader opens it.
        std::ofstream(file) << text;
    }

private:
    std::string scratch_;
    std::string path_;
};

// Keeps the order of the errors, so comparing the result also checks the order in which they were
// reported.
inline std::vector<std::string> messages(const std::vector<LoadError>& errors) {
    std::vector<std::string> out;
    for (const LoadError& e : errors) {
        out.push_back(e.toString());
    }
    return out;
}

} // namespace updraft::test
