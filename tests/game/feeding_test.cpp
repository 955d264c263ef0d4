// Feeding in the real house, headless: the food bar, serving from a tile, the
// timed meal and the refusals.
#include <functional>
#include <string>

#include "cat/feeding_food_item.h"
#include "cat/feeding_toolbar.h"
#include "data/res.h"
#include "house_fixture.h"
#include "platform/ui/layout.h"
#include "platform/ui/rect_transform.h"

namespace {

const std::string kContent = "Canvas/toolbar/foods/Viewport/Content";
const std::string kKitchen = "MainGame/AllGameObject/eat_room/chufang/";

class FeedingTest : public HouseFixture {
protected:
    // A cat in the kitchen with the given needs and stock of item 10 (a bowl food).
    void kitchen(int eat, int shit = 80, int fish = 2) {
        seedCat(80);
        store().setInt("cat1_state_eat", eat);
        store().setInt("cat1_state_shit", shit);
        if (fish > 0) store().setInt("cat1_items_10", fish);
        loadHouse();
        root().GoToEatingRoom();
        runFrames(1);
    }
    std::string tile(int index) { return kContent + "/food_item_[" + std::to_string(index) + "]"; }
    int stock(int item) { return store().getInt("cat1_items_" + std::to_string(item), 0); }
    // Runs frames until the condition holds; the seconds it took (or -1).
    double runUntil(const std::function<bool()>& done, double limit = 30.0) {
        for (long f = 0; f <= static_cast<long>(limit * 60); ++f) {
            if (done()) return f * kFrame;
            runFrames(1);
        }
        return -1.0;
    }
    bool eating() { return anima().currentState() == "eatting"; }
};

// The bar's panel is as tall as its tiles: the add tile alone in a new game
// sits in a short panel, a full stock fills the bar's height and scrolls.
TEST_F(FeedingTest, TheFoodPanelIsAsTallAsItsTiles) {
    for (bool full : {false, true}) {
        SCOPED_TRACE(full ? "every food" : "a new game");
        seedCat(80);
        if (full)
            for (const auto& [id, food] : pawhouse::Res::FoodInfos)
                store().setInt("cat1_items_" + std::to_string(food.ItemId), 1);
        loadHouse();
        root().GoToEatingRoom();
        runFrames(1);
        pw::ui::updateLayout(world());
        const float panel = component<pw::RectTransform>("Canvas/toolbar/foods")->size().y;
        const float list = component<pw::RectTransform>(kContent)->size().y;
        const float bar = component<pw::RectTransform>("Canvas/toolbar")->size().y;
        if (full) {
            EXPECT_FLOAT_EQ(panel, bar);
            EXPECT_GT(list, bar) << "the rest scrolls";
        } else {
            EXPECT_FLOAT_EQ(panel, list);
            EXPECT_LT(panel, bar / 2);
        }
    }
}

TEST_F(FeedingTest, BarShowsEachFoodInStockThenTheAddTile) {
    seedCat(80);
    store().setInt("cat1_items_10", 3);
    store().setInt("cat1_items_11", 0);  // a count of 0 gets no tile
    store().setInt("cat1_items_13", 1);
    loadHouse();
    root().GoToEatingRoom();
    runFrames(1);
    auto* first = component<pawhouse::FoodItem>(tile(0));
    auto* second = component<pawhouse::FoodItem>(tile(1));
    auto* add = component<pawhouse::FoodItem>(tile(2));
    ASSERT_TRUE(first && second && add);
    EXPECT_EQ(first->cur_food.ItemId, 10);
    EXPECT_EQ(text(tile(0) + "/count"), "3");
    EXPECT_EQ(sprite(tile(0) + "/icon"), "Props/prop_10");
    EXPECT_EQ(second->cur_food.ItemId, 13);
    EXPECT_TRUE(add->isadd);
    EXPECT_EQ(sprite(tile(2) + "/icon"), "Props/add");
    EXPECT_EQ(text(tile(2) + "/count"), "");
    EXPECT_EQ(find(kContent)->childCount(), 3u);
    ASSERT_EQ(root().item_foods.size(), 2u);
}

TEST_F(FeedingTest, WithNoStockTheBarHoldsOnlyTheAddTile) {
    kitchen(50, 80, 0);
    ASSERT_EQ(find(kContent)->childCount(), 1u);
    EXPECT_TRUE(component<pawhouse::FoodItem>(tile(0))->isadd);
}

TEST_F(FeedingTest, BowlMealTimeline) {
    kitchen(50);
    click(tile(0));
    // At the tap: the stock is taken, the food drops, the cat is busy.
    EXPECT_EQ(stock(10), 1);
    EXPECT_EQ(text(tile(0) + "/count"), "1");
    EXPECT_EQ(root().FoodOfPen, 10);
    EXPECT_EQ(cat().CatStateAnima, 1);
    EXPECT_TRUE(shown(kKitchen + "foodmodel/food_10"));
    EXPECT_FALSE(shown(kKitchen + "foodmodel/food_11"));
    EXPECT_FALSE(shown(kKitchen + "curfood/food_0"));

    runSeconds(1.05);  // the bowl fills with the picture of item 10
    EXPECT_TRUE(shown(kKitchen + "curfood/food_0"));
    EXPECT_FALSE(shown(kKitchen + "curfood/food_1"));
    EXPECT_TRUE(shown(kKitchen + "foodtexiao/food_0"));
    EXPECT_EQ(cat().eatfoodtype, 0);
    EXPECT_FALSE(eating());

    runSeconds(2.0);  // 3 s: effect and falling model gone, eating may start
    EXPECT_FALSE(shown(kKitchen + "foodtexiao"));
    EXPECT_FALSE(shown(kKitchen + "foodmodel"));
    const double toEat = runUntil([&] { return eating(); }, 5.0);
    ASSERT_GE(toEat, 0.0);
    EXPECT_EQ(root().cat_eat_value, 50);

    runSeconds(2.4);  // the bowl empties 2.5 s after eating began
    EXPECT_EQ(root().FoodOfPen, 10);
    runSeconds(0.2);
    EXPECT_EQ(root().FoodOfPen, 0);
    runSeconds(0.5);  // one point per 1/40 s
    EXPECT_EQ(root().cat_eat_value, 60);
    EXPECT_EQ(store().getInt("cat1_state_eat", 0), 60);
    EXPECT_EQ(root().cat_exp, 10);

    // Free again 12 s after eating began.
    runSeconds(12.0 - 3.1 - 0.2);
    EXPECT_EQ(cat().CatStateAnima, 1);
    runSeconds(0.5);
    EXPECT_EQ(cat().CatStateAnima, 0);
    EXPECT_EQ(cat().CatAnimaStep, 0);
}

TEST_F(FeedingTest, RefusalsTakeNothing) {
    struct Case {
        const char* what;
        int eat, shit;
    };
    for (const Case& c : {Case{"toilet need 19", 50, 19}, Case{"eat need full", 100, 80}}) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        kitchen(c.eat, c.shit);
        click(tile(0));
        EXPECT_EQ(anima().currentState(), "nottoeat");
        EXPECT_EQ(stock(10), 2);
        EXPECT_EQ(root().FoodOfPen, 0);
        EXPECT_EQ(cat().CatStateAnima, 0);
        EXPECT_FALSE(shown(kKitchen + "foodmodel"));
    }
}

TEST_F(FeedingTest, AtNinetyNineItServesAndStopsAtFull) {
    kitchen(99);
    click(tile(0));
    EXPECT_EQ(stock(10), 1);
    runSeconds(20);
    EXPECT_EQ(root().cat_eat_value, 100);
    EXPECT_EQ(root().FoodOfPen, 0);
    EXPECT_EQ(cat().CatStateAnima, 0);
}

TEST_F(FeedingTest, ASecondTapDuringAMealDoesNothing) {
    seedCat(80);
    store().setInt("cat1_state_eat", 40);
    store().setInt("cat1_items_10", 2);
    store().setInt("cat1_items_11", 2);
    loadHouse();
    root().GoToEatingRoom();
    runFrames(1);
    click(tile(0));
    for (double wait : {0.0, 4.0, 6.0}) {  // while served, while eating, after the need rose
        SCOPED_TRACE(wait);
        runSeconds(wait);
        click(tile(0));
        click(tile(1));
        EXPECT_EQ(stock(10), 1);
        EXPECT_EQ(stock(11), 2);
    }
    runSeconds(20);
    EXPECT_EQ(root().cat_eat_value, 50);
}

TEST_F(FeedingTest, TheLastPieceHidesItsTileAtOnce) {
    kitchen(50, 80, 1);
    click(tile(0));
    EXPECT_EQ(stock(10), 0);
    EXPECT_FALSE(shown(tile(0)));
    // The add tile is still there; the bar is rebuilt only on the next sync.
    EXPECT_TRUE(shown(tile(1)));
}

TEST_F(FeedingTest, ARunningGradualChangeSwallowsTheGain) {
    kitchen(50);
    click(tile(0));
    runSeconds(3.5);
    // The toilet fill is counting when the bowl empties.
    root().cat_shit_value = 10;
    root().value_change(10, 100, 3);
    runSeconds(3.0);
    EXPECT_EQ(root().FoodOfPen, 0);
    runSeconds(3.0);
    EXPECT_EQ(root().cat_eat_value, 50);
}

TEST_F(FeedingTest, BigMealLosesItsPiecesInTurn) {
    seedCat(80);
    store().setInt("cat1_state_eat", 30);
    store().setInt("cat1_items_13", 1);
    loadHouse();
    root().GoToEatingRoom();
    runFrames(1);
    click(tile(0));
    runFrames(1);
    pw::GameObject* holder = find(kKitchen + "bigfood");
    ASSERT_EQ(holder->childCount(), 1u);
    pw::GameObject* dish = holder->child(0);
    EXPECT_EQ(dish->name(), "food_13");
    EXPECT_FALSE(shown(kKitchen + "bowl")) << "the dish stands where the bowl was";
    const std::size_t pieces = dish->childCount();
    ASSERT_GE(pieces, 4u);
    runSeconds(1.0);
    EXPECT_EQ(cat().eatfoodtype, 1);
    EXPECT_TRUE(shown(kKitchen + "bigfood"));

    ASSERT_GE(runUntil([&] { return eating(); }, 6.0), 0.0);
    auto left = [&] { return holder->childCount() ? holder->child(0)->childCount() : 0u; };
    const double at[] = {2.9, 3.1, 4.9, 5.1, 6.9, 7.1, 7.9, 8.1};
    const std::size_t expected[] = {pieces,     pieces - 1, pieces - 1, pieces - 2,
                                    pieces - 2, pieces - 3, pieces - 3, 0};
    double now = 0;
    for (int i = 0; i < 8; ++i) {
        SCOPED_TRACE(at[i]);
        runSeconds(at[i] - now);
        now = at[i];
        EXPECT_EQ(left(), expected[i]);
    }
    EXPECT_EQ(holder->childCount(), 0u);
    EXPECT_TRUE(shown(kKitchen + "bowl")) << "the bowl is back once the dish is gone";
    runSeconds(1.0);
    EXPECT_EQ(root().cat_eat_value, 55);
}

TEST_F(FeedingTest, AddTileOpensTheFoodShopOnlyWhileTheCatIsNotEating) {
    kitchen(50, 80, 0);
    cat().CatStateAnima = 103;
    click(tile(0));
    EXPECT_FALSE(shown("Canvas/Shopping"));
    cat().CatStateAnima = 0;
    click(tile(0));
    EXPECT_TRUE(shown("Canvas/Shopping"));
    EXPECT_TRUE(shown("Canvas/Shopping/Food"));
}

TEST_F(FeedingTest, BarSlidesDownAndBackUp) {
    kitchen(50);
    auto* bar = component<pawhouse::toolbarmove>("Canvas/toolbar");
    ASSERT_NE(bar, nullptr);
    EXPECT_FALSE(shown("Canvas/toolbar/UpBtn"));
    click("Canvas/toolbar/DownBtn");
    runSeconds(1.0);
    EXPECT_FLOAT_EQ(find("Canvas/toolbar")->transform().localPosition().y, -1270.0f);
    EXPECT_FLOAT_EQ(find("Canvas/toolbar")->transform().localPosition().x, 1374.0f);
    EXPECT_TRUE(shown("Canvas/toolbar/UpBtn"));
    EXPECT_FALSE(shown("Canvas/toolbar/DownBtn"));
    click("Canvas/toolbar/UpBtn");
    runSeconds(1.0);
    EXPECT_FLOAT_EQ(find("Canvas/toolbar")->transform().localPosition().y, -350.0f);
    EXPECT_FALSE(shown("Canvas/toolbar/UpBtn"));
    EXPECT_TRUE(shown("Canvas/toolbar/DownBtn"));
}

TEST_F(FeedingTest, AShopVisitDuringServingStillServesTheMeal) {
    kitchen(50);
    click(tile(0));
    root().GoToFoodShop();  // the shop opens even while the cat is busy
    click("Canvas/Shopping/Close");
    runFrames(1);  // the bar is rebuilt and the served tile is gone
    EXPECT_TRUE(shown(kKitchen + "curfood/food_0"));
    EXPECT_FALSE(shown(kKitchen + "foodmodel"));
    EXPECT_EQ(cat().eatfoodtype, 0);
    runSeconds(20);
    EXPECT_EQ(root().cat_eat_value, 60);
    EXPECT_EQ(cat().CatStateAnima, 0);
}

// The whole first loop as a player plays it: buy a food, feed it in the
// kitchen, level up and collect the level's gold from the window.
TEST_F(FeedingTest, BuyFeedLevelUpAndCollect) {
    seedCat(80, 50, /*level=*/1, /*exp=*/95);
    store().setInt("cat1_state_eat", 50);
    store().setInt("cat1_coin_golds", 100);
    loadHouse();
    click("Canvas/MainUI/cointool/shop");
    click("Canvas/Shopping/Food/food_1");  // Fish Crackers, 20 gold
    EXPECT_EQ(store().getInt("cat1_coin_golds"), 80);
    click("Canvas/Shopping/Close");
    click("Canvas/MainUI/eat");
    runFrames(2);
    ASSERT_EQ(root().roomid, 1);
    click(tile(0));
    EXPECT_EQ(stock(10), 0);
    runSeconds(8);
    EXPECT_EQ(root().cat_eat_value, 60);
    EXPECT_EQ(root().cat_level, 2);
    EXPECT_EQ(text("Canvas/MainUI/head/lv"), "2");
    // The celebration waits for the meal to end, then the window opens.
    ASSERT_GE(runUntil([&] { return shown("Canvas/LevelUp/level_bg"); }, 20.0), 0.0);
    EXPECT_EQ(store().getInt("cat1_coin_golds"), 80);
    const std::string button = root().IsChinese ? "cn/UnLock_Btn" : "en/UnLock_Btn_e";
    click("Canvas/LevelUp/level_bg/" + button);
    EXPECT_EQ(store().getInt("cat1_coin_golds"), 80 + pawhouse::Res::PropertyInfos[2].RewardCount);
    EXPECT_EQ(text("Canvas/MainUI/gold/Text"),
              std::to_string(80 + pawhouse::Res::PropertyInfos[2].RewardCount));
}

}  // namespace
