/*
 * Tests templates: reading their files, using them in screens or in other templates, and copying
 * them at run time. The fixture writes four templates, which a test loads before it builds a
 * screen or calls instantiate. Most checks follow references, because a relative path must lead
 * into the copy that holds it while an absolute one leads into the world. The shared log shows
 * that hooks ran after those references were set.
 */
#include "data/LoaderTestSupport.h"

#include "platform/data/AssetLoader.h"
#include "platform/world/World.h"

#include <gtest/gtest.h>

namespace updraft::test {
namespace {

using Log = std::vector<std::string>;

// A bird whose fields name parts of its own copy, and a flock made of two birds.
const char* kBird = R"({"name": "Bird", "components": [
    {"type": "TestGadget", "count": 1, "target": "Wing", "partner": "Wing", "targets": [".", "Wing/Tip"],
     "onTap": {"call": "Wing:TestGadget.Boost", "args": [2]}},
    {"type": "TestChecker", "target": "Wing/Tip", "marker": "Wing"}],
  "children": [{"name": "Wing", "components": [{"type": "TestGadget"}, {"type": "TestMarker"}],
                "children": [{"name": "Tip"}]}]})";

// An override key without a part before the colon means the root of the used template, while
// "Wing:" picks a child below it. The flock's own target reaches through Leader into the bird's
// Wing.
const char* kFlock = R"({"name": "Flock", "components": [{"type": "TestGadget", "target": "Leader/Wing"}],
  "children": [
    {"template": "Bird", "name": "Leader", "overrides": {"TestGadget.count": 5, "Wing:TestGadget.label": "lead"}},
    {"template": "Bird", "name": "Follower", "position": [1, 0]}]})";

class TemplateLoad : public ::testing::Test {
protected:
    TemplateLoad() {
        registerLoaderTestClasses();
        loaderLog().clear();
        assets.write("templates/Bird.json", kBird);
        assets.write("templates/Flock.json", kFlock);
        // The probe logs its creation, so this template shows when the hook runs for an object
        // that starts inactive.
        assets.write("templates/Sleeper.json",
                     R"({"name": "Sleeper", "active": false, "components": [{"type": "TestProbe"}]})");
        assets.write("templates/Homing.json",
                     R"({"name": "Homing", "components": [{"type": "TestGadget", "target": "/Base"}]})");
    }

    void loadTemplates() {
        ASSERT_TRUE(loader.loadTemplates(errors)) << ::testing::PrintToString(messages(errors));
    }

    void loadScreen(const std::string& json) {
        world.beginBatch();
        // The result is checked only after endBatch, so a failed load still closes the batch
        // before the assertion returns.
        bool ok = loader.loadScreenJson(world, json, "assets/screens/4-test.json", errors);
        world.endBatch();
        ASSERT_TRUE(ok) << ::testing::PrintToString(messages(errors));
    }

    // Passes null on, so looking up a path that does not exist gives a null gadget instead of
    // calling a method on nothing.
    static Gadget* gadget(WorldObject* o) { return o != nullptr ? o->getComponent<Gadget>() : nullptr; }

    AssetFolder assets;
    AssetLoader loader{assets.path()};
    std::vector<LoadError> errors;
    World world;
};

// The files are read on several threads: broken ones among many are still reported once each and in the
// order of their names, and the sound ones still load.
TEST_F(TemplateLoad, BrokenFilesAmongManyAreReportedInTheOrderOfTheirNames) {
    Log expected;
    // The letters' codes choose the kind of damage: 'B' is 66, divisible by 3, so B, E, H and K
    // get a missing value and the other eight an unfinished list.
    for (char c = 'A'; c <= 'L'; ++c) {
        const std::string name = std::string("Broken") + c;
        assets.write("templates/" + name + ".json", c % 3 == 0 ? "{\"name\": }" : "[1,");
        // In the first text the stray brace is the tenth character. The second has three
        // characters, so its end is reported at column 4.
        expected.push_back("assets/templates/" + name + ".json: line 1, column " + (c % 3 == 0 ? "10" : "4") +
                           ": syntax error while parsing value - " +
                           (c % 3 == 0 ? "unexpected '}'; expected '[', '{', or a literal"
                                       : "unexpected end of input; expected '[', '{', or a literal"));
    }
    // One broken file makes the result false, but the loop below shows that this does not discard
    // the templates that were read.
    EXPECT_FALSE(loader.loadTemplates(errors));
    EXPECT_EQ(messages(errors), expected);
    for (const char* sound : {"Bird", "Flock", "Homing", "Sleeper"}) {
        EXPECT_NE(loader.findTemplate(sound), nullptr) << sound;
    }
}

TEST_F(TemplateLoad, CopiesTakeOverridesAndNameTheirOwnParts) {
    loadTemplates();
    // B1 overrides values and B2 does not, so anything leaking from one copy into the other would
    // show in B2.
    loadScreen(R"({"objects": [
      {"template": "Bird", "name": "B1", "position": [3, 4], "overrides": {
        "TestGadget.count": 9, "TestGadget.target": "Wing/Tip", "Wing:TestGadget.label": "left",
        "Wing:TestGadget.enabled": false}},
      {"template": "Bird", "name": "B2"},
      {"template": "Flock", "name": "F"}]})");

    WorldObject* b1 = world.find("/B1");
    WorldObject* b2 = world.find("/B2");
    ASSERT_TRUE(b1 != nullptr && b2 != nullptr);
    EXPECT_EQ(b1->localPosition(), Vec3(3, 4, 0));
    EXPECT_EQ(gadget(b1)->count, 9);
    EXPECT_EQ(gadget(b1)->target, world.find("/B1/Wing/Tip")) << "an overridden path is relative to the copy";
    EXPECT_EQ(gadget(b1)->partner, gadget(world.find("/B1/Wing")));
    // The path "." is the copy's own root, so the first entry is B1 itself.
    EXPECT_EQ(gadget(b1)->targets, (std::vector<WorldObject*>{b1, world.find("/B1/Wing/Tip")}));
    EXPECT_EQ(gadget(world.find("/B1/Wing"))->label, "left");
    EXPECT_FALSE(gadget(world.find("/B1/Wing"))->enabled());
    EXPECT_TRUE(gadget(world.find("/B2/Wing"))->enabled());

    EXPECT_EQ(gadget(b2)->count, 1);
    EXPECT_EQ(gadget(b2)->target, world.find("/B2/Wing"));
    EXPECT_EQ(gadget(world.find("/B2/Wing"))->label, "");
    ASSERT_TRUE(gadget(b2)->onTap.invoke());
    // B2's binding calls Boost with 2 on B2's Wing. The zero for B1 on the next line shows that
    // the call is bound per copy.
    EXPECT_EQ(gadget(world.find("/B2/Wing"))->boosts, 2);
    EXPECT_EQ(gadget(world.find("/B1/Wing"))->boosts, 0);

    // A template inside a template: each copy's relative paths start at its own root.
    EXPECT_EQ(gadget(world.find("/F"))->target, world.find("/F/Leader/Wing"));
    EXPECT_EQ(gadget(world.find("/F/Leader"))->count, 5);
    // Leader's "Wing" starts at Leader, whereas the flock's "Leader/Wing" starts at F; both end at
    // the same object.
    EXPECT_EQ(gadget(world.find("/F/Leader"))->target, world.find("/F/Leader/Wing"));
    EXPECT_EQ(gadget(world.find("/F/Leader/Wing"))->label, "lead");
    EXPECT_EQ(gadget(world.find("/F/Follower"))->target, world.find("/F/Follower/Wing"));
    EXPECT_EQ(world.find("/F/Follower")->localPosition(), Vec3(1, 0, 0));

    // The names in the log are those given by the screen or the flock, so they were in place
    // before the hooks ran. F itself has no entry because a flock's root carries no checker.
    EXPECT_EQ(loaderLog(), (Log{"B1:refs set", "B2:refs set", "Leader:refs set", "Follower:refs set"}));
}

TEST_F(TemplateLoad, TellsWhichComponentsItsRootCarries) {
    loadTemplates();
    TemplateRef bird = loader.findTemplate("Bird");
    ASSERT_NE(bird, nullptr);
    EXPECT_TRUE(bird->rootCarries("TestGadget"));
    EXPECT_TRUE(bird->rootCarries("TestChecker"));
    EXPECT_FALSE(bird->rootCarries("TestMarker")) << "only its wing carries one";
    // Flock holds two birds with checkers, but as children they do not count towards its root.
    EXPECT_FALSE(loader.findTemplate("Flock")->rootCarries("TestChecker"))
        << "a used template's root is a child";
}

TEST_F(TemplateLoad, AUseCanReplaceAChildByNameOrAddOne) {
    loadTemplates();
    // The child named Leader matches one in the template and takes its place; Nest matches none
    // and is added.
    loadScreen(R"({"objects": [
      {"template": "Flock", "name": "F", "overrides": {"Leader:TestGadget.count": 7},
       "children": [
         {"template": "Bird", "name": "Leader", "overrides": {"TestGadget.count": 3}},
         {"name": "Nest", "components": [{"type": "TestGadget", "target": "Leader/Wing"}]}]},
      {"template": "Flock", "name": "G"}]})");

    EXPECT_EQ(gadget(world.find("/F"))->target, world.find("/F/Leader/Wing"));
    // The replacement sets 3 for itself and the surrounding use then sets 7, so the outer override
    // is applied last.
    EXPECT_EQ(gadget(world.find("/F/Leader"))->count, 7) << "the use's overrides apply to its replacements";
    EXPECT_EQ(gadget(world.find("/F/Leader/Wing"))->label, "") << "the template's own Leader is gone";
    // The template's two children plus the two given here, less the Leader that was replaced, make
    // three.
    EXPECT_EQ(world.find("/F")->children().size(), 3u);
    EXPECT_EQ(gadget(world.find("/F/Nest"))->target, world.find("/F/Leader/Wing"));
    EXPECT_EQ(gadget(world.find("/G/Leader/Wing"))->label, "lead") << "other copies keep the template's";
}

TEST_F(TemplateLoad, CopiesMadeAtRunTimeRunHooksOnlyOnceComplete) {
    loadTemplates();
    TemplateRef bird = loader.findTemplate("Bird");
    ASSERT_NE(bird, nullptr);
    WorldObject* parent = world.createObject("Sky");
    // The copy gets a position, a rotation in degrees and a parent; the second call leaves out the
    // last two.
    WorldObject* a = world.instantiate(*bird, {5, 6, 0}, 30.0f, parent);
    WorldObject* b = world.instantiate(*bird, {0, 0, 0});

    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->parent(), parent);
    EXPECT_EQ(a->position(), Vec3(5, 6, 0));
    EXPECT_EQ(a->rotation(), 30.0f);
    // Both copies are named "Bird", so parts are looked up from each copy and not by a path
    // through the world.
    EXPECT_EQ(gadget(a)->target, a->find("Wing"));
    EXPECT_EQ(gadget(b)->target, b->find("Wing"));
    EXPECT_EQ(loaderLog(), (Log{"Bird:refs set", "Bird:refs set"}));

    loaderLog().clear();
    WorldObject* sleeper = world.instantiate(*loader.findTemplate("Sleeper"), {});
    EXPECT_FALSE(sleeper->activeSelf());
    // An inactive object gets its creation hook when it is first activated, so the log stays empty
    // until setActive below.
    EXPECT_TRUE(loaderLog().empty());
    sleeper->setActive(true);
    EXPECT_EQ(loaderLog(), (Log{"Sleeper:created"}));
}

// Copies after the first take their values from a prototype rather than from JSON: they must come out
// as the first did, with their own references and nothing shared between them.
TEST_F(TemplateLoad, EveryCopyMadeAtRunTimeComesOutAsTheFirst) {
    assets.write("sprites/kit.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="4" height="4"></svg>)");
    // The label has 31 characters, more than common string implementations store inline, so a copy
    // that shared its buffer would be noticed. Part starts inactive with a count of 7, so flags
    // and values of children are tested too.
    assets.write("templates/Kit.json", R"({"name": "Kit", "components": [
        {"type": "TestGadget", "count": 3, "speed": 1.5, "flag": true, "label": "a label longer than a short one",
         "offset": [1, 2, 3], "tint": "#11223344", "sprite": "kit", "spawn": "Bird", "counts": [4, 5],
         "target": "Part", "targets": ["Part", "/Base"], "onTap": {"call": "Part:TestGadget.Boost", "args": [1]}}],
      "children": [{"name": "Part", "active": false, "components": [{"type": "TestGadget", "count": 7}]}]})");
    loadTemplates();
    // Base has to exist before the first copy is made, because "/Base" is looked up in the world
    // at that time.
    loadScreen(R"({"objects": [{"name": "Base"}]})");
    TemplateRef kit = loader.findTemplate("Kit");
    ASSERT_NE(kit, nullptr);

    WorldObject* first = world.instantiate(*kit, {});
    // The first copy is altered before others are made. If they were taken from it, they would
    // show the new label, the list 4, 5, 6 and a count of 8.
    gadget(first)->label = "changed in play";
    gadget(first)->counts.push_back(6);
    gadget(first->find("Part"))->count = 8;
    // The second round follows a copy whose binding has already run, so a changed prototype would
    // show there.
    for (int n = 0; n < 2; ++n) {
        WorldObject* copy = world.instantiate(*kit, {});
        const Gadget* g = gadget(copy);
        ASSERT_NE(g, nullptr);
        EXPECT_EQ(g->count, 3);
        EXPECT_EQ(g->speed, 1.5f);
        EXPECT_TRUE(g->flag);
        EXPECT_EQ(g->label, "a label longer than a short one");
        EXPECT_EQ(g->offset, Vec3(1, 2, 3));
        EXPECT_EQ(g->tint, gadget(first)->tint);
        EXPECT_EQ(g->sprite, SpriteRef{"kit"});
        EXPECT_EQ(g->spawn, loader.findTemplate("Bird"));
        EXPECT_EQ(g->counts, (std::vector<int>{4, 5}));
        EXPECT_EQ(g->target, copy->find("Part"));
        EXPECT_EQ(g->targets, (std::vector<WorldObject*>{copy->find("Part"), world.find("/Base")}));
        EXPECT_FALSE(copy->find("Part")->activeSelf());
        EXPECT_EQ(gadget(copy->find("Part"))->count, 7);
        ASSERT_TRUE(g->onTap.invoke());
        // The count is 1 in both rounds; a Part shared between the copies would reach 2 in the
        // second.
        EXPECT_EQ(gadget(copy->find("Part"))->boosts, 1);
    }
    EXPECT_EQ(gadget(first->find("Part"))->boosts, 0);
}

TEST_F(TemplateLoad, AbsolutePathsNameTheScreenTheCopyGoesInto) {
    loadTemplates(); // no /Base exists while templates load: absolute paths are not checked then
    TemplateRef homing = loader.findTemplate("Homing");
    ASSERT_NE(homing, nullptr);

    // This call to instantiate takes no error list, so the message goes to stderr and is caught
    // there.
    testing::internal::CaptureStderr();
    WorldObject* lost = world.instantiate(*homing, {});
    std::string printed = testing::internal::GetCapturedStderr();
    // An unknown path does not prevent the copy: it is made, and the reference stays null.
    EXPECT_EQ(gadget(lost)->target, nullptr);
    EXPECT_NE(printed.find("assets/templates/Homing.json: /components/0/target: unknown path '/Base'"),
              std::string::npos)
        << printed;

    // H comes before Base in the file, so the absolute path inside the template has to wait for
    // the whole screen.
    loadScreen(R"({"objects": [{"template": "Homing", "name": "H"}, {"name": "Base"}]})");
    EXPECT_EQ(gadget(world.find("/H"))->target, world.find("/Base"));
    // The same template that failed above now resolves, so the earlier failure was not remembered.
    EXPECT_EQ(gadget(world.instantiate(*homing, {}))->target, world.find("/Base"));
}

} // namespace
} // namespace updraft::test
