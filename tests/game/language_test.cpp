/*
 * Checks how the game chooses between Chinese and English, how that choice shows on paired
 * interface objects, and which key names and starting values a new save gets. The language
 * decision is tested first as a plain function of an override and a locale list, then through the
 * process environment, and then on a scene built from the twin table itself. The environment test
 * changes state shared by the whole process, namely the override and the locale variables, so it
 * puts them back before it ends.
 */
#include <gtest/gtest.h>

#include <optional>

#include "data/language.h"
#include "data/saved_keys.h"
#include "platform/scene/world.h"
#include "platform/store/profile_store.h"

namespace pawhouse {
namespace {

TEST(Language, ChineseInAnyVariantEverythingElseEnglish) {
    struct Case {
        std::string override;
        std::vector<std::string> locales;
        bool chinese;
    };
    // Only the first locale counts: {"nl_NL", "zh_CN"} is English. The language part must match
    // whole, so "zha" is not Chinese, while letter case and whatever follows "zh_" or "zh-" make
    // no difference. An override beats the locales both ways, and "cn" works as well as "zh".
    const std::vector<Case> cases = {
        {"", {"zh_CN"}, true},   {"", {"zh_TW"}, true},        {"", {"zh-Hant-HK"}, true},
        {"", {"zh"}, true},      {"", {"zh_CN.UTF-8"}, true},  {"", {"ZH_sg"}, true},
        {"", {"ja_JP"}, false},  {"", {"th_TH"}, false},       {"", {"nl_NL", "zh_CN"}, false},
        {"", {"fr"}, false},     {"", {"de_DE.UTF-8"}, false}, {"", {"C"}, false},
        {"", {}, false},         {"", {"zha"}, false},         {"en", {"zh_CN"}, false},
        {"zh", {"en_US"}, true}, {"cn", {"en_US"}, true},      {"EN", {"zh_TW"}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(decideChinese(c.override, c.locales), c.chinese)
            << (c.override.empty() ? "" : "--lang " + c.override + " ")
            << (c.locales.empty() ? "-" : c.locales[0]);
}

TEST(Language, SystemLocaleComesFromTheEnvironment) {
    // Keep the process's locale variables as they were.
    struct Saved {
        std::string name;
        std::optional<std::string> value;
    };
    std::vector<Saved> saved;
    for (const char* name : {"LANG", "LC_ALL", "LC_MESSAGES", "LANGUAGE"}) {
        const char* v = std::getenv(name);
        // The value is copied before unsetenv can invalidate getenv's pointer. An empty optional
        // marks a variable that was not set, which the restore must unset rather than set to an
        // empty text.
        saved.push_back({name, v ? std::optional<std::string>(v) : std::nullopt});
        // LC_ALL and LC_MESSAGES outrank LANG in the usual lookup, so they must be gone for LANG
        // to decide. LANG itself is overwritten below.
        if (std::string(name) != "LANG") unsetenv(name);
    }
    setenv("LANG", "zh_TW.UTF-8", 1);
    EXPECT_TRUE(systemIsChinese());
    setLanguageOverride("en");
    EXPECT_FALSE(systemIsChinese());
    setLanguageOverride("");
    setenv("LANG", "ja_JP.UTF-8", 1);
    EXPECT_FALSE(systemIsChinese());
    // The checks above are EXPECTs, which carry on after a failure, so this restore is still
    // reached.
    for (const Saved& s : saved) {
        if (s.value)
            setenv(s.name.c_str(), s.value->c_str(), 1);
        else
            unsetenv(s.name.c_str());
    }
}

TEST(Language, TwinsShowOneLanguageAndHideTheFloatingIcons) {
    pw::World world;
    pw::GameObject* canvas = world.createObject("Canvas");
    pw::GameObject* photo = world.createObject("CanvasPhoto");
    auto make = [](pw::GameObject* root, const std::string& path) {
        pw::GameObject* at = root;
        std::size_t start = 0;
        while (start <= path.size()) {
            std::size_t slash = path.find('/', start);
            std::string name =
                path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
            pw::GameObject* next = at->find(name);
            at = next ? next : at->createChild(name);
            // The last name has no slash after it. Without this break, npos + 1 would wrap start
            // to 0 and the loop would build the path again, ever deeper.
            if (slash == std::string::npos) break;
            start = slash + 1;
        }
    };
    for (const LanguageTwin& t : languageTwins()) {
        make(t.underPhotoCanvas ? photo : canvas, t.chinese);
        make(t.underPhotoCanvas ? photo : canvas, t.english);
    }
    // Both passes run on the same scene, so the English pass must also undo what the Chinese one
    // switched on.
    for (bool chinese : {true, false}) {
        applyLanguageTwins(canvas, photo, chinese);
        EXPECT_EQ(canvas->find("Task/tt")->activeSelf(), chinese);
        EXPECT_EQ(canvas->find("Task/tt_e")->activeSelf(), !chinese);
        EXPECT_EQ(canvas->find("Rate/butten/YES (1)")->activeSelf(), !chinese);
        EXPECT_EQ(canvas->find("LevelUp/level_bg/cn")->activeSelf(), chinese);
        EXPECT_EQ(canvas->find("LevelUp/level_bg/en")->activeSelf(), !chinese);
        EXPECT_EQ(photo->find("Logo/Logo_e")->activeSelf(), !chinese);
        EXPECT_FALSE(canvas->find("MainUI/SuspendAD")->activeSelf());
    }
    EXPECT_EQ(languageTwins().size(), 27u);
    EXPECT_EQ(englishTwinName("cn"), "en");
    EXPECT_EQ(englishTwinName("YES", " (1)"), "YES (1)");
}

TEST(SavedKeys, ComposedNamesRunTogether) {
    EXPECT_EQ(keys::taskTypeCount(3), "cat1_task_type3_count");
    EXPECT_EQ(keys::taskReward(0), "cat1_task_reward0_No");
    EXPECT_EQ(keys::clothOwned(2, 5), "cat1_colth_2_5");
    EXPECT_EQ(keys::item(53), "cat1_items_53");
    EXPECT_EQ(keys::magicRewardCount(1), "cat1_magic_reward1_count");
    EXPECT_TRUE(keys::holdsStamp("cat1_signreward_gottime"));
    EXPECT_TRUE(keys::holdsStamp(keys::rewardCd(50)));
    EXPECT_FALSE(keys::holdsStamp(keys::NewPlayStep));
}

TEST(SavedKeys, NewGameOpensWithTwentyInEveryNeedAndTenGems) {
    auto store = pw::ProfileStore::inMemory();
    store->setInt(keys::item(10), 4);
    keys::writeNewGame(*store, 2);
    EXPECT_EQ(store->getString(keys::PlayerCat), "cat1");
    EXPECT_EQ(store->getInt(keys::PlayerCatId), 2);
    for (const char* need :
         {keys::StatePlay, keys::StateEat, keys::StateShit, keys::StateBathe, keys::StateSleep})
        EXPECT_EQ(store->getInt(need), 20) << need;
    EXPECT_EQ(store->getInt(keys::PropertyLevel), 1);
    EXPECT_EQ(store->getInt(keys::PropertyExp), 0);
    EXPECT_EQ(store->getInt(keys::CoinGolds), 0);
    // A missing key could read as 0 too; this proves that the zero was really written.
    EXPECT_TRUE(store->hasKey(keys::CoinGolds));
    EXPECT_EQ(store->getInt(keys::CoinMoney), 10);
    EXPECT_EQ(store->getInt(keys::MagicCount), 2);
    EXPECT_EQ(store->getInt(keys::item(10)), 4);  // kept
}

}  // namespace
}  // namespace pawhouse
