/*
 * Checks ProfileStore on disk and in memory. The disk tests write through one store, destroy it,
 * and then open another or read the raw files, so what they see has gone through persistence. A
 * further test deletes the key file between two openings, and the last one swaps the process-wide
 * store and drops it again.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/log/log.h"
#include "platform/store/profile_store.h"
#include "store_fixture.h"
#include "support/log_expect.h"

namespace {

using pw::ProfileStore;

TEST_F(StoreFixture, ValuesSurviveReopenAndAbsentDiffersFromZero) {
    {
        // The inner scope destroys this store, so the one opened after it has to find the values
        // on disk.
        auto s = open();
        EXPECT_TRUE(s->openedClean());
        EXPECT_EQ(s->restoreNotice(), "");
        s->setInt("cat1_items_10", 0);
        s->setInt("cat1_coin_golds", 1234);
        s->setInt("cat1_clothon_2", -1);
        s->setString("player_cat1", "cat1");
        s->setInt("cat1_coin_golds", 1500);  // overwrite
    }
    auto s = open();
    EXPECT_TRUE(s->openedClean());
    EXPECT_TRUE(s->hasKey("cat1_items_10"));
    // The fallback 7 differs from the stored 0, so a result of 0 must come from the store and not
    // from the default.
    EXPECT_EQ(s->getInt("cat1_items_10", 7), 0);
    EXPECT_FALSE(s->hasKey("cat1_items_11"));
    EXPECT_EQ(s->getInt("cat1_items_11", 0), 0);
    EXPECT_EQ(s->getInt("cat1_coin_golds"), 1500);
    EXPECT_EQ(s->getInt("cat1_clothon_2"), -1);
    EXPECT_EQ(s->getString("player_cat1"), "cat1");
    EXPECT_EQ(s->getInt("player_cat1", 5), 5);  // a string is no integer
    s->deleteKey("cat1_coin_golds");
    // The store must be gone before the next open(), so that the deletion is seen by a fresh one.
    s.reset();
    EXPECT_FALSE(open()->hasKey("cat1_coin_golds"));
}

TEST_F(StoreFixture, NeitherKeysNorValuesAreReadableOnDisk) {
    {
        auto s = open();
        s->setString("player_cat1", "cat1-secret-value");
        // Four bytes of 0x5a, which is ASCII Z, so a raw copy would show up as ZZZZ in either byte
        // order.
        s->setInt("cat1_coin_golds", 0x5a5a5a5a);
    }
    struct stat st {};
    ASSERT_EQ(::stat(keyPath().c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    for (const std::string& file : {dbPath(), dbPath() + ".bak"}) {
        const std::string bytes = slurp(file);
        // An empty file would pass the searches below without proving anything.
        ASSERT_FALSE(bytes.empty()) << file;
        EXPECT_EQ(bytes.find("player_cat1"), std::string::npos) << file;
        EXPECT_EQ(bytes.find("cat1-secret-value"), std::string::npos) << file;
        EXPECT_EQ(bytes.find("cat1_coin_golds"), std::string::npos) << file;
        EXPECT_EQ(bytes.find("ZZZZ"), std::string::npos) << file;
    }
}

TEST_F(StoreFixture, LogNeverShowsKeysOrValues) {
    // Declared before the reopening that logs this line, since an undeclared error line fails the
    // test.
    pwtest::ExpectLogError noKey("the install key was missing or invalid");
    LogCapture log;
    {
        auto s = open();
        s->setString("player_cat1", "cat1-private");
    }
    std::filesystem::remove(keyPath());  // key lost: progress set aside
    auto s = open();
    EXPECT_FALSE(s->openedClean());
    EXPECT_FALSE(s->hasKey("player_cat1"));
    EXPECT_EQ(log.all().find("player_cat1"), std::string::npos);
    EXPECT_EQ(log.all().find("cat1-private"), std::string::npos);
    EXPECT_NE(log.all().find("set aside"), std::string::npos) << log.all();
}

TEST(ProfileStoreGlobal, InMemoryStoreAndProcessWideStore) {
    pw::setProfileStore(ProfileStore::inMemory());
    pw::profileStore().setInt("cat1_newplay_step", 50);
    EXPECT_EQ(pw::profileStore().getInt("cat1_newplay_step"), 50);
    EXPECT_TRUE(pw::profileStore().openedClean());
    pw::setProfileStore(nullptr);
    EXPECT_FALSE(pw::profileStore().hasKey("cat1_newplay_step"));
}

}  // namespace
