// Export and import of a profile: the round trip, every refusal with its
// message, a running copy, and a kill during import.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <random>
#include <sstream>
#include <thread>

#include "app/profile_transfer.h"
#include "data/saved_key_specs.h"
#include "game/house_fixture.h"
#include "platform/log/log.h"
#include "platform/store/store_crypto.h"
#include "support/log_expect.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using pawhouse::keys::KeyKind;

// Moves profiles between folders with runExport and runImport and compares the stores on both
// sides. The Transfer fixture makes a fresh temporary folder per test, in which names such as "a"
// and "b" are profile folders that open() turns into stores. A store holds its folder for as long
// as it lives, so tests close it by scope or reset before handing the folder on, except where a
// held folder is the point. The last test uses the house fixture instead, and compares what the
// house makes of the exported and the imported profile.
struct Transfer : ::testing::Test {
    std::string dir;
    void SetUp() override {
        char tmpl[] = "/tmp/pawhouse-transfer-XXXXXX";
        dir = ::mkdtemp(tmpl);
    }
    void TearDown() override { fs::remove_all(dir); }
    std::string folder(const char* name) const { return dir + "/" + name; }
    std::unique_ptr<pw::ProfileStore> open(const char* name) const {
        return pw::ProfileStore::open(pw::StoreOptions::inFolder(folder(name)));
    }
    // A value for the first key of every rule: every kind, every family.
    static void fillEveryKind(pw::ProfileStore& s) {
        // n grows by one per number key, so values differ wherever the range allows. The fifth
        // number under a rule of 0..2, for example, is clamped to 2.
        int n = 0;
        for (const auto& rule : pawhouse::keys::keySpecs()) {
            std::string key = rule.pattern;
            int hash = 0;
            // The first '#' takes the low end of the rule's first range and a later one that of
            // the second: "x_#_#" with lows 1 and 0 becomes "x_1_0". The digits put in hold no
            // '#', so the search ends.
            for (auto at = key.find('#'); at != std::string::npos; at = key.find('#'))
                key.replace(at, 1, std::to_string(hash++ == 0 ? rule.first.lo : rule.second.lo));
            // Any kind other than Text is stored as an integer.
            if (rule.kind == KeyKind::Text)
                s.setString(key, "cat1");
            else
                s.setInt(key, std::clamp(++n, rule.lo, rule.hi));
        }
    }
    static std::string slurp(const std::string& path) {
        std::ifstream in(path);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // Rewrites an exported file, keeping its checksum right.
    static void edit(const std::string& path, const std::function<void(json&)>& change) {
        json doc = json::parse(slurp(path));
        change(doc);
        // The checksum is taken over the compact dump without the checksum field itself, so the
        // indentation written below does not matter. Keeping it right lets a test reach the
        // refusal for the change it made, not one for a stale checksum.
        json body = doc;
        body.erase("checksum");
        doc["checksum"] = "blake2b-256:" + pw::store::checksumHex(body.dump());
        std::ofstream(path) << doc.dump(2);
    }
};

TEST_F(Transfer, RoundTripCarriesEveryKeyKind) {
    {
        // The inner scope destroys the store before the export reads the folder.
        auto a = open("a");
        fillEveryKind(*a);
    }
    std::string message;
    ASSERT_EQ(pawhouse::app::runExport(folder("a"), dir + "/save.json", message), 0) << message;
    const std::string text = slurp(dir + "/save.json");
    for (const char* field :
         {"\"format\": 1", "\"gameVersion\"", "\"exportedAt\"", "\"checksum\": \"blake2b-256:"})
        EXPECT_NE(text.find(field), std::string::npos) << field;
    ASSERT_EQ(pawhouse::app::runImport(folder("b"), dir + "/save.json", message), 0) << message;
    auto a = open("a");
    auto b = open("b");
    int keys = 0;
    // Walks the keys the game defines, set or not. A key missing from both stores counts as equal
    // and is skipped; a failed ASSERT leaves just the lambda, so the walk goes on with the next
    // key.
    pawhouse::keys::forEachKey([&](const std::string& key, const pawhouse::keys::KeySpec&) {
        ASSERT_EQ(a->hasKey(key), b->hasKey(key)) << key;
        if (!a->hasKey(key)) return;
        ++keys;
        // Both readings are compared whatever the key's kind, which saves a case per kind.
        EXPECT_EQ(a->getInt(key), b->getInt(key)) << key;
        EXPECT_EQ(a->getString(key), b->getString(key)) << key;
    });
    // One key was written per rule. Without this count, a key lost on both sides would pass the
    // comparison above unnoticed.
    EXPECT_EQ(keys, static_cast<int>(pawhouse::keys::keySpecs().size()));
}

TEST_F(Transfer, BadFilesAreRefusedWithTheirLineOrKeyAndChangeNothing) {
    {
        auto a = open("a");
        a->setString("player_cat1", "cat1");
        a->setInt("cat1_coin_golds", 777);
        a->setInt("cat1_state_eat", 50);
    }
    {
        auto b = open("b");
        // The target has gold of its own and no player_cat1, so a partly applied import would show
        // either as changed gold or as a key that was not there.
        b->setInt("cat1_coin_golds", 5);
    }
    std::string message;
    ASSERT_EQ(pawhouse::app::runExport(folder("a"), dir + "/good.json", message), 0) << message;
    struct Case {
        const char* what;
        std::function<void(const std::string&)> damage;
        // Every one of these must occur in the message.
        std::vector<std::string> mentions;
    };
    // The file keeps a value as a pair of type and value; this builds one, including pairs that do
    // not fit together.
    auto entry = [](const char* type, json value) { return json{{"type", type}, {"value", value}}; };
    const Case cases[] = {
        {"damaged JSON",
         [](const std::string& p) { fs::resize_file(p, fs::file_size(p) / 2); },
         {"line ", "damaged"}},
        {"a changed value",
         [](const std::string& p) {
             // Written back without edit(), so the stored checksum no longer fits the content
             // although the JSON still parses.
             std::string t = slurp(p);
             t.replace(t.find("777"), 3, "999");
             std::ofstream(p) << t;
         },
         {"checksum"}},
        {"unknown format version",
         [](const std::string& p) { edit(p, [](json& d) { d["format"] = 2; }); },
         {"line ", "format version 2"}},
        {"a key the game does not define",
         [&](const std::string& p) {
             edit(p, [&](json& d) { d["profile"]["cat1_gold_coins"] = entry("int", 1); });
         },
         {"line ", "\"cat1_gold_coins\"", "no such key"}},
        {"text where a number belongs",
         [&](const std::string& p) {
             // The declared type is right here and the value is not; in the next case the type
             // itself does not fit the key.
             edit(p, [&](json& d) { d["profile"]["cat1_coin_golds"] = entry("int", "lots"); });
         },
         {"\"cat1_coin_golds\"", "whole number"}},
        {"the wrong type",
         [&](const std::string& p) {
             edit(p, [&](json& d) { d["profile"]["player_cat1"] = entry("int", 1); });
         },
         {"\"player_cat1\"", "type must be text"}},
        {"a need past 100",
         [&](const std::string& p) {
             edit(p, [&](json& d) { d["profile"]["cat1_state_eat"] = entry("int", 101); });
         },
         {"\"cat1_state_eat\"", "outside 0..100"}},
        {"negative gold",
         [&](const std::string& p) {
             edit(p, [&](json& d) { d["profile"]["cat1_coin_golds"] = entry("int", -1); });
         },
         {"\"cat1_coin_golds\"", "outside"}},
        {"a fourth cat",
         [&](const std::string& p) {
             edit(p, [&](json& d) { d["profile"]["player_cat1_catid"] = entry("int", 3); });
         },
         {"\"player_cat1_catid\"", "outside 0..2"}},
        {"a stamp past 32 bits",
         [&](const std::string& p) {
             // 10,000,000,000 is beyond 4,294,967,295, so neither a signed nor an unsigned 32-bit
             // number can hold it.
             edit(p, [&](json& d) { d["profile"]["cat1_offline_time"] = entry("stamp", 10'000'000'000LL); });
         },
         {"\"cat1_offline_time\"", "outside"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string file = dir + "/bad.json";
        // Starting from the good file each time keeps one case's damage out of the next.
        fs::copy_file(dir + "/good.json", file, fs::copy_options::overwrite_existing);
        c.damage(file);
        EXPECT_EQ(pawhouse::app::runImport(folder("b"), file, message), 1);
        for (const std::string& m : c.mentions) EXPECT_NE(message.find(m), std::string::npos) << message;
        EXPECT_NE(message.find("nothing was imported"), std::string::npos) << message;
        // Opened anew to read what is on disk, and closed at the end of the pass; a store left
        // open would make the next import fail for being in use.
        auto b = open("b");
        EXPECT_EQ(b->getInt("cat1_coin_golds"), 5);
        EXPECT_FALSE(b->hasKey("player_cat1"));
    }
    // A refusal must not leave a "before-import" file behind either.
    for (const auto& e : fs::directory_iterator(folder("b")))
        EXPECT_EQ(e.path().filename().string().find("before-import"), std::string::npos) << e.path();
}

TEST_F(Transfer, ImportIsRefusedWhileTheGameRunsOnTheFolder) {
    {
        auto a = open("a");
        a->setInt("cat1_coin_golds", 777);
    }
    std::string message;
    ASSERT_EQ(pawhouse::app::runExport(folder("a"), dir + "/save.json", message), 0);
    // This store stands in for the running game and has to stay open across the import.
    auto running = open("b");
    running->setInt("cat1_coin_golds", 5);
    // Announces the error line the refused import will log, so it must exist before the call.
    pwtest::ExpectLogError busy("another copy of the game");
    EXPECT_EQ(pawhouse::app::runImport(folder("b"), dir + "/save.json", message), 1);
    EXPECT_NE(message.find("another copy"), std::string::npos) << message;
    EXPECT_EQ(running->getInt("cat1_coin_golds"), 5);
}

TEST_F(Transfer, KilledDuringImportLeavesTheOldProfileOrTheNewOne) {
    {
        auto a = open("a");
        // The exported items are 1000 to 1299 and the old ones 0 to 299, so no item has the same
        // value in both profiles and each one tells which profile it came from.
        for (int i = 0; i < 300; ++i) a->setInt("cat1_items_" + std::to_string(i), 1000 + i);
        a->setInt("cat1_coin_golds", 777);
    }
    std::string message;
    ASSERT_EQ(pawhouse::app::runExport(folder("a"), dir + "/save.json", message), 0);
    // The fixed seed repeats the same delays on every run; how far an import gets in that time
    // still depends on the machine.
    std::mt19937 rng(22);
    int sawOld = 0, sawNew = 0;
    for (int round = 0; round < 20; ++round) {
        // An earlier round may have left the new profile here, so the old one is rebuilt from
        // nothing.
        fs::remove_all(folder("b"));
        {
            auto b = open("b");
            for (int i = 0; i < 300; ++i) b->setInt("cat1_items_" + std::to_string(i), i);
            b->setInt("cat1_coin_golds", 5);
        }
        // The import runs in a child so that it can be killed without ending the test. The child
        // leaves through _exit, which skips the exit handlers and static destructors it inherited
        // from the test process.
        pid_t pid = ::fork();
        if (pid == 0) {
            pw::log::setStderr(false);
            std::string m;
            ::_exit(pawhouse::app::runImport(folder("b"), dir + "/save.json", m));
        }
        // Waits 0 to 59,999 microseconds, to hit the import at varying points. A child that is
        // already done remains a zombie until waitpid, so its pid cannot belong to another process
        // when the signal is sent.
        std::this_thread::sleep_for(std::chrono::microseconds(rng() % 60000));
        ::kill(pid, SIGKILL);
        ::waitpid(pid, nullptr, 0);
        // The child has been reaped, so it no longer uses the folder.
        auto b = open("b");
        // The gold decides which profile this should be, and the items must then agree: with 777,
        // item 7 has to be 1007; with 5, it has to be 7. A single item from the other side brings
        // the count below 300.
        const bool isNew = b->getInt("cat1_coin_golds") == 777;
        (isNew ? sawNew : sawOld)++;
        int matching = 0;
        for (int i = 0; i < 300; ++i)
            matching += b->getInt("cat1_items_" + std::to_string(i)) == (isNew ? 1000 + i : i);
        ASSERT_EQ(matching, 300) << "round " << round << ": a mix of both profiles";
    }
    EXPECT_GT(sawOld + sawNew, 0);
}

// The house started from an imported profile is the house that was exported,
// offline progress included (computed from the exported stamp).
class TransferHouse : public HouseFixture {};

TEST_F(TransferHouse, ImportedProfileStartsTheSameHouse) {
    char tmpl[] = "/tmp/pawhouse-transfer-house-XXXXXX";
    const std::string dir = ::mkdtemp(tmpl);
    auto a = pw::ProfileStore::open(pw::StoreOptions::inFolder(dir + "/a"));
    pw::ProfileStore& s = *a;
    s.setString("player_cat1", "cat1");
    s.setInt("player_cat1_catid", 1);
    s.setInt("cat1_newplay_step", 50);
    s.setInt("cat1_state_play", 70);
    s.setInt("cat1_state_eat", 60);
    s.setInt("cat1_state_shit", 50);
    s.setInt("cat1_state_bathe", 40);
    s.setInt("cat1_state_sleep", 90);
    s.setInt("cat1_property_level", 4);
    s.setInt("cat1_property_exp", 33);
    s.setInt("cat1_coin_golds", 777);
    s.setInt("cat1_coin_money", 12);
    s.setInt("cat1_items_10", 3);
    s.setInt("cat1_colth_2_5", 1);
    s.setInt("cat1_clothon_2", 4);
    s.setInt("cat1_signreward_got", 3);
    // Two hours ago, by the house's clock.
    const int now =
        static_cast<int>(world().clock().now() + world().clock().utcOffsetAt(world().clock().now()));
    // now has the zone's offset added, so this is a stamp in local time; in a zone at UTC+8 it is
    // 28,800 higher than without the offset. 7200 seconds are the two hours.
    s.setInt("cat1_offline_time", now - 7200);
    // Closes the store ahead of the export; s refers to it and may not be used after this.
    a.reset();
    std::string message;
    ASSERT_EQ(pawhouse::app::runExport(dir + "/a", dir + "/save.json", message), 0) << message;
    // Imported before either house is started, so nothing the first house writes to its folder can
    // find its way into the copy.
    ASSERT_EQ(pawhouse::app::runImport(dir + "/b", dir + "/save.json", message), 0) << message;

    struct Seen {
        int play, eat, shit, bathe, sleep, level, gold;
        std::string goldText;
    };
    auto houseOf = [&](const std::string& folder) {
        // The store has to be in place before the house loads, since the house takes its values
        // from it.
        pw::setProfileStore(pw::ProfileStore::open(pw::StoreOptions::inFolder(folder)));
        loadHouse();
        Seen seen{root().cat_play_value,
                  root().cat_eat_value,
                  root().cat_shit_value,
                  root().cat_bathe_value,
                  root().cat_sleep_value,
                  store().getInt("cat1_property_level"),
                  store().getInt("cat1_coin_golds"),
                  text("Canvas/MainUI/gold/Text")};
        // The house is left while its own store is still installed, so that anything written on
        // the way out lands there. Replacing the store afterwards lets go of the folder.
        world().loadSceneNow("loading");
        pw::setProfileStore(pw::ProfileStore::inMemory());
        return seen;
    };
    const Seen exported = houseOf(dir + "/a");
    const Seen imported = houseOf(dir + "/b");
    // Both houses charged the same two hours from the same stamp.
    EXPECT_EQ(imported.play, exported.play);
    EXPECT_EQ(imported.eat, exported.eat);
    EXPECT_EQ(imported.shit, exported.shit);
    EXPECT_EQ(imported.bathe, exported.bathe);
    EXPECT_EQ(imported.sleep, exported.sleep);
    // These are checked against the numbers saved above, since two houses that were wrong in the
    // same way would still equal each other.
    EXPECT_EQ(imported.level, 4);
    EXPECT_EQ(imported.gold, 777);
    EXPECT_EQ(imported.goldText, "777");
    fs::remove_all(dir);
}

}  // namespace
