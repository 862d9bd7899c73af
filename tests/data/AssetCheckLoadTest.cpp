/*
 * Checks checkAll, which examines the template and screen files in an asset folder and returns
 * their errors without putting a screen into a world. The tests write small JSON files into an
 * AssetFolder, point an AssetLoader at it and compare the messages in exact order. Templates are
 * loaded first, and the check must leave them usable.
 */
#include "data/LoaderTestSupport.h"

#include "platform/data/AssetLoader.h"
#include "platform/world/World.h"

#include <gtest/gtest.h>

namespace updraft::test {
namespace {

using Messages = std::vector<std::string>;

TEST(AssetCheckLoad, ReportsEveryErrorOfEveryFileAndRunsNoHook) {
    registerLoaderTestClasses();
    loaderLog().clear();
    AssetFolder assets;
    assets.write("templates/Coin.json", R"({"name": "Coin", "components": [{"type": "TestProbe"}]})");
    assets.write("templates/Bad.json",
                 R"({"name": "Bad", "components": [{"type": "TestGadget", "count": "x"}]})");
    assets.write("screens/1-menu.json", R"({"objects": [{"template": "Coin", "name": "C"},
        {"name": "P", "components": [{"type": "TestProbe"}]}]})");
    assets.write("screens/2-level.json", R"({"objects": [{"name": "A", "components": [
        {"type": "TestGadget", "speeed": 1, "target": "/Nowhere"}]}, {"tag": "x"}]})");
    assets.write("screens/2-zcopy.json", R"({"objects": []})");
    assets.write("screens/3-broken.json", "{\"objects\": [\n");

    AssetLoader loader(assets.path());
    std::vector<LoadError> errors;
    // Bad.json makes loading fail as a whole, yet Coin stays available and is kept here for the
    // comparison at the end.
    ASSERT_FALSE(loader.loadTemplates(errors));
    TemplateRef coin = loader.findTemplate("Coin");

    // Order matters in this list. Template errors come first, and the clash over index 2 comes
    // before the errors inside 2-level.json. Within that file the unknown path comes last, after
    // the missing name of a later object, since paths are looked up once the objects have been
    // read. The sound 1-menu.json adds nothing.
    Messages expected{
        "assets/templates/Bad.json: /components/0/count: expected an int",
        "assets/screens/2-zcopy.json: screen index 2 is also used by 2-level.json",
        "assets/screens/2-level.json: /objects/0/components/0/speeed: unknown field 'speeed' of TestGadget",
        "assets/screens/2-level.json: /objects/1: missing \"name\"",
        "assets/screens/2-level.json: /objects/0/components/0/target: unknown path '/Nowhere'",
        "assets/screens/3-broken.json: line 2, column 1: syntax error while parsing value - unexpected end "
        "of "
        "input; expected '[', '{', or a literal",
    };
    EXPECT_EQ(messages(loader.checkAll()), expected);
    EXPECT_EQ(messages(loader.checkAll()), expected) << "a second check finds the same";
    // Coin and the menu screen both hold a TestProbe, so an empty log shows that checking them ran
    // no hook.
    EXPECT_TRUE(loaderLog().empty()) << ::testing::PrintToString(loaderLog());
    EXPECT_EQ(loader.findTemplate("Coin"), coin) << "checking does not replace the templates in use";
}

// A template checked on its own cannot resolve the screen's objects it names, so the component's own check
// waits for a screen that uses it.
TEST(AssetCheckLoad, ComponentNamingScreenObjectsIsCheckedWhereAScreenUsesIt) {
    registerLoaderTestClasses();
    AssetFolder assets;
    assets.write(
        "templates/Layer.json",
        R"({"name": "Layer", "components": [{"type": "TestGadget", "count": -1, "target": "/Ball"}]})");
    std::vector<LoadError> errors;
    AssetLoader alone(assets.path());
    ASSERT_TRUE(alone.loadTemplates(errors));
    // The negative count goes unreported here, because /Ball cannot be found without a screen.
    EXPECT_EQ(messages(alone.checkAll()), Messages{});

    assets.write("screens/2-level.json",
                 R"({"objects": [{"name": "Ball"}, {"template": "Layer", "name": "L"}]})");
    AssetLoader used(assets.path());
    ASSERT_TRUE(used.loadTemplates(errors));
    // The error names the template file that holds the bad value, not the screen that brought it
    // to light.
    EXPECT_EQ(messages(used.checkAll()),
              Messages{"assets/templates/Layer.json: /components/0: count must not be negative"});
}

} // namespace
} // namespace updraft::test
