/*
 * Checks the config parser first on a tiny XML text with one row per table, then on the asset the
 * game ships. Parser tests cut or swap a fragment of the minimal text, parse it into local
 * ConfigTables and look at the rows or at the error string. The last two tests go through ReadItem
 * instead, which fills the process-wide Res registry from the path set by setConfigPath. Because
 * that registry stays filled, the broken-asset test reads in a forked child and has to run before
 * the test that fills it here, or it is skipped.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include <sys/wait.h>
#include <unistd.h>

#include "data/config_reader.h"
#include "data/res.h"
#include "support/log_expect.h"

namespace pawhouse {
namespace {

// When the file can't be opened nothing is copied and the result is an empty string, so a caller
// has to check for that before blaming the parser.
std::string shippedAsset() {
    std::ifstream in(configPath(), std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// One row of every table, every attribute present; tests swap pieces of it.
const char* kMinimal = R"(<root>
  <tasks><task id="0" type="1" minlevel="1" maxlevel="99" count="3" rewardid="45"/></tasks>
  <items><item id="1" name="gold"/></items>
  <states><state type="1" play="0.5" eat="-1.25" bathe="0" shit="2" sleep="1e-1"/></states>
  <propertys><property level="1" exp="100" itemid="1" itemname="gold" rewardcount="60"/></propertys>
  <rewards><reward rid="1" RewardGroup="10" itemid="1" MiniReward="5" MaxReward="9" Probability="30" CD="12"/></rewards>
  <foods><food id="1" itemid="10" hunger="10" gold="20" unlocked="1" name="cn" iapname="Fish" moneytype="1"/></foods>
  <toys><toy id="1" itemid="53" mood="15" gold="30" unlocked="1" name="cn" iapname="Ball"/></toys>
  <clothes><clothe id="1" type="2" buytype="1" name="hat" coin="0" gold="80" unlocked="3"/></clothes>
  <furnitures><furniture id="7" name="sofa" level="1" gold="0" unlocked="1"/></furnitures>
  <signrewards><signreward pid="0" id="11" itemname="coins" itemid="1" day="1" number="50"/></signrewards>
  <goodsgolds><goodsgold id="1" needstone="5" gold="300"/></goodsgolds>
  <unlockprops><unlockprop id="1" propid="12" name="milk" unlocked="2"/></unlockprops>
</root>)";

// Swaps only the first occurrence, so a fragment has to be unique or come first in the text. A
// fragment that isn't found fails the test but still returns the text unchanged; ASSERT can't be
// used here because the function returns a value.
std::string replaced(std::string text, const std::string& from, const std::string& to) {
    auto at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

// The index is the row's key and not its position: the only furniture is found under 7 and the
// sign-in reward under its pid 0, although its id is 11. The sleep rate "1e-1" shows that
// exponents are accepted.
TEST(ConfigReader, FillsEveryFieldFromItsCaseSensitiveAttribute) {
    ConfigTables t;
    std::string error;
    ASSERT_TRUE(parseConfig(kMinimal, "mini.xml", t, &error)) << error;
    EXPECT_EQ(t.TaskInfos[0].Count, 3);
    EXPECT_EQ(t.TaskInfos[0].Rewardid, 45);
    EXPECT_FLOAT_EQ(t.StateInfos[1].Play, 0.5f);
    EXPECT_FLOAT_EQ(t.StateInfos[1].Eat, -1.25f);
    EXPECT_FLOAT_EQ(t.StateInfos[1].Sleep, 0.1f);
    EXPECT_EQ(t.PropertyInfos[1].RewardCount, 60);
    const RewardInfo& r = t.RewardInfos[1];
    EXPECT_EQ(r.RewardGroup, 10);
    EXPECT_EQ(r.MiniReward, 5);
    EXPECT_EQ(r.MaxReward, 9);
    EXPECT_EQ(r.Probability, 30);
    EXPECT_EQ(r.CD, 12);
    EXPECT_EQ(t.FoodInfos[1].IapName, "Fish");
    EXPECT_EQ(t.ToyInfos[1].Hunger, 15);  // from "mood"
    EXPECT_EQ(t.ClothesInfos[1].Type, 2);
    EXPECT_EQ(t.FurnitureInfos[7].Name, "sofa");
    EXPECT_EQ(t.SignRewardInfos[0].Name, "coins");  // from "itemname"
    EXPECT_EQ(t.ShopGoldInfos[1].NeedStone, 5);
    EXPECT_EQ(t.UnLockedPropInfos[1].PropId, 12);
}

// Only the row goes, the <items> element stays, which is what separates this from the missing
// section that fails below. unlockprops is the last section of the text, so its one row proves
// that reading went on to the end.
TEST(ConfigReader, EmptySectionGivesEmptyTableAndTheRestIsRead) {
    ConfigTables t;
    std::string error;
    std::string text = replaced(kMinimal, R"(<item id="1" name="gold"/>)", "");
    ASSERT_TRUE(parseConfig(text, "mini.xml", t, &error)) << error;
    EXPECT_EQ(t.ItemInfos.Count(), 0);
    EXPECT_EQ(t.UnLockedPropInfos.Count(), 1);
}

// Each case makes a single edit to the minimal text, and every string in mentions must occur
// somewhere in the one error message.
TEST(ConfigReader, BrokenAssetsNameFileLineSectionAndAttribute) {
    struct Case {
        const char* what;
        std::string from, to;
        std::vector<std::string> mentions;
    };
    // The number after "mini.xml:" counts from <root> as 1, so tasks are at 2, foods at 7 and
    // goodsgolds at 12; a row added to kMinimal on a line of its own shifts those below it. A
    // missing section has no place of its own and is reported at 1. The gap cases renumber a
    // table's only row, for instance goodsgold 1 to 2, which leaves the first key absent.
    const std::vector<Case> cases = {
        {"missing section",
         R"(<goodsgolds><goodsgold id="1" needstone="5" gold="300"/></goodsgolds>)",
         "",
         {"mini.xml:1", "<goodsgolds>", "missing"}},
        {"missing attribute",
         R"(mood="15")",
         R"(Mood="15")",
         {"mini.xml:8", "<toys>", "\"mood\"", "missing"}},
        {"lower-case reward attribute",
         R"(MiniReward="5")",
         R"(minireward="5")",
         {"mini.xml:6", "\"MiniReward\""}},
        {"malformed int", R"(hunger="10")", R"(hunger="1O")", {"mini.xml:7", "<foods>", "\"hunger\"", "1O"}},
        {"int overflow", R"(gold="300")", R"(gold="99999999999")", {"<goodsgolds>", "\"gold\""}},
        {"malformed float", R"(shit="2")", R"(shit="nan")", {"mini.xml:4", "<states>", "\"shit\""}},
        {"empty number", R"(count="3")", R"(count="")", {"mini.xml:2", "\"count\""}},
        {"duplicate key",
         R"(<unlockprop id="1" propid="12" name="milk" unlocked="2"/>)",
         R"(<unlockprop id="1" propid="12" name="milk" unlocked="2"/><unlockprop id="1" propid="13" name="m" unlocked="2"/>)",
         {"<unlockprops>", "\"id\"", "duplicate key 1"}},
        {"gap in a walked table",
         R"(<goodsgold id="1")",
         R"(<goodsgold id="2")",
         {"mini.xml:12", "<goodsgolds>", "gap"}},
        {"task keys start at 0", R"(<task id="0")", R"(<task id="1")", {"<tasks>", "\"id\"", "gap"}},
        {"not XML", "</root>", "", {"mini.xml:", "not a well-formed"}},
        // Numbers past their sensible range: a negative price pays the player,
        // a need worth INT_MAX overflows the need it raises.
        {"negative price",
         R"(gold="20")",
         R"(gold="-20")",
         {"mini.xml:7", "<foods>", "\"gold\"", "outside 0.."}},
        {"food worth INT_MAX",
         R"(hunger="10")",
         R"(hunger="2147483647")",
         {"<foods>", "\"hunger\"", "outside 0..100"}},
        {"negative task count", R"(count="3")", R"(count="-3")", {"<tasks>", "\"count\"", "outside"}},
        {"negative reward",
         R"(MiniReward="5")",
         R"(MiniReward="-5")",
         {"<rewards>", "\"MiniReward\"", "outside"}},
        {"negative gold pack",
         R"(needstone="5")",
         R"(needstone="-5")",
         {"<goodsgolds>", "\"needstone\"", "outside"}},
        {"sign-in day 8", R"(day="1")", R"(day="8")", {"<signrewards>", "\"day\"", "outside 1..7"}},
        {"huge need rate", R"(play="0.5")", R"(play="1e30")", {"<states>", "\"play\"", "outside"}},
    };
    // Tables and error are new for each case, so nothing carries over from the one before. The
    // checks don't abort, so one failing case still lets the others report.
    for (const Case& c : cases) {
        ConfigTables t;
        std::string error;
        EXPECT_FALSE(parseConfig(replaced(kMinimal, c.from, c.to), "mini.xml", t, &error)) << c.what;
        for (const std::string& m : c.mentions)
            EXPECT_NE(error.find(m), std::string::npos) << c.what << ": " << error;
    }
}

// The swapped value has a leading space, a plus sign and a trailing space, and must still read as
// 300.
TEST(ConfigReader, NumbersAllowSignsAndSpacesLikeTheAssetWriters) {
    ConfigTables t;
    std::string text = replaced(kMinimal, R"(gold="300")", R"(gold=" +300 ")");
    ASSERT_TRUE(parseConfig(text, "mini.xml", t));
    EXPECT_EQ(t.ShopGoldInfos[1].Gold, 300);
}

// Looking up an absent key gives a row of defaults and logs it. The find afterwards must still
// return null, which shows that the lookup didn't insert a row the way std::map's operator[]
// would.
TEST(ConfigReader, MissingRowIsLoggedNotUndefined) {
    pwtest::ExpectLogError missing("no row 99 in table FoodInfos");
    ConfigTables t;
    ASSERT_TRUE(parseConfig(kMinimal, "mini.xml", t));
    EXPECT_EQ(t.FoodInfos[99].Hunger, 0);
    EXPECT_EQ(t.FoodInfos.find(99), nullptr);
}

// The shipped asset: everything the game walks or addresses is there.
TEST(ShippedConfig, IsCompleteAndBalanced) {
    // These steps are assertions because everything below reads the parsed tables; with a failed
    // parse the balance checks would only add noise.
    ConfigTables t;
    std::string error;
    const std::string text = shippedAsset();
    ASSERT_FALSE(text.empty()) << configPath();
    ASSERT_TRUE(parseConfig(text, "config.xml", t, &error)) << error;
    ASSERT_TRUE(checkRequiredRows(t, "config.xml", &error)) << error;

    // Levels: rising experience and gold; the top row cannot be passed.
    int prevExp = 0, prevGold = 0;
    // Relies on the table being walked in level order. Both previous values start at 0, so the
    // first level also needs positive experience and gold.
    for (const auto& [level, row] : t.PropertyInfos) {
        EXPECT_GT(row.Exp, prevExp) << level;
        EXPECT_GT(row.RewardCount, prevGold) << level;
        prevExp = row.Exp;
        prevGold = row.RewardCount;
    }
    EXPECT_GE(t.PropertyInfos.Count(), 30);
    // Count() serves as the key of the top row, which works because levels are numbered from 1
    // without a gap.
    EXPECT_GE(t.PropertyInfos[t.PropertyInfos.Count()].Exp, 1000000000);

    // Every task kind can be drawn at every level the cat reaches.
    for (int level = 1; level <= t.PropertyInfos.Count(); ++level)
        for (int kind = 1; kind <= 6; ++kind) {
            // Both level bounds are inclusive, so one row from level 1 to 99 covers its kind for
            // that whole span. Rows with a count of 0 don't qualify.
            bool any = false;
            for (const auto& [id, task] : t.TaskInfos)
                any = any || (task.Type == kind && task.Minlevel <= level && level <= task.Maxlevel &&
                              task.Count > 0);
            EXPECT_TRUE(any) << "kind " << kind << " level " << level;
        }

    // Magic-hat groups draw three different rows; amounts are ordered.
    for (int group : {1, 2, 3}) {
        // The comparison adds 1 for each row of the group and 0 for the others.
        int rows = 0;
        for (const auto& [rid, r] : t.RewardInfos) rows += r.RewardGroup == group;
        EXPECT_GE(rows, 3) << group;
    }
    for (const auto& [rid, r] : t.RewardInfos) EXPECT_LE(r.MiniReward, r.MaxReward) << rid;
    // Other rows may have equal bounds, but this one is drawn with the maximum left out: 5 to 5
    // would leave no value to draw, while 5 to 6 leaves 5.
    EXPECT_LT(t.RewardInfos[69].MiniReward, t.RewardInfos[69].MaxReward);  // upper bound never drawn

    // Bowl foods and big foods, gold and gems, unlocking by level.
    std::set<int> bowl;
    // The set drops repeated item ids, so several foods may share a bowl item. Any food outside
    // the bowl ids counts as big, and any money type other than 1 counts as gems.
    int big = 0, gems = 0, gold = 0;
    for (const auto& [id, f] : t.FoodInfos) {
        const bool isBowl =
            f.ItemId == 10 || f.ItemId == 11 || f.ItemId == 12 || (f.ItemId >= 17 && f.ItemId <= 20);
        if (isBowl)
            bowl.insert(f.ItemId);
        else
            ++big;
        (f.MoneyType == 1 ? gold : gems)++;
        EXPECT_GT(f.Hunger, 0);
        EXPECT_GE(f.UnLocked, 1);
    }
    // Only bowl ids are ever inserted, so a mismatch here means that one of the seven has no food
    // at all.
    EXPECT_EQ(bowl, (std::set<int>{10, 11, 12, 17, 18, 19, 20}));
    EXPECT_GE(big, 3);
    EXPECT_GT(gold, 0);
    EXPECT_GT(gems, 0);

    // A locked good is unlocked for a tenth of its price in gems: never for nothing.
    for (int id = 1; id <= t.FoodInfos.Count() - 2; ++id) {
        // The division drops the remainder: a price of 9 would give 0 gems, a price of 10 gives 1.
        // Goods open from level 1 are never unlocked for gems and are left out, and the loop ends
        // two ids before the last food.
        if (t.FoodInfos[id].UnLocked > 1) {
            EXPECT_GE(t.FoodInfos[id].Gold / 10, 1) << "food " << id;
        }
    }
    for (const auto& [id, toy] : t.ToyInfos) {
        // Same lower limit as for the foods, here for every toy in the table.
        if (toy.UnLocked > 1) {
            EXPECT_GE(toy.Gold / 10, 1) << "toy " << id;
        }
    }

    EXPECT_EQ(t.ToyInfos.Count(), 9);
    for (const auto& [id, toy] : t.ToyInfos) EXPECT_GT(toy.Hunger, 0);
    for (int slot = 1; slot <= 5; ++slot) {
        // Clothes slots are the type numbers 1 to 5, and each needs at least five pieces.
        int pieces = 0;
        for (const auto& [id, c] : t.ClothesInfos) pieces += c.Type == slot;
        EXPECT_GE(pieces, 5) << slot;
    }
    // The first sign-in calendar finds a candidate for every day, in key order.
    int day = 1;
    // The day advances only when a row matches it, so the order of the rows matters: days 1, 3, 2
    // would end at 3, because day 3 came by while 2 was awaited. Reaching 8 means that all seven
    // were found in turn.
    for (const auto& [pid, s] : t.SignRewardInfos)
        if (s.Day == day) ++day;
    EXPECT_EQ(day, 8);
    EXPECT_GE(t.ShopGoldInfos.Count(), 3);
    // The level-up window shows at most two unlocks per level.
    std::map<int, int> perLevel;
    // The map starts a level at 0 and the increment comes before the comparison, so the third
    // unlock at one level is the one that fails.
    for (const auto& [id, u] : t.UnLockedPropInfos) EXPECT_LE(++perLevel[u.UnLocked], 2);
}

// The child does the reading and reports by exit code: 0 when every condition held, 1 when one
// didn't, 77 when the registry was already filled. Its changes to the path and the registry end
// with it and don't reach the parent.
TEST(ShippedConfig, BrokenAssetStopsReadItemWithOneMessageAndAnEmptyRegistry) {
    // A fresh process, so the registry has not been filled yet.
    char tmpl[] = "/tmp/pawhouse-config-XXXXXX";
    // mkdtemp writes the final name over the X's, so the template has to be a writable array and
    // not a string literal.
    const std::string dir = ::mkdtemp(tmpl);
    const std::string path = dir + "/config.xml";
    // The temporary stream is closed at the end of this statement, so the file is complete on disk
    // before the fork.
    std::ofstream(path) << replaced(shippedAsset(), R"(<state type="3" play=)", R"(<state type="3" pley=)");
    pid_t pid = ::fork();
    if (pid == 0) {
        // A fork copies the parent's memory, so a registry filled by an earlier test is filled
        // here too and the read would prove nothing.
        if (Res::TaskInfos.Count() > 0) ::_exit(77);  // filled earlier in this process
        setConfigPath(path);
        std::string error;
        const bool ok = ReadItem(&error);
        // Searches for the bare file name, so the message may carry the full temporary path in
        // front of it. _exit then leaves without running the parent's exit handlers or flushing
        // its copied output buffers a second time.
        const bool named = error.find("config.xml:") != std::string::npos &&
                           error.find("<states>") != std::string::npos &&
                           error.find("\"play\"") != std::string::npos;
        ::_exit(!ok && named && Res::TaskInfos.Count() == 0 && Res::StateInfos.Count() == 0 ? 0 : 1);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    // Comes after waitpid, since the child reads from this directory, and before the assertions,
    // so that a failure doesn't leave it behind.
    std::filesystem::remove_all(dir);
    ASSERT_TRUE(WIFEXITED(status));
    if (WEXITSTATUS(status) == 77) GTEST_SKIP() << "the registry was filled earlier in this process";
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

// Leaves the registry filled for the rest of the process.
TEST(ShippedConfig, ReadItemFillsTheRegistryOnceAndKeepsIt) {
    std::string error;
    ASSERT_TRUE(ReadItem(&error)) << error;
    const int tasks = Res::TaskInfos.Count();
    const int rewards = Res::RewardInfos.Count();
    ASSERT_GT(tasks, 0);
    // A second read (a new controller after a scene reload) changes nothing,
    // even if the asset path now points somewhere broken.
    const std::string path = configPath();
    // If the second call went to the file it would fail on this path, so success shows that the
    // filled registry was kept.
    setConfigPath("/nonexistent/config.xml");
    EXPECT_TRUE(ReadItem());
    // The path is shared by the whole process, so it is put back before the checks for the sake of
    // later tests.
    setConfigPath(path);
    EXPECT_EQ(Res::TaskInfos.Count(), tasks);
    EXPECT_EQ(Res::RewardInfos.Count(), rewards);
    EXPECT_EQ(Res::StateInfos.Count(), 4);
}

}  // namespace
}  // namespace pawhouse
