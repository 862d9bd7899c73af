#include "data/LoaderTestSupport.h"

#include "platform/runtime/Runtime.h"

#include <gtest/gtest.h>

namespace updraft::test {
namespace {

// Templates read ahead, while a window would open, start the screen as templates read by start() do,
// and a broken one keeps it from starting all the same.
TEST(RuntimeStart, TemplatesReadAheadStartTheScreenAsTemplatesReadAtStart) {
    registerLoaderTestClasses();
    struct Case {
        bool ahead;
        bool broken;
    } cases[] = {{false, false}, {true, false}, {false, true}, {true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.ahead ? "read ahead" : "read at start") + (c.broken ? ", broken" : ""));
        AssetFolder assets;
        assets.write("templates/Coin.json", R"({"name": "Coin", "components": [{"type": "TestGadget"}]})");
        if (c.broken) {
            assets.write("templates/Nest.json", "{\"name\": }");
        }
        assets.write("screens/4-test.json", R"({"objects": [{"template": "Coin", "name": "Gold"}]})");
        Runtime runtime(assets.path());
        if (c.ahead) {
            runtime.readTemplatesAhead();
        }
        EXPECT_EQ(runtime.start(4), !c.broken);
        EXPECT_EQ(runtime.world().find("Gold") != nullptr, !c.broken);
        ASSERT_EQ(runtime.errors().size(), c.broken ? 1u : 0u);
        if (c.broken) {
            EXPECT_EQ(runtime.errors()[0].file, "assets/templates/Nest.json");
        }
    }
}

} // namespace
} // namespace updraft::test
