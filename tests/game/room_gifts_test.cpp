// The props' gifts on their cooldowns, the gift coins a player catches, the two
// potions and the alarm clock, played in the real house.
#include <string>
#include <vector>

#include "economy/show_effect.h"
#include "frontend/sound_bank.h"
#include "house_taps.h"
#include "minigames/gotgold.h"
#include "platform/anim/animator.h"
#include "platform/audio/audio.h"
#include "platform/physics/collider.h"

namespace {

// Checks gifts through the saved coins and times, the coin objects in the living room and the log
// of played sounds. A gift is added to the saved gold at once, while the counter on screen follows
// when the coins come home, so the two are checked apart. advanceClock moves the time that
// cooldowns are measured by, and runSeconds plays the animations, flights and walks. Whatever a
// test wants the house to start with is stored before loadHouse.
const std::string kFish = "MainGame/AllGameObject/living_room/keting/Fish_Animation";
const std::string kFlower = "MainGame/AllGameObject/living_room/keting/lvflower";
const std::string kCoins = "MainGame/AllGameObject/living_room/showgold";
const std::string kIceDown = "MainGame/AllGameObject/eat_room/chufang/fridge/IceDownDoor";

class RoomGifts : public HouseTapFixture {
protected:
    // Reads the saved total, which already holds a gift while its coins are still in the air.
    int gold() { return store().getInt("cat1_coin_golds", 0); }
    int gems() { return store().getInt("cat1_coin_money", 0); }
    // The pointers belong to the scene and end with their coins, so ask again after the coins have
    // come home.
    std::vector<pw::GameObject*> coins() {
        std::vector<pw::GameObject*> out;
        for (const auto& child : find(kCoins)->children())
            if (child->name() == "jinbi") out.push_back(child.get());
        return out;
    }
    // Counts over the whole log by clip name, so a test takes the count before an action and
    // compares the difference.
    int plays(int gameSound) {
        const std::string clip = pawhouse::houseEffectBank()[gameSound];
        int n = 0;
        for (const auto& p : pw::audio::playLog()) n += p.clip == clip;
        return n;
    }
    void start(int need = 80) {
        seedCat(need);
        loadHouse();
        runFrames(2);
    }
};

TEST_F(RoomGifts, TheFishPaysOnlyAfterItsCooldownAndTheOtherPropsKeepTheirOwnTimes) {
    start();
    tapObject(kFish);
    const int first = gold();
    EXPECT_GE(first, 3);
    EXPECT_LT(first, 8) << "the row's upper bound is never drawn";
    EXPECT_EQ(store().getInt("cat1_fish_time", 0), nowStamp());
    // The number of coins in the air is not the amount paid: a gift of 3 to 7 gold shows one to
    // five coins.
    const std::size_t flying = coins().size();
    EXPECT_GE(flying, 1u);
    EXPECT_LE(flying, 5u);

    advanceClock(29 * 60);
    root().GotFishReward();
    EXPECT_EQ(gold(), first) << "29 minutes is inside the cooldown";
    EXPECT_EQ(coins().size(), flying);

    // Called while the fish is still waiting, so a cooldown shared between the props would leave
    // the gold unchanged.
    root().GotFlowerReward();
    root().GotBatheReward();
    const int others = gold();
    EXPECT_GT(others, first) << "the flower and the bubbles have times of their own";

    advanceClock(60);
    root().GotFishReward();
    EXPECT_EQ(gold(), others) << "exactly 30 minutes is not more than the cooldown";
    // 1740 + 60 + 1 = 1801 s since the first gift. The two refused calls must not have stored a
    // new time, or the wait would have begun again.
    advanceClock(1);
    root().GotFishReward();
    EXPECT_GT(gold(), others);
}

TEST_F(RoomGifts, AClockPutBackKeepsThePropWaiting) {
    start();
    // A stored time an hour ahead stands for a clock put back: the time passed is -3600 s, which
    // is not more than the cooldown.
    store().setInt("cat1_fish_time", nowStamp() + 3600);
    root().GotFishReward();
    EXPECT_EQ(gold(), 0);
    // The first 3600 s only catch up with the stored time; the other 1801 s are the cooldown and
    // one second more.
    advanceClock(3600 + 30 * 60 + 1);
    root().GotFishReward();
    EXPECT_GT(gold(), 0);
}

TEST_F(RoomGifts, TheSofaCountsItsCooldownInHours) {
    start();
    root().GotSofaReward();
    const int first = gold();
    EXPECT_GE(first, 5);
    // 4 * 3600 = 14400 s is exactly the cooldown and still refused; the next second pays.
    advanceClock(4 * 3600);
    root().GotSofaReward();
    EXPECT_EQ(gold(), first);
    advanceClock(1);
    root().GotSofaReward();
    EXPECT_GT(gold(), first);
}

TEST_F(RoomGifts, TappingTheFlowerRingsAndPaysItsGift) {
    start();
    const int rings = plays(26);
    // The plant's right side: its left is under the main view's buttons.
    tapObjectAt(kFlower, find(kFlower)->transform().position() + glm::vec3(0.25f, 0.95f, -0.3f));
    EXPECT_EQ(plays(26), rings + 1);
    EXPECT_GT(gold(), 0);
    EXPECT_EQ(store().getInt("cat1_flower_time", 0), nowStamp());
    EXPECT_FALSE(coins().empty());
}

TEST_F(RoomGifts, OneTapOnACoinSendsEveryCoinHomeAndTheCounterCatchesUp) {
    start();
    root().GotFishReward();
    root().GotFlowerReward();
    const std::vector<pw::GameObject*> all = coins();
    // Two gifts give at least one coin each, and with fewer than two the test could not show that
    // one tap sends the others too.
    ASSERT_GE(all.size(), 2u);
    runSeconds(2);
    for (pw::GameObject* coin : all) {
        auto* g = coin->getComponent<pawhouse::gotgold>();
        EXPECT_FALSE(g->isgotgoldmid);
        EXPECT_LT(glm::length(coin->transform().position() - g->midposition), 1e-4f)
            << "hovering at its point";
    }
    EXPECT_EQ(text("Canvas/MainUI/gold/Text"), "0") << "shown when the coins come home";

    // Taken before the tap, so that only the clinks of this flight are counted.
    const int clinks = plays(15);
    tapObject(kCoins + "/jinbi");
    for (pw::GameObject* coin : all) {
        auto* g = coin->getComponent<pawhouse::gotgold>();
        EXPECT_TRUE(g->isgotgoldmid && g->istouched);
        EXPECT_FALSE(coin->getComponent<pw::Collider>()->enabled()) << "a flying coin takes no tap";
    }
    EXPECT_TRUE(shown("Canvas/MainUI/gold/effect"));
    runSeconds(0.85);
    EXPECT_EQ(plays(15), clinks + static_cast<int>(all.size())) << "one clink per coin";

    // After this the coins are gone, so only the size of the list may be used, not its pointers.
    runSeconds(4);
    EXPECT_TRUE(coins().empty());
    EXPECT_EQ(text("Canvas/MainUI/gold/Text"), std::to_string(gold()));
    EXPECT_FALSE(shown("Canvas/MainUI/gold/effect"));
    EXPECT_EQ(plays(15), clinks + static_cast<int>(all.size())) << "caught once";
}

TEST_F(RoomGifts, TheBubblesFlashTheBathroomCoinsLongerTheFirstTime) {
    start();
    root().GoToWcRoom();
    root().GoToBathtub();
    runFrames(1);
    root().GotBatheReward();
    EXPECT_TRUE(shown("Canvas/batheroom/GotGold"));
    // The first flash is still on at 1.2 s and gone by 1.6 s; the second, below, is gone by 1.05
    // s.
    runSeconds(1.2);
    EXPECT_TRUE(shown("Canvas/batheroom/GotGold"));
    runSeconds(0.4);
    EXPECT_FALSE(shown("Canvas/batheroom/GotGold"));
    EXPECT_EQ(text("Canvas/MainUI/gold/Text"), std::to_string(gold()));

    // 31 minutes is past the cooldown, so the second call is a paid gift and not a refused one.
    advanceClock(31 * 60);
    root().GotBatheReward();
    runSeconds(1.05);
    EXPECT_FALSE(shown("Canvas/batheroom/GotGold"));
}

TEST_F(RoomGifts, TheLowerFridgeDoorSendsTheCatForTheIceBoxGiftOnItsCooldown) {
    start();
    root().GoToEatingRoom();
    runFrames(2);
    auto* prize = root().getComponent<pawhouse::ShowEffect>();
    // The count of views opened is compared with this start value, so that one opened during
    // loading would not matter.
    const int opened = prize->shownCount;

    tapVisible(kIceDown);
    EXPECT_EQ(cat().CatStateAnima, 103);
    EXPECT_EQ(catState(), "PlayIce");
    runSeconds(5.1);
    EXPECT_EQ(prize->shownCount, opened + 1);
    EXPECT_EQ(prize->curitemid, 10);
    EXPECT_TRUE(prize->curcount == 1 || prize->curcount == 2) << "both ends drawn";
    EXPECT_TRUE(store().hasKey("cat1_icebox_time")) << "the cooldown starts with the view still open";
    // The cat stays busy until the view is closed, so this comes before the wait for state 0.
    prize->CloseEffect();
    runSeconds(3.5);
    EXPECT_EQ(cat().CatStateAnima, 0) << "free again";

    runSeconds(8);  // the door shuts
    advanceClock(60 * 60);
    tapVisible(kIceDown);
    // Inside the cooldown the cat still goes to the ice box; only the prize view stays away.
    ASSERT_EQ(catState(), "PlayIce");
    runSeconds(5.1);
    EXPECT_EQ(prize->shownCount, opened + 1) << "an hour is inside the two-hour cooldown";
}

TEST_F(RoomGifts, TheEnergyPotionTakesExactlyFiveGemsAndTheCatCheers) {
    seedCat(80);
    store().setInt("cat1_state_sleep", 30);
    // Exactly the price, so the purchase must also work when it leaves nothing.
    store().setInt("cat1_coin_money", 5);
    loadHouse();
    runFrames(2);
    ASSERT_TRUE(shown("Canvas/livingroom/potion1")) << "offered while the cat is tired";
    click("Canvas/livingroom/potion1");
    EXPECT_EQ(gems(), 0);
    EXPECT_EQ(cat().CatStateAnima, 100);
    EXPECT_EQ(catState(), "catlevel");
    EXPECT_EQ(text("Canvas/MainUI/money/Text"), "0");
    runSeconds(3.6);
    EXPECT_EQ(cat().CatStateAnima, 0);
    EXPECT_EQ(root().cat_sleep_value, 100) << "raised one point a frame";
    EXPECT_FALSE(shown("Canvas/livingroom/potion1"));

    // Lowers the live need again with no gems left: a refused potion leaves 30, a working one
    // would climb towards 100.
    root().cat_sleep_value = 30;
    click("Canvas/livingroom/potion1");
    runSeconds(2);
    EXPECT_EQ(root().cat_sleep_value, 30) << "no gems, no effect";
}

TEST_F(RoomGifts, TheEnergyPotionOnABusyCatStillRestoresButDoesNotCheer) {
    seedCat(80);
    store().setInt("cat1_state_sleep", 40);
    loadHouse();
    runFrames(2);
    root().GoToEatingRoom();
    runFrames(2);
    tapVisible(kIceDown);
    ASSERT_EQ(cat().CatStateAnima, 103);
    root().NengLiangPotion();
    // The price is taken although the cat is busy; five left means the seeded cat had ten.
    EXPECT_EQ(gems(), 5);
    EXPECT_EQ(catState(), "PlayIce") << "no cheer";
    runSeconds(2);
    EXPECT_EQ(root().cat_sleep_value, 100);
}

TEST_F(RoomGifts, TheEnergyPotionWakesASleepingCatAndHidesTheTiredHint) {
    seedCat(80);
    store().setInt("cat1_state_sleep", 10);
    loadHouse();
    root().GoToSleepRoom();
    runFrames(2);
    tapVisible("MainGame/AllGameObject/sleep_room/woshi/sleep_lighting");
    runSeconds(11);
    ASSERT_TRUE(anima().isStateOn("sleepidle"));
    // The hint is put up first, so that its absence after the click is the potion's doing.
    root().showTiredHint();
    click("Canvas/sleeproom/potion1");
    EXPECT_EQ(catState(), "endsleep");
    EXPECT_FALSE(shown("Canvas/Hint"));
    runSeconds(16);
    EXPECT_EQ(cat().CatStateAnima, 0);
}

TEST_F(RoomGifts, TheRestorePotionNeedsTenGemsAndFillsEveryNeed) {
    seedCat(30);
    // One gem short of the price: neither the gems nor the needs may change.
    store().setInt("cat1_coin_money", 9);
    loadHouse();
    runFrames(2);
    click("Canvas/livingroom/potion2");
    EXPECT_EQ(gems(), 9);
    EXPECT_EQ(root().cat_eat_value, 30);

    // Written straight to the store while the house runs; the click must read the gems afresh to
    // see the tenth.
    store().setInt("cat1_coin_money", 10);
    click("Canvas/livingroom/potion2");
    EXPECT_EQ(gems(), 0);
    for (int need : {root().cat_play_value, root().cat_eat_value, root().cat_shit_value,
                     root().cat_bathe_value, root().cat_sleep_value})
        EXPECT_EQ(need, 100);
}

TEST_F(RoomGifts, TheAlarmClockRingsAndPaysNothing) {
    start();
    root().GoToSleepRoom();
    runFrames(2);
    tapVisible("MainGame/AllGameObject/sleep_room/woshi/naozhong");
    auto* clock = component<pw::Animator>("MainGame/AllGameObject/sleep_room/woshi/naozhong");
    ASSERT_NE(clock, nullptr);
    EXPECT_TRUE(clock->isName("naozhongding"));
    EXPECT_EQ(gold(), 0);
}

}  // namespace

namespace {

struct ArcCase {
    int centory;
    bool rises;
};

// Takes the coin helpers from RoomGifts and one ArcCase per run, so each depth gets a house of its
// own.
class CoinArc : public RoomGifts, public ::testing::WithParamInterface<ArcCase> {};

// The arc's centre lies below the straight way home by `centory`: a positive
// depth makes the coin rise on its way, a negative one dip; 0 counts as 2.
TEST_P(CoinArc, TheFlightBulgesByItsDepth) {
    start();
    root().GotFishReward();
    runSeconds(2);
    pw::GameObject* coin = coins().front();
    auto* g = coin->getComponent<pawhouse::gotgold>();
    // The flight is started before the depth is set, so the case's value is in place for the
    // frames that follow.
    g->TouchGold();
    g->centory = GetParam().centory;
    const glm::vec3 from = coin->transform().position();
    const glm::vec3 to = find("MainGame/AllGameObject/living_room/end")->transform().position();
    // Long enough to leave the start and short enough to be still on the way.
    runFrames(6);
    const glm::vec3 p = coin->transform().position();
    // f is how far along the straight way the coin is, from 0 at the start to 1 at the end. From
    // (0,0) to (4,4) with the coin at (1,3), f = (4 + 12) / 32 = 0.5, the line's point is (2,2),
    // and 3 > 2 means it rises.
    const float f = glm::dot(p - from, to - from) / glm::dot(to - from, to - from);
    const glm::vec3 line = from + f * (to - from);
    EXPECT_GT(f, 0.0f);
    EXPECT_EQ(p.y > line.y, GetParam().rises) << "y " << p.y << " against the line's " << line.y;
    if (GetParam().centory == 0) {
        // The flight writes the replacement back into the field, so it can be read here.
        EXPECT_EQ(g->centory, 2);
    }
}

INSTANTIATE_TEST_SUITE_P(Depths, CoinArc,
                         ::testing::Values(ArcCase{3, true}, ArcCase{-4, false}, ArcCase{0, true}));

}  // namespace
