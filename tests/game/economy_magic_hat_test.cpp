// The magic hat on the real house: free and paid draws, the prize set kept
// until collected, the reveal, collecting once or twice, the daily refill.
#include <set>
#include <string>

#include "data/language.h"
#include "data/saved_keys.h"
#include "economy/magic_reward.h"
#include "house_taps.h"
#include "platform/ui/layout.h"

namespace {

namespace keys = pawhouse::keys;
using pawhouse::magicreward;

// Plays the hat panel through real screen presses and timed waits, then checks the saved store,
// the shown elements and the box components. A test seeds a cat, loads the house, opens the panel
// and lets the boxes settle before it presses one. The saved prize rows and counts link the tests:
// opening lays them out or restores them, a press reveals one, and collecting replaces them. A
// press goes to a screen point, so a shade lying over a box can swallow it.
class EconomyMagicHat : public HouseTapFixture {
protected:
    EnglishInterface english_;
    std::string boxPath(int i) { return "Canvas/MagicCat/rewards/prop_item_[" + std::to_string(i) + "]"; }
    // The boxes exist only while the panel is open, so call this after openAndWait and do not keep
    // the reference past a close.
    magicreward& box(int i) { return *root().magic_rewards.at(i)->getComponent<magicreward>(); }
    // A press on the screen where the player sees the element.
    void press(const std::string& path) {
        glm::vec2 p;
        // A failed ASSERT leaves only this helper; the calling test runs on.
        ASSERT_TRUE(pw::ui::screenPoint(*find(path), p)) << path;
        tapAt(p);
    }
    void openAndWait() {
        root().Show_Magic();
        runSeconds(2.1);  // the boxes shuffle into place under the shade
    }
    // Six numbers, row and count in turn: box i has its prize row at 2 * i and its count at 2 * i
    // + 1, so box 2 is at 4 and 5.
    std::vector<int> savedSet() {
        std::vector<int> set;
        for (int i = 0; i < 3; ++i) {
            set.push_back(store().getInt(keys::magicReward(i)));
            set.push_back(store().getInt(keys::magicRewardCount(i)));
        }
        return set;
    }
};

TEST_F(EconomyMagicHat, TwoFreeDrawsThenOneHundredGoldAndTheCoinsHintBelowIt) {
    seedCat(80);
    // Enough for one paid draw: 199 - 100 leaves 99, and a gold prize can only add to that, hence
    // the "at least 99" below.
    store().setInt(keys::CoinGolds, 199);
    loadHouse();
    EXPECT_EQ(store().getInt(keys::MagicCount), 2);
    EXPECT_TRUE(shown("Canvas/MainUI/cointool/magic/point"));
    openAndWait();
    EXPECT_FALSE(shown("MainGame/AllGameObject")) << "the hat covers the house";
    EXPECT_EQ(text("Canvas/MagicCat/CountText"), "Free prize drawing 2 times for today");
    EXPECT_FALSE(find(boxPath(0) + "/IconTT")->activeSelf());

    // Draws 0 and 1 use up the free count and draw 2 is paid. Each round waits for the reveal,
    // collects, then waits again so the new boxes are in place for the next press.
    for (int draw = 0; draw < 3; ++draw) {
        SCOPED_TRACE(draw);
        press(boxPath(0));
        runSeconds(1.5);
        ASSERT_TRUE(shown("Canvas/MagicCat/Btn"));
        click("Canvas/MagicCat/Btn/one");
        runSeconds(2.1);
    }
    EXPECT_EQ(store().getInt(keys::MagicCount), 0);
    EXPECT_FALSE(shown("Canvas/MainUI/cointool/magic/point"));
    EXPECT_TRUE(find(boxPath(0) + "/IconTT")->activeSelf()) << "the next draw has a price";
    const int gold = store().getInt(keys::CoinGolds);
    EXPECT_GE(gold, 99);

    // Prizes may have raised the gold, so it is set to one below the price. The refused press must
    // then leave gold, box and saved set untouched.
    store().setInt(keys::CoinGolds, 99);
    const std::vector<int> before = savedSet();
    press(boxPath(1));
    EXPECT_TRUE(shown("Canvas/TextHint")) << "the coins hint";
    EXPECT_EQ(store().getInt(keys::CoinGolds), 99);
    EXPECT_FALSE(box(1).isopenreward);
    EXPECT_EQ(savedSet(), before);
}

TEST_F(EconomyMagicHat, ThePrizeSetStaysUntilCollectedAndClosingDestroysTheBoxes) {
    seedCat(80);
    loadHouse();
    openAndWait();
    const std::vector<int> first = savedSet();
    // A set drops duplicates, so three entries mean that no prize row repeats.
    std::set<int> rows{first[0], first[2], first[4]};
    EXPECT_EQ(rows.size(), 3u) << "three different prizes";
    for (int i = 0; i < 3; ++i) EXPECT_EQ(pawhouse::Res::RewardInfos[first[2 * i]].RewardGroup, 1);

    click("Canvas/MagicCat/Close");
    runFrames(1);
    EXPECT_TRUE(root().magic_rewards.empty());
    EXPECT_EQ(find("Canvas/MagicCat/rewards")->childCount(), 0u);
    EXPECT_TRUE(shown("MainGame/AllGameObject"));
    EXPECT_FALSE(shown("Canvas/MagicCat"));

    openAndWait();
    // Reopening restores the saved set, so a player cannot close the panel to get other prizes.
    EXPECT_EQ(savedSet(), first);
    EXPECT_EQ(text(boxPath(2) + "/OpenBg/Reward_Count"), "X" + std::to_string(first[5]));
}

TEST_F(EconomyMagicHat, OneTapOpensOneBoxAndTheOthersShowWhatWasMissed) {
    seedCat(80);
    loadHouse();
    openAndWait();
    press(boxPath(0));
    press(boxPath(2));  // under the shade now
    EXPECT_TRUE(box(0).isopenreward);
    EXPECT_FALSE(box(2).isopenreward);
    // Which of the three prizes the box gives is read from the box, not assumed to match its
    // position.
    const int s = box(0).select_reward;
    runSeconds(3.5);
    // The three places are -540, 0 and 540. Boxes 0 and 1 have changed places here, and box 2 has
    // kept its own.
    EXPECT_FLOAT_EQ(find(boxPath(0))->transform().localPosition().x, 0.0f)
        << "the tapped box moves to the middle";
    EXPECT_FLOAT_EQ(find(boxPath(1))->transform().localPosition().x, -540.0f)
        << "and the middle one to its place";
    EXPECT_FLOAT_EQ(find(boxPath(2))->transform().localPosition().x, 540.0f);
    auto shows = [&](int b, int prize) {
        EXPECT_EQ(sprite(boxPath(b) + "/OpenBg/ItemIcon"),
                  "Props/prop_" + std::to_string(magicreward::prizeRow(prize).Itemid));
        EXPECT_EQ(text(boxPath(b) + "/OpenBg/Reward_Count"),
                  "X" + std::to_string(magicreward::prizeCount(prize)));
    };
    shows(0, s);
    // The missed prizes follow the won one in a circle: with s = 2, box 1 shows prize 0 and box 2
    // shows prize 1.
    shows(1, (s + 1) % 3);
    shows(2, (s + 2) % 3);
    EXPECT_FALSE(shown("Canvas/MagicCat/Close")) << "a revealed prize waits for its collection";
    ASSERT_EQ(root().Got_Prop_Buffer.size(), 1u);
}

TEST_F(EconomyMagicHat, TheVideoPaysTheWaitingPrizeTwiceAndNothingWhenNoneWaits) {
    seedCat(80);
    loadHouse();
    // No prize has been revealed, so the buffer is empty and the call must pay nothing.
    root().MagicDoubleReward();
    EXPECT_EQ(store().getInt(keys::CoinGolds), 0);

    // A known prize: 30 gold in box 1.
    store().setInt(keys::magicReward(0), 1);
    store().setInt(keys::magicReward(1), 37);
    store().setInt(keys::magicReward(2), 7);
    store().setInt(keys::magicRewardCount(1), 30);
    // Counts no draw gives mark the other boxes: the next layout must replace them
    // (comparing prizes instead fails whenever the draw repeats them by chance).
    store().setInt(keys::magicRewardCount(0), -1);
    store().setInt(keys::magicRewardCount(2), -1);
    openAndWait();
    press(boxPath(1));
    // The press picks a prize by itself; setting the choice before the reveal has run makes it the
    // known one.
    box(1).select_reward = 1;
    runSeconds(1.5);
    // An entry is the item id and the count joined by "&": item 1 is gold, 30 pieces. Paid twice,
    // that makes 60.
    ASSERT_EQ(root().Got_Prop_Buffer, std::vector<std::string>{"1&30"});
    root().MagicDoubleReward();
    EXPECT_EQ(store().getInt(keys::CoinGolds), 60);
    EXPECT_TRUE(root().Got_Prop_Buffer.empty());
    EXPECT_NE(store().getInt(keys::magicReward(0)), 0) << "a new set is laid out";
    EXPECT_NE(store().getInt(keys::magicRewardCount(0)), -1) << "a new set is laid out";
    EXPECT_NE(store().getInt(keys::magicRewardCount(2)), -1) << "a new set is laid out";
    // The first call emptied the buffer, so this one finds nothing to pay and the gold stays at
    // 60.
    root().MagicDoubleReward();
    EXPECT_EQ(store().getInt(keys::CoinGolds), 60);
}

TEST_F(EconomyMagicHat, FreeDrawsAreRefilledAtTheFirstStartOfANewDay) {
    seedCat(80);
    loadHouse();
    // The house has already started once today, so the next load must not fill the emptied count
    // again.
    store().setInt(keys::MagicCount, 0);
    world().clock().setLocal(*pw::LocalDateTime::parse("2026-05-04T23:59:00"));
    loadHouse();
    EXPECT_EQ(store().getInt(keys::MagicCount), 0) << "the same day";
    // From 23:59:00 this reaches 00:01:00. Midnight alone refills nothing; the next load does.
    runSeconds(120);  // over midnight while running
    EXPECT_EQ(store().getInt(keys::MagicCount), 0);
    loadHouse();
    EXPECT_EQ(store().getInt(keys::MagicCount), 2);

    // One draw is left and several days pass, yet the count is set to 2, not raised to 3 or more.
    store().setInt(keys::MagicCount, 1);
    world().clock().setLocal(*pw::LocalDateTime::parse("2026-05-08T09:00:00"));
    loadHouse();
    EXPECT_EQ(store().getInt(keys::MagicCount), 2) << "left-over draws do not add up";
}

TEST_F(EconomyMagicHat, FromLevelOneHundredTheTopGroupIsDrawn) {
    // The third argument is the cat's level, 120, well inside the top range; the level-free seeds
    // above draw from group 1.
    seedCat(80, 50, 120);
    loadHouse();
    openAndWait();
    ASSERT_EQ(root().magic_rewards.size(), 3u);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(magicreward::prizeRow(i).RewardGroup, 3);
}

}  // namespace
