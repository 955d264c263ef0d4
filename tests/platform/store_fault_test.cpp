// Faults the saved progress must survive: a killed process, a damaged file,
// a read-only or full disk.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sched.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <thread>
#include <vector>

#include "platform/log/log.h"
#include "platform/store/profile_store.h"
#include "store_fixture.h"
#include "support/log_expect.h"

namespace {

namespace fs = std::filesystem;

// A child writes numbered keys and reports each number through a pipe once its writes have
// returned; the parent kills it at a random moment and reopens the store. What was reported has to
// be there, in this round and in all later ones.
TEST_F(StoreFixture, KilledWhileWritingLosesNoWriteThatReturned) {
    // A fixed seed repeats the same delays, though where a kill lands still depends on the
    // machine.
    std::mt19937 rng(20261223);
    std::vector<int> acknowledged;  // every i whose set returned in some child
    int next = 0;
    for (int round = 0; round < 50; ++round) {
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        const int base = next;
        pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            ::close(fds[0]);
            pw::log::setStderr(false);
            auto s = open();
            // Has no end of its own: the child leaves by the kill, or with code 3 if the pipe
            // fails.
            for (int i = base;; ++i) {
                s->setInt("w" + std::to_string(i), i);
                s->setInt("counter", i);
                // Sent only after both sets returned, so a number in the pipe is a promise that
                // the store has to keep. An int is small enough for a pipe to take it whole or not
                // at all.
                if (::write(fds[1], &i, sizeof i) != sizeof i) ::_exit(3);
            }
        }
        ::close(fds[1]);
        // Anywhere from the middle of opening to a few hundred writes in.
        std::this_thread::sleep_for(std::chrono::microseconds(rng() % 25000));
        ::kill(pid, SIGKILL);
        // Numbers already in the pipe outlive the child, and the read ends once the last writing
        // end is closed. If nothing was reported, last stays base - 1 and the loop below adds
        // nothing.
        int last = base - 1, v = 0;
        while (::read(fds[0], &v, sizeof v) == sizeof v) last = v;
        ::close(fds[0]);
        ::waitpid(pid, nullptr, 0);
        for (int i = base; i <= last; ++i) acknowledged.push_back(i);
        next = last + 2;  // the write after the last acknowledged one may or may not be there

        auto s = open();
        // A kill is no damage: the store has to open as clean, without falling back on a backup.
        ASSERT_TRUE(s->openedClean()) << "round " << round << ": " << s->restoreNotice();
        if (last >= base) {
            // Not an equality: the child may have died after storing the next counter but before
            // reporting it.
            EXPECT_GE(s->getInt("counter", -1), last) << "round " << round;
        }
        // Goes through the keys of all rounds so far, so a later recovery that drops older writes
        // is caught as well.
        for (int i : acknowledged) ASSERT_EQ(s->getInt("w" + std::to_string(i), -1), i) << "round " << round;
    }
    EXPECT_GT(acknowledged.size(), 50u);  // the kills did land while writing
}

// How a file can be damaged on disk.
struct Damage {
    const char* what;
    void (*apply)(const std::string& path);
};

// Changes a single bit in place: at counts bytes from the start and bit runs from 0 to 7. With 3
// and 2, byte 3 is XORed with 4.
void flipBit(const std::string& path, std::streamoff at, int bit) {
    // Opening for both reading and writing keeps the content; a plain output stream would empty
    // the file.
    std::fstream f(path, std::ios::in | std::ios::out | std::ios::binary);
    f.seekg(at);
    char c = 0;
    f.get(c);
    c = static_cast<char>(c ^ (1 << bit));
    // The read moved the position on by one, and a file stream needs a seek between reading and
    // writing.
    f.seekp(at);
    f.put(c);
}

// The offsets follow the SQLite file format with pages of 4096 bytes: byte 3 lies in the opening
// signature, byte 16 begins the page size, byte 100 is the first after the file header, and 4096 *
// 3 is the start of the fourth page.
const Damage kDamages[] = {
    {"truncated to half", [](const std::string& p) { fs::resize_file(p, fs::file_size(p) / 2); }},
    {"truncated to nothing", [](const std::string& p) { fs::resize_file(p, 0); }},
    {"truncated mid-page", [](const std::string& p) { fs::resize_file(p, fs::file_size(p) - 1000); }},
    {"bit flipped in the header", [](const std::string& p) { flipBit(p, 3, 2); }},
    {"bit flipped in the page size", [](const std::string& p) { flipBit(p, 16, 4); }},
    {"bit flipped in the schema page", [](const std::string& p) { flipBit(p, 100, 3); }},
    {"bit flipped in a row page header", [](const std::string& p) { flipBit(p, 4096 * 3, 6); }},
    {"page overwritten with zeros",
     [](const std::string& p) {
         std::fstream f(p, std::ios::in | std::ios::out | std::ios::binary);
         // The third page, bytes 8192 to 12287.
         f.seekp(4096 * 2);
         const std::string zeros(4096, '\0');
         f.write(zeros.data(), static_cast<std::streamsize>(zeros.size()));
     }},
};

TEST_F(StoreFixture, DamagedFileIsSetAsideAndTheNewestBackupRestored) {
    for (const Damage& damage : kDamages) {
        SCOPED_TRACE(damage.what);
        // Gives every kind of damage an empty folder of its own; the framework's own SetUp and
        // TearDown frame the whole loop.
        TearDown();
        SetUp();
        {
            auto s = open();
            // Enough rows to fill more than four pages, so that each offset above falls inside the
            // file. The size check below makes sure of it.
            for (int i = 0; i < 400; ++i) s->setInt("cat1_items_" + std::to_string(i), i * 3);
            s->setString("player_cat1", "cat1");
        }
        const auto sizeBefore = fs::file_size(dbPath());
        damage.apply(dbPath());
        const auto damagedSize = fs::file_size(dbPath());
        ASSERT_GT(sizeBefore, 4096u * 4);

        LogCapture log;
        auto s = open();
        EXPECT_FALSE(s->openedClean());
        EXPECT_EQ(s->health(), pw::StoreHealth::Restored);
        EXPECT_FALSE(s->restoreNotice().empty());
        EXPECT_EQ(log.count("restored from backup"), 1) << log.all();
        EXPECT_EQ(s->getString("player_cat1"), "cat1");
        int good = 0;
        // A missing key reads as -1, which no i * 3 equals, so good counts only the rows that came
        // back right.
        for (int i = 0; i < 400; ++i) good += s->getInt("cat1_items_" + std::to_string(i), -1) == i * 3;
        EXPECT_EQ(good, 400);
        // The damaged file is kept beside, untouched.
        int asides = 0;
        for (const auto& e : fs::directory_iterator(dir))
            if (const std::string name = e.path().filename().string();
                name.find("profile.db.damaged-") == 0 && name.find("-wal") == std::string::npos) {
                // Counts the database file alone, since its write-ahead log may have been set
                // aside with it.
                ++asides;
                EXPECT_EQ(fs::file_size(e.path()), damagedSize);
            }
        EXPECT_EQ(asides, 1);
        // The game goes on and the next start is clean.
        s->setInt("cat1_coin_golds", 77);
        // Closes the store before it is opened again, as a store still open would count as another
        // copy of the game.
        s.reset();
        auto again = open();
        EXPECT_EQ(again->health(), pw::StoreHealth::Clean);
        EXPECT_EQ(again->getInt("cat1_coin_golds"), 77);
    }
}

TEST_F(StoreFixture, DamageWithoutBackupStartsAnewAndSaysSo) {
    pwtest::ExpectLogError damaged("no usable backup, starting anew");
    {
        auto s = open();
        s->setInt("cat1_coin_golds", 5);
    }
    // Removes both backups, ".bak" for n = 0 and ".bak.1" for n = 1. A file that is not there is
    // no error.
    for (int n = 0; n < 2; ++n) fs::remove(dbPath() + (n ? ".bak.1" : ".bak"));
    flipBit(dbPath(), 3, 2);
    LogCapture log;
    auto s = open();
    EXPECT_EQ(s->health(), pw::StoreHealth::Lost);
    EXPECT_FALSE(s->hasKey("cat1_coin_golds"));
    EXPECT_NE(log.all().find("no usable backup"), std::string::npos) << log.all();
    s->setInt("cat1_coin_golds", 6);
    // Closing and reopening shows that the new store is a real one on disk, not just memory.
    s.reset();
    EXPECT_EQ(open()->getInt("cat1_coin_golds"), 6);
}

// Makes the data folder read-only for this process: a read-only bind mount
// when we may make one (root in its own mount namespace), else permissions.
bool makeReadOnly(const std::string& dir) {
    // Root is not held back by permission bits, so it needs a mount. The namespace comes first and
    // is made private, so that the mount stays within this process; the read-only flag takes
    // effect only on the remount, not on the first bind.
    if (::geteuid() == 0) {
        return ::unshare(CLONE_NEWNS) == 0 &&
               ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0 &&
               ::mount(dir.c_str(), dir.c_str(), nullptr, MS_BIND, nullptr) == 0 &&
               ::mount(nullptr, dir.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) == 0;
    }
    bool ok = true;
    for (const auto& e : fs::directory_iterator(dir)) ok = ok && ::chmod(e.path().c_str(), 0400) == 0;
    // Without write permission on the folder no new file can be made in it, such as a log or a
    // backup.
    return ok && ::chmod(dir.c_str(), 0500) == 0;
}

TEST_F(StoreFixture, ReadOnlyDiskFailsWritesLoudlyAndKeepsTheFile) {
    {
        auto s = open();
        s->setInt("cat1_coin_golds", 120);
        s->setInt("cat1_state_eat", 40);
    }
    // Runs in a child so that the mount ends with it. The codes from 10 up tell which check
    // failed, and 77 means the condition could not be set up, which skips the test.
    const int code = inChild([&] {
        if (!makeReadOnly(dir)) return 77;
        LogCapture log;
        auto s = open();
        if (s->getInt("cat1_coin_golds") != 120) return 10;
        s->setInt("cat1_coin_golds", 999);
        if (s->getInt("cat1_coin_golds") != 999) return 11;  // the session stays consistent
        if (log.count("saving failed") != 1) return 12;
        if (s->health() != pw::StoreHealth::Unsaved) return 13;
        return 0;
    });
    // Permissions, unlike the mount, outlast the child. They are put back so that the store can be
    // opened for writing and the folder removed.
    if (::geteuid() != 0) {
        ::chmod(dir.c_str(), 0700);
        for (const auto& e : fs::directory_iterator(dir)) ::chmod(e.path().c_str(), 0600);
    }
    if (code == 77) GTEST_SKIP() << "cannot make the folder read-only here";
    ASSERT_EQ(code, 0);
    auto s = open();
    EXPECT_TRUE(s->openedClean());
    // The value from before, not 999: the child's write stayed in its memory.
    EXPECT_EQ(s->getInt("cat1_coin_golds"), 120);
    EXPECT_EQ(s->getInt("cat1_state_eat"), 40);
    // (the read-only session itself reported Unsaved to the player)
}

TEST_F(StoreFixture, FullDiskFailsWritesLoudlyAndSavesThemWhenSpaceReturns) {
    {
        auto s = open();
        s->setInt("cat1_coin_golds", 120);
    }
    const int code = inChild([&] {
        LogCapture log;
        auto s = open();
        // No file may grow: a file-size limit, which the game takes as a full disk
        // (the process is not killed by the signal it raises).
        rlimit full{1, RLIM_INFINITY};
        if (::setrlimit(RLIMIT_FSIZE, &full) != 0) return 77;
        s->setInt("cat1_coin_golds", 300);
        if (s->getInt("cat1_coin_golds") != 300) return 10;
        // Exactly one line: silence would hide the failure, and more would flood the log.
        if (log.count("saving failed") != 1) return 11;
        if (s->saveState() != pw::SaveState::DiskFull) return 14;
        for (int i = 0; i < 50; ++i) s->setInt("cat1_state_eat", i);  // still full: no flood of lines
        if (log.count("saving failed") != 1) return 12;
        rlimit room{RLIM_INFINITY, RLIM_INFINITY};
        ::setrlimit(RLIMIT_FSIZE, &room);
        // One write that gets through also brings in the ones held since the disk was full, as the
        // values read at the end show.
        s->setInt("cat1_state_play", 8);
        if (log.count("saving works again") != 1) return 13;
        if (s->saveState() != pw::SaveState::Saved) return 15;
        return 0;
    });
    if (code == 77) GTEST_SKIP() << "cannot limit file sizes here";
    ASSERT_EQ(code, 0);
    auto s = open();
    EXPECT_TRUE(s->openedClean());
    EXPECT_EQ(s->getInt("cat1_coin_golds"), 300);
    // The last of the fifty values, written while the disk was full and not repeated afterwards.
    EXPECT_EQ(s->getInt("cat1_state_eat"), 49);
    EXPECT_EQ(s->getInt("cat1_state_play"), 8);
}

TEST_F(StoreFixture, SecondCopyOfTheGameCannotWriteOverTheFirst) {
    pwtest::ExpectLogError busy("another copy of the game is using");
    auto first = open();
    first->setInt("cat1_coin_golds", 10);
    LogCapture log;
    // Opened while first is still alive. It gets a working store, but one marked as not saving.
    auto second = open();
    EXPECT_EQ(second->health(), pw::StoreHealth::Unsaved);
    EXPECT_FALSE(second->restoreNotice().empty());
    second->setInt("cat1_coin_golds", 999);
    first->setInt("cat1_state_eat", 30);
    // Closed before first, so anything it tried to write on closing would show in the values read
    // below.
    second.reset();
    first.reset();
    auto s = open();
    EXPECT_TRUE(s->openedClean());
    EXPECT_EQ(s->getInt("cat1_coin_golds"), 10);
    EXPECT_EQ(s->getInt("cat1_state_eat"), 30);
}

TEST_F(StoreFixture, UnusableFolderFallsBackToMemoryAndTellsThePlayer) {
    pwtest::ExpectLogError unusable("progress is kept in memory only");
    // A path below an ordinary file cannot be created, not even by root, so this works whoever
    // runs the test.
    fs::path file = fs::path(dir) / "not-a-folder";
    std::ofstream(file) << "x";
    LogCapture log;
    auto s = pw::ProfileStore::open({(file / "profile.db").string(), (file / "profile.key").string()});
    // The caller gets a store even when nothing can be opened on disk.
    ASSERT_NE(s, nullptr);
    EXPECT_FALSE(s->openedClean());
    EXPECT_EQ(s->health(), pw::StoreHealth::Unsaved);
    EXPECT_FALSE(s->restoreNotice().empty());
    s->setInt("cat1_coin_golds", 4);
    EXPECT_EQ(s->getInt("cat1_coin_golds"), 4);
    EXPECT_NE(log.all().find("memory"), std::string::npos) << log.all();
}

}  // namespace
