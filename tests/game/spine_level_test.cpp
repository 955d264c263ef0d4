// Level and experience on the real house: the threshold, a stored surplus,
// the celebration when the cat is next free and the level's gold.
#include <limits>

#include "data/config_reader.h"
#include "economy/show_effect.h"

#include "house_fixture.h"

namespace {

using pawhouse::Res;

class SpineLevel : public HouseFixture {
protected:
    int gold() { return store().getInt("cat1_coin_golds"); }
    // Plays on until the celebration is over (bounded).
    void runUntilFree() {
        for (int i = 0; i < 60 * 20 && cat().CatStateAnima != 0; ++i) runFrames(1);
    }
};

TEST_F(SpineLevel, ReachingTheThresholdRaisesTheLevelAndCelebratesWhenFree) {
    seedCat(50, 50, /*level=*/1, /*exp=*/90);
    loadHouse();
    ASSERT_EQ(Res::PropertyInfos[1].Exp, 100);
    cat().CatStateAnima = 1;  // busy eating
    root().setPlay(65);

    EXPECT_EQ(root().cat_level, 2);
    EXPECT_EQ(root().cat_exp, 5);
    EXPECT_EQ(store().getInt("cat1_property_level"), 2);
    EXPECT_EQ(store().getInt("cat1_property_exp"), 5);
    EXPECT_EQ(audio().lastGameSound, 14);
    EXPECT_EQ(text("Canvas/MainUI/head/lv"), "2");
    EXPECT_NEAR(fill("Canvas/MainUI/head/exp"), 5.0f / Res::PropertyInfos[2].Exp, 1e-5f);
    EXPECT_TRUE(root().LevelUpAnima);

    runSeconds(2);
    EXPECT_TRUE(root().LevelUpAnima) << "the celebration waits for a free cat";
    cat().CatStateAnima = 0;
    runFrames(1);
    EXPECT_FALSE(root().LevelUpAnima);
    EXPECT_TRUE(anima().isplaying("Action41"));
    EXPECT_EQ(cat().CatStateAnima, 103);

    runUntilFree();
    EXPECT_EQ(cat().CatStateAnima, 0) << "the cat is free after the celebration";
    EXPECT_EQ(gold(), 0) << "paid when the window closes";
    root().getComponent<pawhouse::ShowEffect>()->CloseEffect();
    EXPECT_EQ(gold(), Res::PropertyInfos[2].RewardCount) << "the level's gold is paid";
}

TEST_F(SpineLevel, AStoredSurplusLevelsUpOnceAtStartUp) {
    seedCat(50, 50, /*level=*/1, /*exp=*/250);
    loadHouse();
    EXPECT_EQ(root().cat_level, 2);
    EXPECT_EQ(root().cat_exp, 150);
    EXPECT_TRUE(root().LevelUpAnima);
    ASSERT_LE(Res::PropertyInfos[2].Exp, 150) << "the surplus still fills level 2";
    EXPECT_FLOAT_EQ(fill("Canvas/MainUI/head/exp"), 1.0f) << "the bar shows full";

    root().setPlay(51);
    EXPECT_EQ(root().cat_level, 3);
    EXPECT_EQ(root().cat_exp, 151 - Res::PropertyInfos[2].Exp);
}

TEST_F(SpineLevel, TwoLevelUpsBeforeTheCatIsFreeGiveOneWindow) {
    seedCat(10, 50, /*level=*/1, /*exp=*/0);
    loadHouse();
    cat().CatStateAnima = 1;
    root().setPlay(100);  // +90
    root().setEat(100);   // +90: level 2
    root().setShit(100);  // +90: past level 2's threshold too
    ASSERT_EQ(root().cat_level, 3);
    cat().CatStateAnima = 0;
    runFrames(1);
    runUntilFree();
    auto* effect = root().getComponent<pawhouse::ShowEffect>();
    EXPECT_EQ(effect->shownCount, 1);
    effect->CloseEffect();
    EXPECT_EQ(gold(), Res::PropertyInfos[3].RewardCount) << "only the later level pays";
}

TEST_F(SpineLevel, TheTopLevelKeepsGatheringOnAFullBar) {
    seedCat(10, 50);
    loadHouse();
    const int top = Res::PropertyInfos.Count();
    ASSERT_NE(Res::PropertyInfos.find(top), nullptr);
    root().cat_level = top;
    root().setExp(Res::PropertyInfos[top].Exp - 1);
    root().setPlay(60);
    EXPECT_EQ(root().cat_level, top);
    EXPECT_EQ(root().cat_exp, Res::PropertyInfos[top].Exp + 49);
    EXPECT_FALSE(root().LevelUpAnima);
    EXPECT_FLOAT_EQ(fill("Canvas/MainUI/head/exp"), 1.0f);
}

TEST_F(SpineLevel, AHugeStoredExperienceNeverWrapsBelowZero) {
    // A damaged save: experience at the edge of what the key can hold, at the
    // top of the level table where nothing is taken off for a level.
    seedCat(10, 50, /*level=*/1, /*exp=*/std::numeric_limits<int>::max());
    ASSERT_TRUE(pawhouse::ReadItem());
    store().setInt("cat1_property_level", Res::PropertyInfos.Count());
    loadHouse();
    root().setPlay(100);
    root().setEat(100);
    EXPECT_GT(root().cat_exp, 0);
    EXPECT_EQ(store().getInt("cat1_property_exp"), root().cat_exp);
}

}  // namespace
