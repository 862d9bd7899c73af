/*
 * Loads whole screens from JSON files through the world and checks the objects that come out. The
 * fixture connects the world to a loader over a temporary folder, so loadScreenNow finds the file
 * by its index, builds the objects and collects errors in the fixture. Templates have to be loaded
 * before a screen that names them. The tests cover field values, references between objects, the
 * moment hooks run and the search for screen files.
 */
#include "data/LoaderTestSupport.h"

#include "platform/data/AssetLoader.h"
#include "platform/world/World.h"

#include <gtest/gtest.h>

namespace updraft::test {
namespace {

class ScreenLoad : public ::testing::Test {
protected:
    // The members are already built when this body runs, so files can be written at once. They are
    // written before any load call reads the folder.
    ScreenLoad() {
        registerLoaderTestClasses();
        loaderLog().clear();
        assets.write("sprites/ui/star.svg", "<svg/>");
        assets.write("templates/Coin.json", R"({"name": "Coin", "components": [{"type": "TestGadget"}]})");
        // Stands in for real sound files: "pop" is the one clip name that counts as existing.
        loader.setClipExists([](const std::string& name) { return name == "pop"; });
        // Errors of successive loads gather in the same list, because nothing here clears it
        // between them.
        world.setScreenLoader([this](World& w, int index) { return loader.loadScreen(w, index, errors); });
    }

    bool loadTemplates() { return loader.loadTemplates(errors); }

    // The folder is declared before the loader because the loader's initialiser needs its path.
    // Members are destroyed in reverse order, so the folder also outlasts the loader and the
    // world.
    AssetFolder assets;
    AssetLoader loader{assets.path()};
    std::vector<LoadError> errors;
    World world;
};

TEST_F(ScreenLoad, GoodScreenSetsEveryFieldAndResolvesForwardReferences) {
    // Player refers to Goal, which the file lists after it, and to its own child Arm, so neither
    // exists yet when Player's entry is read from top to bottom.
    assets.write("screens/2-level.json", R"({"objects": [
      {"name": "Player", "tag": "Hero", "position": [1, 2], "rotation": 90, "scale": [2, 3],
       "components": [{"type": "TestGadget", "order": 5, "count": 7, "speed": 2.5, "flag": true,
         "label": "hi", "offset": [1, 2, 3], "tint": "#ff000080", "sprite": "ui/star", "clip": "pop",
         "spawn": "Coin", "target": "/Goal", "partner": "/Goal", "counts": [1, 2, 3],
         "targets": ["/Goal", "/Player/Arm"], "onTap": {"call": "/Goal:TestGadget.Boost", "args": [3]}}],
       "children": [{"name": "Arm", "active": false, "components": [
         {"type": "TestGadget", "enabled": false, "onTap": {"call": "TestScoreboard.Add", "args": [4]}}]}]},
      {"name": "Goal", "keepAcrossLoads": true, "components": [{"type": "TestGadget"}]},
      {"name": "Score", "components": [{"type": "TestScoreboard"}]}
    ]})");
    ASSERT_TRUE(loadTemplates());
    ASSERT_TRUE(world.loadScreenNow(2)) << ::testing::PrintToString(messages(errors));
    EXPECT_TRUE(errors.empty());

    WorldObject* player = world.find("/Player");
    WorldObject* arm = world.find("/Player/Arm");
    WorldObject* goal = world.find("/Goal");
    ASSERT_TRUE(player != nullptr && arm != nullptr && goal != nullptr);
    EXPECT_EQ(player->tag(), "Hero");
    // The file gives two numbers for position and scale. The missing third becomes 0 for a
    // position but 1 for a scale, so a flat object is not squashed to nothing.
    EXPECT_EQ(player->localPosition(), Vec3(1, 2, 0));
    EXPECT_EQ(player->localRotation(), 90.0f);
    EXPECT_EQ(player->localScale(), Vec3(2, 3, 1));
    EXPECT_FALSE(arm->activeSelf());
    EXPECT_TRUE(goal->keptAcrossLoads());

    auto* g = player->getComponent<Gadget>();
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->order(), 5);
    EXPECT_EQ(world.find("/Score")->getComponent<Scoreboard>()->order(), -7)
        << "a component keeps its own order when the file gives none";
    EXPECT_EQ(g->count, 7);
    EXPECT_EQ(g->speed, 2.5f);
    EXPECT_TRUE(g->flag);
    EXPECT_EQ(g->label, "hi");
    EXPECT_EQ(g->offset, Vec3(1, 2, 3));
    // The last two hex digits are alpha: 80 is 128 in decimal, so alpha is 128/255, slightly above
    // one half.
    EXPECT_EQ(g->tint, (Color{1.0f, 0.0f, 0.0f, 128.0f / 255.0f}));
    EXPECT_EQ(g->sprite.name(), "ui/star");
    EXPECT_EQ(g->clip.name, "pop");
    EXPECT_EQ(g->spawn, loader.findTemplate("Coin"));
    EXPECT_EQ(g->target, goal);
    EXPECT_EQ(g->partner, goal->getComponent<Gadget>());
    EXPECT_EQ(g->counts, (std::vector<int>{1, 2, 3}));
    // The list keeps the order of the file, goal first, although Arm belongs to the object listed
    // earlier.
    EXPECT_EQ(g->targets, (std::vector<WorldObject*>{goal, arm}));

    ASSERT_TRUE(g->onTap.invoke());
    EXPECT_EQ(goal->getComponent<Gadget>()->boosts, 3);
    auto* armGadget = arm->getComponent<Gadget>();
    EXPECT_FALSE(armGadget->enabled());
    // Arm is inactive and its gadget disabled, yet the binding still fires. It names a class and
    // no object, and reaches the one scoreboard with the argument 4.
    ASSERT_TRUE(armGadget->onTap.invoke()) << "bound to the scoreboard's instance";
    EXPECT_EQ(world.find("/Score")->getComponent<Scoreboard>()->total, 4);
}

// A kept object of the last screen may share its path with one the new screen brings (a manager that
// replaces the kept one); the new screen's references must reach its own.
TEST_F(ScreenLoad, AbsoluteReferencesPreferTheScreensOwnObjectsToKeptOnes) {
    assets.write("screens/1-menu.json", R"({"objects": [
      {"name": "Services", "keepAcrossLoads": true, "children": [{"name": "Dialog"}]},
      {"name": "User", "components": [{"type": "TestGadget", "target": "/Services/Dialog"}]}
    ]})");
    ASSERT_TRUE(loadTemplates());
    ASSERT_TRUE(world.loadScreenNow(1)) << ::testing::PrintToString(messages(errors));
    // Services is kept, so this pointer stays valid through the second load and can be compared
    // and followed afterwards.
    WorldObject* keptDialog = world.find("/Services/Dialog");
    // Loading the same screen again puts a second Services beside the kept one, so two objects now
    // answer to "/Services/Dialog".
    ASSERT_TRUE(world.loadScreenNow(1)) << ::testing::PrintToString(messages(errors));

    auto* user = world.find("/User")->getComponent<Gadget>();
    ASSERT_NE(user->target, nullptr);
    EXPECT_NE(user->target, keptDialog);
    EXPECT_EQ(user->target->parent()->name(), "Services");
    // The names match in both trees, so only comparing the parents' addresses proves that the
    // reference leads into the new one.
    EXPECT_NE(user->target->parent(), keptDialog->parent());
}

TEST_F(ScreenLoad, NoHookRunsBeforeEveryReferenceIsSet) {
    assets.write("screens/1-menu.json", R"({"objects": [
      {"name": "Checker", "components": [{"type": "TestChecker", "target": "/Later", "marker": "/Later/Inner"}]},
      {"name": "Later", "children": [{"name": "Inner", "components": [{"type": "TestMarker"}, {"type": "TestProbe"}]}]}
    ]})");
    ASSERT_TRUE(loadTemplates());
    ASSERT_TRUE(world.loadScreenNow(1)) << ::testing::PrintToString(messages(errors));
    // Checker is created first although its references point to later objects, so they must have
    // been set before the first hook. TestMarker writes no log entry, which leaves two.
    EXPECT_EQ(loaderLog(), (std::vector<std::string>{"Checker:refs set", "Inner:created"}));
}

TEST_F(ScreenLoad, FindsScreensByIndexAndReportsAMissingOne) {
    assets.write("screens/2-level.json", R"({"objects": []})");
    assets.write("screens/100-demo.json", R"({"objects": []})");
    assets.write("screens/notes.txt", "not a screen");
    assets.write("screens/x-bad.json", R"({"objects": []})");
    // The order is by number; sorted as text, "100" would come before "2". The text file and the
    // name without a leading number are passed over.
    EXPECT_EQ(loader.screenIndices(), (std::vector<int>{2, 100}));
    EXPECT_EQ(loader.screenFile(100), assets.path() + "/screens/100-demo.json");
    EXPECT_EQ(loader.screenFile(3), "");

    EXPECT_FALSE(world.loadScreenNow(3));
    // The path starts at "assets" and omits the random scratch folder, so the expected text is the
    // same on each run.
    EXPECT_EQ(messages(errors), (std::vector<std::string>{"assets/screens: no screen with index 3"}));
    // No screen was loaded earlier in this test, and the failed load leaves the index at -1
    // instead of 3.
    EXPECT_EQ(world.screen(), -1);
}

} // namespace
} // namespace updraft::test
