// The saved progress against a second copy of the game, damaged values, a
// full disk, piles of set-aside copies and careless permissions.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sched.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <functional>
#include <vector>

#include "platform/log/log.h"
#include "platform/store/profile_store.h"
#include "platform/store/store_crypto.h"
#include "store_fixture.h"
#include "support/log_expect.h"

namespace {

namespace fs = std::filesystem;

// Gives only the nine permission bits, so 0600 compares directly, or -1 if the file cannot be
// looked up.
int modeOf(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 ? static_cast<int>(st.st_mode & 0777) : -1;
}

// Runs SQL on the file behind the store's back.
void sql(const std::string& db, const std::string& statement) {
    sqlite3* h = nullptr;
    ASSERT_EQ(sqlite3_open(db.c_str(), &h), SQLITE_OK);
    char* err = nullptr;
    // Runs every statement in the text, so a caller can drop and create a table in one go.
    EXPECT_EQ(sqlite3_exec(h, statement.c_str(), nullptr, nullptr, &err), SQLITE_OK) << (err ? err : "");
    // Does nothing if no message was set.
    sqlite3_free(err);
    sqlite3_close(h);
}

struct Robustness : StoreFixture {
    // A player's profile, closed cleanly (so a backup of it exists).
    void savePlayer() {
        // Goes out of scope at the end of the function, which closes the store.
        auto s = open();
        s->setString("player_cat1", "cat1");
        s->setInt("cat1_coin_golds", 777);
        s->setInt("cat1_coin_money", 12);
        for (int i = 0; i < 20; ++i) s->setInt("cat1_items_" + std::to_string(i), i);
    }
    // Rows are stored under a digest of the key's name, made with the profile's own key file, so a
    // test has to work out the digest to find a row.
    std::string digestHex(const std::string& key) const {
        std::array<std::uint8_t, 32> k{};
        std::ifstream(keyPath(), std::ios::binary).read(reinterpret_cast<char*>(k.data()), 32);
        const auto d = pw::store::Cipher(k).digest(key);
        std::string hex;
        // Two digits a byte, the high half first: 0xAF gives "af". SQLite's hex() writes capitals,
        // which is why the queries wrap this in upper().
        for (auto b : d) hex += "0123456789abcdef"[b >> 4], hex += "0123456789abcdef"[b & 15];
        return hex;
    }
    void sqlHere(const std::string& statement) const { sql(dbPath(), statement); }
    // Flips one bit of the sealed value in the middle of a row.
    void flipByteOfRow(const std::string& key) const {
        sqlite3* h = nullptr;
        ASSERT_EQ(sqlite3_open(dbPath().c_str(), &h), SQLITE_OK);
        sqlite3_stmt* st = nullptr;
        const std::string where = " WHERE hex(k) = upper('" + digestHex(key) + "')";
        sqlite3_prepare_v2(h, ("SELECT v FROM kv" + where).c_str(), -1, &st, nullptr);
        ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
        // Copied at once, because the blob belongs to the statement and is gone after finalize.
        std::string v(static_cast<const char*>(sqlite3_column_blob(st, 0)), sqlite3_column_bytes(st, 0));
        sqlite3_finalize(st);
        // The length stays the same and the change goes through SQLite, so the file remains a
        // sound database and only the sealed value is wrong.
        v[v.size() / 2] ^= 0x10;
        sqlite3_prepare_v2(h, ("UPDATE kv SET v = ?1" + where).c_str(), -1, &st, nullptr);
        // SQLITE_STATIC makes no copy, so v has to live until the step is done.
        sqlite3_bind_blob(st, 1, v.data(), static_cast<int>(v.size()), SQLITE_STATIC);
        EXPECT_EQ(sqlite3_step(st), SQLITE_DONE);
        sqlite3_finalize(st);
        sqlite3_close(h);
    }
    // Counts the copies set aside under the given kind. The log and shared-memory files that may
    // go with a copy are left out, so each one counts once.
    int asides(const std::string& kind) const {
        int n = 0;
        for (const auto& e : fs::directory_iterator(dir)) {
            const std::string name = e.path().filename().string();
            n += name.rfind("profile.db." + kind + "-", 0) == 0 && !name.ends_with("-wal") &&
                 !name.ends_with("-shm");
        }
        return n;
    }
};

TEST_F(Robustness, TwoCopiesStartedTogetherOnANewProfileLoseNothing) {
    for (int round = 0; round < 40; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        TearDown();
        SetUp();
        // A starting gate: both children wait in read until the parent has forked the two of them,
        // which brings their opens as close together as it can.
        int go[2];
        ASSERT_EQ(::pipe(go), 0);
        pid_t kids[2];
        for (int k = 0; k < 2; ++k) {
            kids[k] = ::fork();
            if (kids[k] == 0) {
                pw::log::setStderr(false);
                char c;
                ::close(go[1]);
                if (::read(go[0], &c, 1) != 1) ::_exit(3);
                auto s = open();
                s->setString("player_cat1", "cat1");
                // Leaves 100 or 101, depending on which child got to write last. The child then
                // exits without closing the store, so the check below also opens after an abrupt
                // end.
                s->setInt("cat1_coin_golds", 100 + k);
                ::_exit(0);
            }
        }
        ::close(go[0]);
        // One byte for each child.
        ASSERT_EQ(::write(go[1], "ab", 2), 2);
        ::close(go[1]);
        for (pid_t kid : kids) ::waitpid(kid, nullptr, 0);
        auto s = open();
        // Two first starts at once must not look like damage to the next one.
        ASSERT_EQ(s->health(), pw::StoreHealth::Clean) << s->restoreNotice();
        EXPECT_TRUE(s->hasKey("player_cat1"));
        // Either child may have won; only a missing or foreign value is wrong.
        EXPECT_GE(s->getInt("cat1_coin_golds"), 100);
    }
}

TEST_F(Robustness, SecondCopyTouchesNothingInTheFolder) {
    auto first = open();
    first->setInt("cat1_coin_golds", 10);
    std::vector<std::pair<std::string, std::uintmax_t>> before;
    // Names and sizes are enough to notice a new, removed, grown or shortened file.
    for (const auto& e : fs::directory_iterator(dir)) before.emplace_back(e.path().string(), e.file_size());
    // A process of its own, as a real second copy would be.
    const int code = inChild([&] {
        auto second = open();
        if (!second->heldByAnotherCopy()) return 10;
        if (second->health() != pw::StoreHealth::Unsaved || second->restoreNotice().empty()) return 11;
        // Has to stay in the second copy's memory: the listing below must not change, and the
        // first copy's 10 is what is read at the end.
        second->setInt("cat1_coin_golds", 999);
        return 0;
    });
    EXPECT_EQ(code, 0);
    std::vector<std::pair<std::string, std::uintmax_t>> after;
    for (const auto& e : fs::directory_iterator(dir)) after.emplace_back(e.path().string(), e.file_size());
    EXPECT_EQ(before, after);
    first.reset();
    EXPECT_EQ(open()->getInt("cat1_coin_golds"), 10);
}

// Damage that passes the file's own checks: only authentication sees it.
struct SilentDamage {
    const char* what;
    std::function<void(Robustness&)> apply;
    pw::StoreHealth expected;
};

TEST_F(Robustness, AnyValueThatFailsAuthenticationRestoresTheWholeBackup) {
    // Some of the cases leave no backup that is still good.
    pwtest::ExpectLogError noBackup("no usable backup, starting anew", pwtest::AnyTimes);
    // Each case leaves a database that SQLite can read. The gems value is whole in itself and
    // wrong only for its row, so a value must be tied to its key; a table with no rows holds no
    // bad value at all, and that has to be noticed too. With a wrong key the backups cannot be
    // read either, hence Lost.
    const SilentDamage cases[] = {
        {"a flipped byte inside the gold row", [](Robustness& t) { t.flipByteOfRow("cat1_coin_golds"); },
         pw::StoreHealth::Restored},
        {"the gems value copied onto the gold row",
         [](Robustness& t) {
             t.sqlHere("UPDATE kv SET v = (SELECT v FROM kv WHERE hex(k) = upper('" +
                       t.digestHex("cat1_coin_money") + "')) WHERE hex(k) = upper('" +
                       t.digestHex("cat1_coin_golds") + "')");
         },
         pw::StoreHealth::Restored},
        {"every value damaged", [](Robustness& t) { t.sqlHere("UPDATE kv SET v = randomblob(length(v))"); },
         pw::StoreHealth::Restored},
        {"every row deleted", [](Robustness& t) { t.sqlHere("DELETE FROM kv"); }, pw::StoreHealth::Restored},
        {"a foreign write-ahead log",
         [](Robustness& t) {
             // Another profile, killed before it folded its log in.
             const std::string other = t.dir + "/other";
             // Lies inside the test folder, so TearDown removes it as well.
             fs::create_directory(other);
             // The child exits with its store still open, so no destructor runs and the log file
             // stays behind to be copied.
             inChild([&] {
                 auto s = pw::ProfileStore::open(pw::StoreOptions::inFolder(other));
                 for (int i = 0; i < 50; ++i) s->setInt("cat1_items_" + std::to_string(i), -i);
                 ::_exit(0);
                 // Not reached; it gives the lambda the int that inChild passes on as the exit
                 // code.
                 return 0;
             });
             fs::copy_file(other + "/profile.db-wal", t.dbPath() + "-wal",
                           fs::copy_options::overwrite_existing);
         },
         pw::StoreHealth::Restored},
        {"a wrong key file",
         [](Robustness& t) { std::ofstream(t.keyPath(), std::ios::binary) << std::string(32, 'k'); },
         pw::StoreHealth::Lost},
    };
    for (const SilentDamage& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh folder for each case, or the copies set aside by one would be counted in the
        // next.
        TearDown();
        SetUp();
        savePlayer();
        c.apply(*this);
        {
            auto s = open();
            EXPECT_EQ(s->health(), c.expected) << s->restoreNotice();
            EXPECT_FALSE(s->restoreNotice().empty());
            if (c.expected == pw::StoreHealth::Restored) {
                EXPECT_EQ(s->getInt("cat1_coin_golds"), 777);
                EXPECT_EQ(s->getInt("cat1_items_19"), 19);
            }
        }
        EXPECT_EQ(asides("damaged"), 1);
        // A lost profile has no backup for the second round.
        if (c.expected != pw::StoreHealth::Restored) continue;
        // The damaged store was never copied over a backup: damage it again,
        // and the progress still comes back.
        c.apply(*this);
        auto again = open();
        // Had the first recovery put the damaged store in a backup's place, this second one would
        // have nothing good to take.
        EXPECT_EQ(again->health(), pw::StoreHealth::Restored);
        EXPECT_EQ(again->getInt("cat1_coin_golds"), 777);
    }
}

TEST_F(Robustness, FullDiskIsReportedAtOnceAndEveryHeldWriteLandsOnceSpaceReturns) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs a small file system of its own (root)";
    // The small file system is mounted over the data folder inside the child's own namespace, so
    // it is gone when the child ends.
    const int code = inChild([&] {
        if (::unshare(CLONE_NEWNS) != 0 ||
            ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            ::mount("tmpfs", dir.c_str(), "tmpfs", 0, "size=512k") != 0)
            return 77;
        {
            auto s = open();
            s->setInt("cat1_coin_golds", 5);
            // Fill the disk.
            {
                std::ofstream filler(dir + "/filler", std::ios::binary);
                const std::string block(4096, 'x');
                // Ends when a write fails, which is the sign that the disk is full.
                while (filler.write(block.data(), block.size())) {
                }
            }
            int reported = 0;
            for (int i = 0; i < 300; ++i) {
                s->setInt("cat1_items_" + std::to_string(i), i + 1);
                // Adds one for each set after which the store says the disk is full.
                reported += s->saveState() == pw::SaveState::DiskFull;
            }
            // Up to fifty of the 300 sets may go unreported before the test fails.
            if (reported < 250) return 10;  // a returned set must not pass for saved
            fs::remove(dir + "/filler");
            // Asks for the held writes directly, without a new set to set them off.
            if (!s->retryPending() || s->saveState() != pw::SaveState::Saved) return 11;
        }
        auto s = open();
        int landed = 0;
        // The values are i + 1 because a missing key reads as 0 here: with plain i, the first item
        // would count as landed even if it were lost.
        for (int i = 0; i < 300; ++i) landed += s->getInt("cat1_items_" + std::to_string(i)) == i + 1;
        return landed == 300 ? 0 : 12;
    });
    if (code == 77) GTEST_SKIP() << "cannot mount a small file system here";
    EXPECT_EQ(code, 0);
}

TEST_F(Robustness, BatchLandsWholeOrNotAtAll) {
    {
        auto s = open();
        s->setInt("cat1_coin_golds", 100);
    }
    // Killed inside the batch: the item and the price are both missing.
    const int killed = inChild([&] {
        auto s = open();
        // Still open when the process kills itself, so its destructor does not run and the batch
        // is not finished.
        pw::StoreBatch purchase(*s);
        s->setInt("cat1_items_10", 1);
        s->setInt("cat1_coin_golds", 70);
        ::kill(::getpid(), SIGKILL);
        return 0;
    });
    // Shows that the child died by the signal; had it returned, the batch would have ended in the
    // normal way.
    EXPECT_EQ(killed, -1);
    {
        auto s = open();
        EXPECT_FALSE(s->hasKey("cat1_items_10"));
        EXPECT_EQ(s->getInt("cat1_coin_golds"), 100);
        EXPECT_EQ(s->getInt("cat1_items_10"), 0) << "reads see the batch at once";
    }
    // Killed right after it: both are there.
    inChild([&] {
        auto s = open();
        {
            // The inner block ends the batch while the store stays open. The kill then comes
            // before any clean closing, so the end of the batch alone has to make both writes
            // last.
            pw::StoreBatch purchase(*s);
            s->setInt("cat1_items_10", 1);
            s->setInt("cat1_coin_golds", 70);
        }
        ::kill(::getpid(), SIGKILL);
        return 0;
    });
    auto s = open();
    EXPECT_EQ(s->getInt("cat1_items_10"), 1);
    EXPECT_EQ(s->getInt("cat1_coin_golds"), 70);
}

TEST_F(Robustness, FirstRunThatLostItsLogIsNotCalledARestore) {
    // The very first run, ended without closing, so no earlier clean closing has left a backup.
    inChild([&] {
        auto s = open();
        s->setString("player_cat1", "cat1");
        s->setInt("cat1_coin_money", 10);
        ::_exit(0);  // killed: nothing folded in
        return 0;
    });
    // The writes were only in this log, so removing it takes the whole progress with it.
    fs::remove(dbPath() + "-wal");
    fs::remove(dbPath() + "-shm");
    auto s = open();
    // There was nothing to restore from, and the player must not be told otherwise.
    EXPECT_NE(s->health(), pw::StoreHealth::Restored) << s->restoreNotice();
    EXPECT_FALSE(s->hasKey("player_cat1"));
}

TEST_F(Robustness, TableOfTheSameNameButNotOursIsSetAside) {
    pwtest::ExpectLogError setAside("was damaged");
    open().reset();
    // Same table and column names but another definition, so a check for the name alone would
    // accept it.
    sql(dbPath(), "DROP TABLE kv; CREATE TABLE kv (k BLOB, v BLOB)");
    {
        auto s = open();
        // Restored or Lost are both fine here; what matters is that the strange table is noticed.
        EXPECT_NE(s->health(), pw::StoreHealth::Clean);
        s->setInt("cat1_coin_golds", 5);
        // The store in its place really saves, rather than keeping the values in memory.
        EXPECT_EQ(s->saveState(), pw::SaveState::Saved);
    }
    EXPECT_EQ(open()->getInt("cat1_coin_golds"), 5);
    EXPECT_EQ(asides("damaged"), 1);
}

TEST_F(Robustness, SetAsideCopiesDoNotPileUp) {
    savePlayer();
    // Eight recoveries in a row, each from a store whose values are all spoilt. The one saved
    // profile has to serve every time, while the copies set aside stay at three or fewer.
    for (int i = 0; i < 8; ++i) {
        sql(dbPath(), "UPDATE kv SET v = randomblob(length(v))");
        auto s = open();
        ASSERT_EQ(s->health(), pw::StoreHealth::Restored) << i;
    }
    EXPECT_LE(asides("damaged"), 3);
    EXPECT_GE(asides("damaged"), 1);
}

TEST_F(Robustness, FilesAreTheOwnersWhateverTheUmask) {
    const std::string data = dir + "/data";
    // The umask belongs to the whole process, so it is changed in a child. At 0 it takes no
    // permission away, and the modes seen below are the ones the code asked for itself.
    const int code = inChild([&] {
        ::umask(0);
        {
            // The folder does not exist yet, so its mode comes from the store too.
            auto s = pw::ProfileStore::open(pw::StoreOptions::inFolder(data));
            s->setInt("cat1_coin_golds", 1);
            pw::log::openFile(data + "/pawhouse.log", 1 << 20);
            PW_INFO("a line");
            pw::log::closeFile();
        }
        return 0;
    });
    ASSERT_EQ(code, 0);
    EXPECT_EQ(modeOf(data), 0700);
    // The store was closed at the end of the block above, so its backup is there to be checked
    // with the rest.
    for (const char* f : {"profile.db", "profile.db.bak", "profile.key", "profile.db.lock", "pawhouse.log"})
        EXPECT_EQ(modeOf(data + "/" + f), 0600) << f;
}

}  // namespace
