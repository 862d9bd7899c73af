/*
 * Feeds broken screens and templates to the AssetLoader and checks that it reports exactly the
 * expected errors and leaves the world as it was. A table of cases drives one parameterised test,
 * which writes the templates to a temporary set of assets, loads them, then loads the screen from
 * its text. Errors from both steps gather in one list, so their order is part of the expectation.
 * A separate test shows that the same class needs load without errors once they are met.
 */
#include "data/LoaderTestSupport.h"

#include "platform/data/AssetLoader.h"
#include "platform/world/World.h"

#include <gtest/gtest.h>

#include <utility>

namespace updraft::test {
namespace {

using Files = std::vector<std::pair<std::string, std::string>>;
using Messages = std::vector<std::string>;

// One table entry. Templates are pairs of a file name without .json and the file's text, and the
// expected messages are in the order in which the loader must give them.
struct BrokenInput {
    const char* name;
    Files templates;
    std::string screen;
    Messages expected;
};

// GoogleTest finds this overload through the namespace of its argument, so it has to stay beside
// the struct. It makes failures show the case name instead of raw bytes.
void PrintTo(const BrokenInput& input, std::ostream* out) {
    *out << input.name;
}

// A screen whose first object is sound and has a hook, then the objects under test from /objects/1 on.
std::string screen(const std::string& objects) {
    // The objects are pasted in as text, so several are separated by commas. Cases refer to
    // Watcher as a target that exists but has no TestGadget, so giving it one would change their
    // errors.
    return R"({"objects": [{"name": "Watcher", "components": [{"type": "TestProbe"}, {"type": "TestMarker"}]},
    )" + objects +
           "]}";
}

// This is only the name shown in messages, because the screen is passed as text and not written to
// disk. It has to be defined above the table, whose entries use it while they are being
// initialised.
const std::string kFile = "assets/screens/5-broken.json";

std::string at(const std::string& location, const std::string& message) {
    return kFile + ": " + location + ": " + message;
}

// Fields are reported in the sorted key order of the JSON library, not as written: WrongTypes
// lists count, counts, offset, speed. In BadOverrides the bad keys come first and the wrongly
// typed value follows. A template cycle is described once, where it closes, and whatever uses
// those templates says only that they have errors. A scoreboard that is disabled or under an
// inactive parent does not meet a need. For spawned copies the need is reported at the spawn
// field, even when another template lies in between.
const BrokenInput kBrokenInputs[] = {
    {"SyntaxError",
     {},
     "{\"objects\": [\n  {\"name\": \"A\",\n   \"tag\": }\n]}",
     {at("line 3, column 11",
         "syntax error while parsing value - unexpected '}'; expected '[', '{', or a literal")}},
    {"NotAScreen", {}, "[1, 2]", {kFile + ": expected {\"objects\": [...]}"}},
    {"UnknownTopLevelKey", {}, R"({"objects": [], "camera": 1})", {at("/camera", "unknown key 'camera'")}},
    {"UnknownObjectKey",
     {},
     screen(R"({"name": "A", "colour": "red"})"),
     {at("/objects/1/colour", "unknown key 'colour'")}},
    {"MissingName", {}, screen(R"({"components": []})"), {at("/objects/1", "missing \"name\"")}},
    {"UnknownComponent",
     {},
     screen(R"({"name": "A", "components": [{"type": "TestGizmo"}]})"),
     {at("/objects/1/components/0/type", "unknown component 'TestGizmo'")}},
    {"UnknownField",
     {},
     screen(R"({"name": "A", "components": [{"type": "TestGadget", "speeed": 1}]})"),
     {at("/objects/1/components/0/speeed", "unknown field 'speeed' of TestGadget")}},
    {"WrongTypes",
     {},
     screen(R"({"name": "A", "position": [1], "components": [
        {"type": "TestGadget", "count": 1.5, "speed": "fast", "offset": [1], "counts": [1, "two"]}]})"),
     {at("/objects/1/position", "expected a vector [x, y] or [x, y, z]"),
      at("/objects/1/components/0/count", "expected an int"),
      at("/objects/1/components/0/counts", "expected an int"),
      at("/objects/1/components/0/offset", "expected a vector [x, y] or [x, y, z]"),
      at("/objects/1/components/0/speed", "expected a number")}},
    {"UnknownTemplate",
     {},
     screen(R"({"template": "Coyn", "name": "C"})"),
     {at("/objects/1/template", "unknown template 'Coyn'")}},
    {"UnknownTemplateInField",
     {},
     screen(R"({"name": "A", "components": [{"type": "TestGadget", "spawn": "Coyn"}]})"),
     {at("/objects/1/components/0/spawn", "unknown template 'Coyn'")}},
    {"UnknownSpriteAndClip",
     {},
     screen(R"({"name": "A", "components": [
        {"type": "TestGadget", "sprite": "ui/moon", "clip": "bang"}, {"type": "TestGadget", "sprite": "../secret"}]})"),
     {at("/objects/1/components/0/clip", "unknown sound clip 'bang'"),
      at("/objects/1/components/0/sprite", "unknown sprite 'ui/moon'"),
      at("/objects/1/components/1/sprite",
         "sprite name '../secret' must be a path inside the sprites folder")}},
    {"UnknownPath",
     {},
     screen(R"({"name": "A", "components": [{"type": "TestGadget", "target": "/Nowhere"}]})"),
     {at("/objects/1/components/0/target", "unknown path '/Nowhere'")}},
    {"RelativePathInScreen",
     {},
     screen(R"({"name": "A", "components": [{"type": "TestGadget", "target": "Watcher"}]})"),
     {at("/objects/1/components/0/target", "relative path 'Watcher' outside a template: start it with '/'")}},
    {"ComponentMissingOnTarget",
     {},
     screen(R"({"name": "A", "components": [{"type": "TestGadget", "partner": "/Watcher"}]})"),
     {at("/objects/1/components/0/partner", "'/Watcher' has no TestGadget")}},
    {"BadBindings",
     {},
     screen(R"({"name": "A", "components": [
        {"type": "TestGadget", "onTap": "/Watcher:TestGadget.Jump"},
        {"type": "TestGadget", "onTap": {"call": "TestScoreboard.Add", "args": ["x"]}},
        {"type": "TestGadget", "onTap": "TestNothing.Go"},
        {"type": "TestGadget", "onTap": "/Watcher:TestGadget.Boost"},
        {"type": "TestGadget", "onTap": {"call": "/Watcher:TestGadget.Boost", "args": [1]}}]})"),
     {at("/objects/1/components/0/onTap", "unknown operation 'Jump' of TestGadget"),
      at("/objects/1/components/1/onTap", "argument 1 of TestScoreboard.Add must be int"),
      at("/objects/1/components/2/onTap", "unknown component 'TestNothing'"),
      at("/objects/1/components/3/onTap", "TestGadget.Boost takes 1 argument(s)"),
      at("/objects/1/components/4/onTap", "'/Watcher' has no TestGadget")}},
    {"BadOverrides",
     {},
     screen(R"({"template": "Coin", "name": "C", "overrides": {
        "TestGadget.cont": 2, "Shyne:TestGadget.count": 2, "Shine:TestMarker.count": 2, "count": 2,
        "Shine:TestGadget.count": "two"}})"),
     {at("/objects/1/overrides/Shine:TestMarker.count", "'Shine' of template 'Coin' has no TestMarker"),
      at("/objects/1/overrides/Shyne:TestGadget.count", "no child 'Shyne' in template 'Coin'"),
      at("/objects/1/overrides/TestGadget.cont", "unknown field 'cont' of TestGadget"),
      at("/objects/1/overrides/count", "expected \"Class.field\" or \"Child/Path:Class.field\""),
      at("/objects/1/overrides/Shine:TestGadget.count", "expected an int")}},
    {"TemplateCycle",
     {{"A", R"({"name": "A", "children": [{"template": "B", "name": "B1"}]})"},
      {"B", R"({"name": "B", "children": [{"template": "A", "name": "A1"}]})"}},
     screen(R"({"template": "A", "name": "A1"})"),
     {"assets/templates/B.json: /children/0/template: template cycle A -> B -> A",
      "assets/templates/A.json: /children/0/template: template 'B' has errors",
      at("/objects/1/template", "template 'A' has errors")}},
    {"ComponentProblemFoundAfterLoading",
     {},
     screen(R"({"name": "A", "components": [{"type": "TestGadget", "count": -1}]})"),
     {at("/objects/1/components/0", "count must not be negative")}},
    {"ErrorInsideATemplate",
     {{"Nest",
       R"({"name": "Nest", "components": [{"type": "TestGadget", "count": "many", "target": "Egg"}]})"}},
     screen(
         R"({"template": "Nest", "name": "N"}, {"name": "B", "components": [{"type": "TestGadget", "spawn": "Nest"}]})"),
     {"assets/templates/Nest.json: /components/0/count: expected an int",
      "assets/templates/Nest.json: /components/0/target: unknown path 'Egg'",
      at("/objects/1/template", "template 'Nest' has errors"),
      at("/objects/2/components/0/spawn", "template 'Nest' has errors")}},
    {"NeededClassMissing",
     {{"Needs", R"({"name": "Needs", "components": [{"type": "TestNeedy"}]})"}},
     screen(R"({"name": "A", "components": [{"type": "TestNeedy"}]}, {"template": "Needs", "name": "N"})"),
     {at("/objects/1/components/0", "TestNeedy needs an active TestScoreboard on the screen"),
      "assets/templates/Needs.json: /components/0: TestNeedy needs an active TestScoreboard on the screen"}},
    {"NeededClassSwitchedOff",
     {},
     screen(R"({"name": "A", "components": [{"type": "TestNeedy"}]},
               {"name": "Off", "active": false, "children": [{"name": "Board", "components": [{"type": "TestScoreboard"}]}]},
               {"name": "Disabled", "components": [{"type": "TestScoreboard", "enabled": false}]})"),
     {at("/objects/1/components/0", "TestNeedy needs an active TestScoreboard on the screen")}},
    {"NeededClassMissingForCopies",
     {{"Needs", R"({"name": "Needs", "children": [{"name": "In", "components": [{"type": "TestNeedy"}]}]})"},
      {"Outer", R"({"name": "Outer", "components": [{"type": "TestGadget", "spawn": "Needs"}]})"}},
     screen(R"({"name": "A", "components": [{"type": "TestGadget", "spawn": "Needs"}]},
               {"name": "B", "components": [{"type": "TestGadget", "spawn": "Outer"}]})"),
     {at("/objects/1/components/0/spawn",
         "template 'Needs' brings a TestNeedy, which needs an active TestScoreboard on the screen"),
      at("/objects/2/components/0/spawn",
         "template 'Outer' brings a TestNeedy, which needs an active TestScoreboard on the screen")}},
};

// Adds nothing to the base class but gives the parameterised suite its name.
class LoadErrors : public ::testing::TestWithParam<BrokenInput> {};

TEST_P(LoadErrors, GivesExactlyTheseErrorsAndLeavesNothingBuilt) {
    registerLoaderTestClasses();
    // The log is shared between tests, so entries left by an earlier one have to go before the
    // final check.
    loaderLog().clear();
    const BrokenInput& input = GetParam();
    AssetFolder assets;
    assets.write("sprites/ui/star.svg", "<svg/>");
    // The child Shine gives BadOverrides one path that resolves, beside the misspelt Shyne that
    // does not.
    assets.write("templates/Coin.json", R"({"name": "Coin", "components": [{"type": "TestGadget"}],
        "children": [{"name": "Shine", "components": [{"type": "TestGadget"}]}]})");
    for (const auto& [name, text] : input.templates) {
        assets.write("templates/" + name + ".json", text);
    }
    AssetLoader loader(assets.path());
    // Only pop exists as a clip, which is why bang is reported as unknown.
    loader.setClipExists([](const std::string& name) { return name == "pop"; });
    std::vector<LoadError> errors;
    World world;
    // This object was there before the load, so a cleanup that removes too much would be noticed
    // as well.
    world.createObject("Kept");

    // The result is not checked, because some cases have broken templates on purpose. Their errors
    // stay in the list, ahead of those from the screen.
    loader.loadTemplates(errors);
    world.beginBatch();
    EXPECT_FALSE(loader.loadScreenJson(world, input.screen, kFile, errors));
    world.endBatch();
    // Destroyed objects are flushed before the counts below, so that ones still waiting for
    // removal do not affect them.
    world.flushDestroyed();

    EXPECT_EQ(messages(errors), input.expected);
    ASSERT_EQ(world.roots().size(), 1u) << "only the object that was there before";
    // Counting roots alone would miss objects left beneath Kept, so the total is compared too.
    EXPECT_EQ(world.objectCount(), 1u);
    // Watcher is sound and carries a TestProbe, so an empty log shows that no hook ran even for
    // the good part of a failed screen.
    EXPECT_TRUE(loaderLog().empty()) << ::testing::PrintToString(loaderLog());
}

// The same needs met: the screen holds the scoreboard, on an object after the ones that need it.
TEST(LoadNeeds, AScreenHoldingWhatItsClassesNeedLoads) {
    registerLoaderTestClasses();
    AssetFolder assets;
    assets.write("templates/Needs.json", R"({"name": "Needs", "components": [{"type": "TestNeedy"}]})");
    assets.write("templates/Outer.json",
                 R"({"name": "Outer", "components": [{"type": "TestGadget", "spawn": "Needs"}]})");
    AssetLoader loader(assets.path());
    std::vector<LoadError> errors;
    ASSERT_TRUE(loader.loadTemplates(errors)) << ::testing::PrintToString(messages(errors));
    World world;
    // Board comes last, so needs can be judged only after the whole screen has been read. The
    // spawn field reaches TestNeedy through Outer and then Needs, which covers the nested case as
    // well.
    EXPECT_TRUE(loader.loadScreenJson(world, R"({"objects": [
        {"name": "A", "components": [{"type": "TestNeedy"}, {"type": "TestGadget", "spawn": "Outer"}]},
        {"template": "Needs", "name": "N"},
        {"name": "Board", "components": [{"type": "TestScoreboard"}]}]})",
                                      kFile, errors));
    EXPECT_EQ(messages(errors), Messages{});
}

// GoogleTest accepts only letters, digits and underscores in these names and wants them unique, so
// the name of a new table entry must follow that.
INSTANTIATE_TEST_SUITE_P(BrokenInputs, LoadErrors, ::testing::ValuesIn(kBrokenInputs),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace updraft::test
