/*
 * Sets out what a preference store must do whichever backend is behind it: values keep their int
 * or float type, a missing key or a read as the other type gives the default, and deleteAll leaves
 * the store usable. A test writes through open() and reads through reopen(), which for one backend
 * closes the SQLite store and loads its file again. Two more tests cover the store that current()
 * hands out and the in-memory store once its set-aside room is full.
 */
#include "platform/prefs/MemoryPrefStore.h"
#include "platform/prefs/SqlitePrefStore.h"
#include "prefs/ScratchFolder.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace updraft {
namespace {

// The first two read through the object that wrote; sqliteReopened has to find the values in the
// file.
enum class Backend { memory, sqlite, sqliteReopened };

struct Write {
    std::string key;
    PrefValue value;
};

struct TypeCase {
    const char* name;
    std::vector<Write> writes;
    std::string key;
    std::optional<PrefValue> expected; // nullopt: the key is absent
};

const std::vector<TypeCase>& typeCases() {
    // The writes run in order before the key is read. The explicit length of 3 keeps the NUL byte
    // and the b in that key; taken as a plain C string it would be just a, the very key that must
    // be absent. The blank case likewise writes one key and reads another, so a store that trims
    // keys would fail it.
    static const std::vector<TypeCase> cases{
        {"never written", {}, "Coins", std::nullopt},
        {"int", {{"Coins", 42}}, "Coins", 42},
        {"float", {{"Highscore", 123.5f}}, "Highscore", 123.5f},
        {"later write wins", {{"Coins", 1}, {"Coins", 2}}, "Coins", 2},
        {"int replaced by float", {{"Lvl", 3}, {"Lvl", 2.5f}}, "Lvl", 2.5f},
        {"float replaced by int", {{"Lvl", 2.5f}, {"Lvl", 3}}, "Lvl", 3},
        {"zero is present", {{"FirstStart", 0}}, "FirstStart", 0},
        {"lowest int", {{"K", INT_MIN}}, "K", INT_MIN},
        {"highest int", {{"K", INT_MAX}}, "K", INT_MAX},
        {"largest float", {{"K", FLT_MAX}}, "K", FLT_MAX},
        {"subnormal float", {{"K", FLT_TRUE_MIN}}, "K", FLT_TRUE_MIN},
        {"infinite float",
         {{"K", std::numeric_limits<float>::infinity()}},
         "K",
         std::numeric_limits<float>::infinity()},
        {"trailing blank makes another key", {{"StyleOwn 3 ", 1}}, "StyleOwn 3", std::nullopt},
        {"key with a NUL byte is not cut short", {{std::string("a\0b", 3), 1}}, "a", std::nullopt},
        {"key with SQL in it", {{"x'); DROP TABLE prefs; --", 5}}, "x'); DROP TABLE prefs; --", 5},
        {"empty key", {{"", 9}}, "", 9},
        {"non-ASCII key", {{"Stars \u2726", 4}}, "Stars \u2726", 4},
    };
    return cases;
}

void apply(PrefStore& store, const Write& write) {
    // get_if gives null when the variant holds a float, so the held type picks the setter and with
    // it the type the store must remember.
    if (const int* value = std::get_if<int>(&write.value)) {
        store.setInt(write.key, *value);
    } else {
        store.setFloat(write.key, std::get<float>(write.value));
    }
}

void expectReads(PrefStore& store, const TypeCase& c) {
    // Neither default is zero or occurs as a value in the table, so a default cannot pass for a
    // stored value, nor for the built-in 0.
    constexpr int intDefault = 77;
    constexpr float floatDefault = -7.5f;
    const int* asInt = c.expected ? std::get_if<int>(&*c.expected) : nullptr;
    const float* asFloat = c.expected ? std::get_if<float>(&*c.expected) : nullptr;
    EXPECT_EQ(store.hasKey(c.key), c.expected.has_value());
    EXPECT_EQ(store.getInt(c.key), asInt ? *asInt : 0);
    EXPECT_EQ(store.getInt(c.key, intDefault), asInt ? *asInt : intDefault);
    // A stored int must not be converted: with 42 under the key, getFloat gives 0 here and -7.5
    // below. The comparison is exact because a tolerance would accept 0 for the subnormal case.
    EXPECT_EQ(store.getFloat(c.key), asFloat ? *asFloat : 0.0f);
    EXPECT_EQ(store.getFloat(c.key, floatDefault), asFloat ? *asFloat : floatDefault);
}

// Runs every behaviour on the in-memory store, on the SQLite store, and on a SQLite store opened
// again from the file the first one wrote, which is what a restart of the app sees.
class PrefStoreTest : public testing::TestWithParam<Backend> {
protected:
    // The reference points into store_, so the next open(), or a reopen() that replaces the store,
    // ends its use.
    PrefStore& open(const std::string& name) {
        name_ = name;
        if (GetParam() == Backend::memory) {
            store_ = std::make_unique<MemoryPrefStore>();
        } else {
            store_ = openSqlite();
        }
        return *store_;
    }

    PrefStore& reopen() {
        if (GetParam() == Backend::sqliteReopened) {
            // The old store must be gone before the new one opens. Assignment alone would open the
            // file a second time while the first connection was still on it.
            store_.reset();
            store_ = openSqlite();
        }
        return *store_;
    }

private:
    std::unique_ptr<PrefStore> openSqlite() {
        auto store = SqlitePrefStore::open(folder_.file(name_ + ".db"));
        // A store that cannot use its file still answers from memory and would pass the same
        // reads, so persistence is checked at every opening.
        EXPECT_TRUE(store->persistent());
        return store;
    }

    // Declared before store_ and so destroyed after it: the database is closed before its folder
    // is removed.
    ScratchFolder folder_;
    std::string name_;
    std::unique_ptr<PrefStore> store_;
};

TEST_P(PrefStoreTest, ValuesKeepTheirTypeAndMissingReadsGiveTheDefault) {
    for (std::size_t i = 0; i < typeCases().size(); ++i) {
        const TypeCase& c = typeCases()[i];
        SCOPED_TRACE(c.name);
        // A store of its own for each case, in files case0.db, case1.db and so on, since several
        // cases share keys such as Coins and K.
        PrefStore& writer = open("case" + std::to_string(i));
        for (const Write& write : c.writes) {
            apply(writer, write);
        }
        expectReads(reopen(), c);
    }
}

TEST_P(PrefStoreTest, DeleteAllRemovesEveryKeyAndTheStoreStaysUsable) {
    PrefStore& writer = open("delete");
    writer.setInt("Coins", 10);
    writer.setFloat("Highscore", 99.0f);
    writer.setInt("StyleOwn 2 ", 1);
    writer.deleteAll();
    // From here on writer may refer to a destroyed store. In the reopened run the reads below also
    // show that the deletion reached the file.
    PrefStore& afterDelete = reopen();
    EXPECT_FALSE(afterDelete.hasKey("Coins"));
    EXPECT_FALSE(afterDelete.hasKey("Highscore"));
    EXPECT_FALSE(afterDelete.hasKey("StyleOwn 2 "));
    EXPECT_EQ(afterDelete.getInt("Coins", 5), 5);

    afterDelete.setInt("Coins", 3);
    PrefStore& afterWrite = reopen();
    EXPECT_EQ(afterWrite.getInt("Coins"), 3);
    EXPECT_FALSE(afterWrite.hasKey("Highscore"));
}

INSTANTIATE_TEST_SUITE_P(Backends, PrefStoreTest,
                         testing::Values(Backend::memory, Backend::sqlite, Backend::sqliteReopened),
                         [](const testing::TestParamInfo<Backend>& info) {
                             switch (info.param) {
                             case Backend::memory:
                                 return "Memory";
                             case Backend::sqlite:
                                 return "Sqlite";
                             case Backend::sqliteReopened:
                                 return "SqliteReopened";
                             }
                             return "Unknown";
                         });

TEST(PrefStoreCurrentTest, FallsBackToAnInMemoryStoreUntilOneIsSet) {
    PrefStore& fallback = PrefStore::current();
    fallback.setInt("CurrentTestKey", 4);
    EXPECT_EQ(PrefStore::current().getInt("CurrentTestKey"), 4);

    MemoryPrefStore mine;
    // The store is used by address and not copied, so mine must be taken out again before it goes
    // out of scope.
    PrefStore::setCurrent(&mine);
    EXPECT_EQ(&PrefStore::current(), &mine);
    EXPECT_FALSE(PrefStore::current().hasKey("CurrentTestKey"));

    PrefStore::setCurrent(nullptr);
    EXPECT_EQ(&PrefStore::current(), &fallback);
    EXPECT_EQ(PrefStore::current().getInt("CurrentTestKey"), 4);
    // The fallback outlives this test, so its key is cleared for whatever runs later.
    fallback.deleteAll();
}

// The entries live in room set aside with the store until it is full; the keys past it, and those written
// again after a delete, must keep their values as well as the first.
TEST(MemoryPrefStoreTest, KeysPastTheSetAsideRoomKeepTheirValuesThroughDeleteAll) {
    MemoryPrefStore store;
    const auto key = [](int n) { return "AchievementCounterWithALongName" + std::to_string(n); };
    // A key has 31 letters plus its number, at least 32 bytes, and there is one key for every 16
    // bytes of room, so the key text alone needs about twice the room.
    const int keys = static_cast<int>(MemoryPrefStore::kRoomBytes / 16);
    // The second round reuses the keys after deleteAll. Adding round exposes a stale even entry:
    // key 2 holds 2 at first and then 3.
    for (int round = 0; round < 2; ++round) {
        for (int n = 0; n < keys; ++n) {
            if (n % 2 == 0) {
                store.setInt(key(n), n + round);
            } else {
                store.setFloat(key(n), static_cast<float>(n));
            }
        }
        // Changes an early entry when the room is long full; the loop below starts at 1 because
        // key 0 no longer follows the pattern.
        store.setInt(key(0), -1);
        EXPECT_EQ(store.getInt(key(0)), -1);
        for (int n = 1; n < keys; ++n) {
            ASSERT_TRUE(store.hasKey(key(n))) << n;
            if (n % 2 == 0) {
                EXPECT_EQ(store.getInt(key(n)), n + round) << n;
            } else {
                EXPECT_EQ(store.getFloat(key(n)), static_cast<float>(n)) << n;
            }
        }
        store.deleteAll();
        EXPECT_FALSE(store.hasKey(key(keys - 1)));
    }
}

} // namespace
} // namespace updraft
