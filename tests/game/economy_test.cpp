// Credits, the reward window, the banner and the hint box in the real house.
#include <climits>
#include <string>
#include <tuple>

#include "data/language.h"
#include "economy/show_effect.h"
#include "house_fixture.h"
#include "platform/ui/rect_transform.h"

namespace {

using pawhouse::Res;

// Calls the credit, reward window, banner and hint box functions directly and compares the saved
// balances with what the screen shows. Opening a reward window only prepares the payment; closing
// it, by button, by call or by its own timer, pays once. Most tests therefore check the balance
// while the window is open and again after it has closed. Times are run just short of and just
// past a limit to pin down when something closes or fades.
class EconomyTest : public HouseFixture {
protected:
    void SetUp() override {
        // The base must be set up first, since seeding writes into the store it provides.
        HouseFixture::SetUp();
        seedCat(80);
    }
    pawhouse::ShowEffect& effect() { return *root().getComponent<pawhouse::ShowEffect>(); }
    int gold() { return store().getInt("cat1_coin_golds"); }
    int gems() { return store().getInt("cat1_coin_money"); }
    // Both paths end in a slash so that a child's name can be added directly.
    static constexpr const char* kPrize = "Canvas/LevelUp/gotitem_bg/";
    static constexpr const char* kLevel = "Canvas/LevelUp/level_bg/";
};

TEST_F(EconomyTest, CreditsGoToTheCountAndTheBalance) {
    loadHouse();
    // Item 1 is gold and item 2 gems: a credit raises the coin balance, and for gold the item's
    // own count is checked too. Other items, such as 7, have only the count.
    root().GotProps(1, 50);
    EXPECT_EQ(gold(), 50);
    EXPECT_EQ(store().getInt("cat1_items_1"), 50);
    EXPECT_EQ(gems(), 10);
    root().GotProps(2, 3);
    // The seeded cat starts with 10 gems, so 3 more make 13.
    EXPECT_EQ(gems(), 13);
    root().GotProps(7, 3);
    EXPECT_EQ(store().getInt("cat1_items_7"), 3);
    EXPECT_EQ(root().ShowProp(7), 3);
    EXPECT_EQ(root().ShowProp(8), 0);
    EXPECT_FALSE(store().hasKey("cat1_items_8")) << "asking creates no key";
    // A credit past the 32-bit top stays at the top.
    store().setInt("cat1_coin_golds", INT_MAX - 5);
    // The sum would pass INT_MAX by 5 and wrap to a negative balance if it were not held at the
    // top.
    root().GotProps(1, 10);
    EXPECT_EQ(gold(), INT_MAX);
    // Writing the store does not change the labels by itself; this call brings both gold displays
    // up to date.
    root().SyncCoins();
    EXPECT_EQ(text("Canvas/MainUI/gold/Text"), std::to_string(INT_MAX));
    EXPECT_EQ(text("Canvas/Shopping/GoldTittle/Text"), std::to_string(INT_MAX));
}

TEST_F(EconomyTest, GoldPrizeIsPaidOnClosing) {
    loadHouse();
    // The arguments are the window kind (1 for a prize, 0 for a level-up), the item, its count and
    // the mood bonus.
    effect().ShowEffects(1, 1, 30, 0);
    EXPECT_TRUE(shown("Canvas/LevelUp"));
    EXPECT_TRUE(shown(std::string(kPrize) + "GoldEffect"));
    EXPECT_FALSE(shown(std::string(kPrize) + "ItemEffect"));
    EXPECT_EQ(sprite(std::string(kPrize) + "gotitem"), "shop/goods/gold_2");
    EXPECT_EQ(text(std::string(kPrize) + "rewardcount"), "x30");
    EXPECT_FALSE(shown(std::string(kPrize) + "cn/tittle"));
    EXPECT_FALSE(shown(std::string(kPrize) + "en/tittle_en"));
    EXPECT_EQ(audio().lastGameSound, 13);
    runSeconds(10);
    EXPECT_EQ(gold(), 0) << "nothing is paid while the window is open";
    click(std::string(kPrize) + (root().IsChinese ? "Close" : "Close_e"));
    EXPECT_FALSE(shown("Canvas/LevelUp"));
    EXPECT_EQ(gold(), 30);
    EXPECT_EQ(store().getInt("cat1_items_1"), 30);
    EXPECT_EQ(text("Canvas/MainUI/gold/Text"), "30");
    // A second close (a late call) pays nothing more.
    effect().CloseEffect();
    // The first close has used up the pending prize, so the balance stays at 30.
    EXPECT_EQ(gold(), 30);
}

TEST_F(EconomyTest, ItemPrizeShowsItsPictureAndRebuildsTheFoodBar) {
    loadHouse();
    // The prize is food, so the kitchen is opened first: its food bar must pick up the new item,
    // and its window effects are larger.
    root().GoToEatingRoom();
    effect().ShowEffects(1, 13, 2, 0);
    EXPECT_EQ(sprite(std::string(kPrize) + "gotitem"), "Props/prop_13");
    EXPECT_TRUE(shown(std::string(kPrize) + "ItemEffect"));
    EXPECT_TRUE(find(std::string(kPrize) + "cn/tittle")->activeSelf());
    EXPECT_FLOAT_EQ(effect().effects[0]->transform().localScale().x, 1.5f) << "the kitchen scales up";
    effect().CloseEffect();
    runFrames(1);
    EXPECT_EQ(store().getInt("cat1_items_13"), 2);
    ASSERT_EQ(root().item_foods.size(), 1u);
    EXPECT_EQ(root().item_foods[0].ItemId, 13);
}

TEST_F(EconomyTest, MoodBonusRaisesPlayPointByPointOnClosing) {
    store().setInt("cat1_state_play", 50);
    loadHouse();
    root().IsChinese = false;
    effect().ShowEffects(1, 1, 10, 20);
    EXPECT_FLOAT_EQ(effect().effects[0]->transform().localScale().x, 1.0f);
    EXPECT_EQ(text(std::string(kPrize) + "moodtext"), "Mood Index increased 20 points.");
    effect().CloseEffect();
    // Closing only starts the rise. The value is still 50 here and reaches 70 over the next
    // second.
    EXPECT_EQ(root().cat_play_value, 50);
    runSeconds(1.0);
    EXPECT_EQ(root().cat_play_value, 70);
}

TEST_F(EconomyTest, LevelWithoutUnlocksClosesByItselfAndPaysOnce) {
    // Replaces the cat seeded in SetUp by one at level 5, which has no goods to unlock.
    seedCat(80, 50, /*level=*/5);
    loadHouse();
    effect().ShowEffects(0, 1, Res::PropertyInfos[5].RewardCount, 0);
    EXPECT_TRUE(shown(std::string(kLevel)));
    EXPECT_FALSE(shown(std::string(kPrize)));
    EXPECT_EQ(text(std::string(kLevel) + "catlevel"), "5");
    EXPECT_EQ(text(std::string(kLevel) + "gold/gold_count"),
              "+" + std::to_string(Res::PropertyInfos[5].RewardCount));
    EXPECT_TRUE(effect().unlockitems.empty());
    EXPECT_FALSE(find(std::string(kLevel) + "cn/UnLock_Btn")->activeSelf());
    EXPECT_FALSE(find(std::string(kLevel) + "en/UnLock_Btn_e")->activeSelf());
    // 3.9 seconds leave the window unpaid and 0.2 more close it, so the timer ends at about four
    // seconds.
    runSeconds(3.9);
    EXPECT_EQ(gold(), 0);
    runSeconds(0.2);
    EXPECT_FALSE(shown("Canvas/LevelUp"));
    EXPECT_EQ(gold(), Res::PropertyInfos[5].RewardCount);
    // A timer firing again, or a late close, would show up here as a second payment.
    runSeconds(5);
    EXPECT_EQ(gold(), Res::PropertyInfos[5].RewardCount);
}

// How far down and up a window's shown pieces reach, in canvas units from
// its bottom edge (anchors, pivots and sizes followed down the tree).
void reach(const pw::GameObject& node, float bottom, float height, float& low, float& high) {
    for (const auto& child : node.children()) {
        // Hidden pieces take no room, so a hidden button must not count towards the window's
        // height.
        if (!child->activeSelf()) continue;
        const auto* rect = child->getComponent<pw::RectTransform>();
        if (!rect) continue;
        // With unequal anchors sizeDelta is not the real size but the difference from the
        // stretched frame, so such a group is not measured and its children are placed in the
        // parent's frame.
        if (rect->anchorMin != rect->anchorMax) {
            reach(*child, bottom, height, low, high);  // a stretched group: the window's own frame
            continue;
        }
        const float size = rect->sizeDelta.y;
        // The anchor is a share of the parent's height, and the pivot shifts the piece down by a
        // share of its own size. With bottom 0, height 400, anchor 0.5, position 10, pivot 0.5 and
        // size 100 this gives 0 + 200 + 10 - 50 = 160, so the piece reaches from 160 to 260.
        const float b =
            bottom + rect->anchorMin.y * height + rect->anchoredPosition().y - rect->pivot.y * size;
        low = std::min(low, b);
        high = std::max(high, b + size);
        // The piece becomes the frame for its own children, which may reach beyond it.
        reach(*child, b, size, low, high);
    }
}

// The level-up window is as tall as what it holds: no empty band under the
// gold when nothing is unlocked and so no button shows.
TEST_F(EconomyTest, TheLevelUpWindowFitsWhatItHolds) {
    for (int level : {5, 2, 22}) {
        SCOPED_TRACE(level);
        seedCat(80, 50, level);
        loadHouse();
        effect().ShowEffects(0, 1, Res::PropertyInfos[level].RewardCount, 0);
        // The path constant ends in a slash, which is cut off to find the window itself.
        const pw::GameObject* window = find(std::string(kLevel).substr(0, std::string(kLevel).size() - 1));
        const float height = window->getComponent<pw::RectTransform>()->sizeDelta.y;
        // Both limits start on the wrong side so that the first piece replaces them. If nothing is
        // shown, low stays at 1e9 and the checks fail instead of passing on an empty window.
        float low = 1e9f, high = -1e9f;
        reach(*window, 0.0f, height, low, high);
        EXPECT_GE(low, 0.0f) << "inside at the bottom";
        EXPECT_LE(high, height) << "inside at the top";
        EXPECT_LT(low, 90.0f) << "no empty band at the bottom";
        EXPECT_GT(high, height - 90.0f) << "none at the top";
    }
}

TEST_F(EconomyTest, LevelThatUnlocksTwoGoodsShowsThePairAndWaitsForTheButton) {
    seedCat(80, 50, /*level=*/2);
    loadHouse();
    effect().ShowEffects(0, 1, Res::PropertyInfos[2].RewardCount, 0);
    ASSERT_EQ(effect().unlockitems.size(), 2u);
    EXPECT_TRUE(shown(std::string(kLevel) + "prop_team1"));
    EXPECT_TRUE(shown(std::string(kLevel) + "prop_team2"));
    EXPECT_FALSE(shown(std::string(kLevel) + "prop_one"));
    EXPECT_EQ(sprite(std::string(kLevel) + "prop_team1"),
              "Props/prop_" + std::to_string(effect().unlockitems[0]));
    // Each item is named in the player's language, from the shop's rows.
    const bool language = root().IsChinese;
    for (auto [chinese, first, second] :
         {std::tuple{false, "Warm Milk", "Cardboard Box"}, {true, "牛奶", "纸箱"}}) {
        root().IsChinese = chinese;
        // The names are filled in when the window opens, so it is shown again after each change of
        // language.
        effect().ShowEffects(0, 1, Res::PropertyInfos[2].RewardCount, 0);
        EXPECT_EQ(text(std::string(kLevel) + "prop_team1/name"), first);
        EXPECT_EQ(text(std::string(kLevel) + "prop_team2/name"), second);
    }
    // Put back before the button is chosen, so that the name used below fits the player's real
    // language.
    root().IsChinese = language;
    // Longer than the four seconds after which a level without unlocks closes, so this window
    // really waits.
    runSeconds(6);
    EXPECT_TRUE(shown("Canvas/LevelUp"));
    const std::string button = root().IsChinese ? "cn/UnLock_Btn" : "en/UnLock_Btn_e";
    click(std::string(kLevel) + button);
    // The window was opened three times but closed once, and only the close pays.
    EXPECT_EQ(gold(), Res::PropertyInfos[2].RewardCount);
}

TEST_F(EconomyTest, LevelUpCelebrationPaysTheGoldOnceWhenTheWindowCloses) {
    store().setInt("cat1_state_play", 50);
    loadHouse();
    // One point short of the next level, so the single point from raising play from 50 to 51 is
    // enough.
    root().setExp(Res::PropertyInfos[1].Exp - 1);
    root().setPlay(51);  // one point of experience: level 2
    ASSERT_EQ(root().cat_level, 2);
    runSeconds(10);  // the celebration, then the window
    ASSERT_TRUE(shown("Canvas/LevelUp"));
    EXPECT_EQ(gold(), 0);
    // The second call stands for a late close; the gold must still equal one reward.
    effect().CloseEffect();
    effect().CloseEffect();
    EXPECT_EQ(gold(), Res::PropertyInfos[2].RewardCount);
}

TEST_F(EconomyTest, BannerFadesInThenOutAfterFourSeconds) {
    loadHouse();
    root().GotItFinish();
    EXPECT_EQ(audio().lastGameSound, 74);
    runSeconds(0.4);
    EXPECT_FLOAT_EQ(alpha("Canvas/GotShow"), 1.0f);
    // 3.9 seconds after the start the banner is still full. The next 0.2 pass the four-second
    // mark, where the flag drops and the fade begins.
    runSeconds(3.5);
    EXPECT_FLOAT_EQ(alpha("Canvas/GotShow"), 1.0f);
    runSeconds(0.2);
    EXPECT_FALSE(root().IsGotItemFinish);
    runSeconds(1.0);
    EXPECT_FLOAT_EQ(alpha("Canvas/GotShow"), 0.0f);
}

TEST_F(EconomyTest, HintBoxShowsTheButtonsOfItsKind) {
    loadHouse();
    const std::string box = "Canvas/TextHint/TextHint/";
    struct Case {
        int kind;
        const char* group;
        float y;
    };
    // Each kind shows one button group. The video kind sets its text higher, at 76 instead of 24.
    for (const Case& c :
         {Case{0, "OKBtn", 24}, Case{1, "BuyGold", 24}, Case{2, "BuyStone", 24}, Case{3, "PlayVideo", 76}}) {
        SCOPED_TRACE(c.kind);
        root().showTextHint(c.kind, "message");
        EXPECT_TRUE(shown("Canvas/TextHint"));
        EXPECT_EQ(text(box + "box/boxtext"), "message");
        EXPECT_FLOAT_EQ(find(box + "box/boxtext")->transform().localPosition().y, c.y);
        // The same box serves all kinds, so the groups of the previous kind must be hidden as well
        // as the new one shown.
        for (const char* g : {"OKBtn", "BuyGold", "BuyStone", "PlayVideo"})
            EXPECT_EQ(shown(box + g), std::string(g) == c.group) << g;
    }
    EXPECT_EQ(find("Canvas/TextHint")->childCount(), 1u) << "one box, reused";
    // The OK button only closes.
    root().showTextHint(0, "saved");
    const std::string ok = root().IsChinese ? "OKBtn/OKBtn" : "OKBtn/OKBtn_e";
    click(box + ok);
    EXPECT_FALSE(shown("Canvas/TextHint"));
}

}  // namespace

namespace {

// The prize window's close reads in the player's language.
TEST_F(EconomyTest, ThePrizeWindowsCloseSpeaksThePlayersLanguage) {
    for (const char* lang : {"zh", "en"}) {
        // Set before the load so that the house starts in that language.
        pawhouse::setLanguageOverride(lang);
        loadHouse();
        effect().ShowEffects(1, 1, 30, 0);
        const bool chinese = std::string(lang) == "zh";
        // The two close buttons exclude each other: the one for the other language must stay
        // hidden.
        EXPECT_EQ(shown(std::string(kPrize) + "Close"), chinese) << lang;
        EXPECT_EQ(shown(std::string(kPrize) + "Close_e"), !chinese) << lang;
        EXPECT_EQ(text(std::string(kPrize) + (chinese ? "Close/Text" : "Close_e/Text")),
                  chinese ? "确定" : "OK");
        click(std::string(kPrize) + (chinese ? "Close" : "Close_e"));
        EXPECT_FALSE(shown("Canvas/LevelUp")) << lang;
    }
    pawhouse::setLanguageOverride("");
}

}  // namespace
