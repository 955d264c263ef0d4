// The shop panel in the real house: pages, buying, shortfalls, gold packs
// and unlocking with gems.
#include <string>

#include "economy/shop_items.h"
#include "economy/show_effect.h"
#include "house_fixture.h"

namespace {

using pawhouse::Res;

// Drives the shop of a loaded house through clicks and direct calls on its slots, and judges the
// result by the store, the texts and the panels on show. open() seeds the profile, loads the house
// and clicks the shop button, so a test starts on the food page with known gold, gems and level.
// PayFood on a slot then ends in a purchase, a shortfall hint or an offer to unlock early,
// depending on balance and level. Balances are read back from the store under the cat1 keys.
class ShopTest : public HouseFixture {
protected:
    // The balances go in after seedCat, so they replace what it seeded, and before loadHouse, so
    // the house starts with them. The language is set on the loaded house but before the click, so
    // that the shop draws the English texts the tests compare.
    void open(int gold, int gems, int level = 1) {
        seedCat(80, 50, level);
        store().setInt("cat1_coin_golds", gold);
        store().setInt("cat1_coin_money", gems);
        loadHouse();
        root().IsChinese = false;
        click("Canvas/MainUI/cointool/shop");
    }
    // Slots count from 1 to 6. The toy page names its slots food_1 and so on as well, so only the
    // page name tells the two apart.
    pawhouse::ShopFoodItem& slot(const char* page, int i) {
        return *component<pawhouse::ShopFoodItem>("Canvas/Shopping/" + std::string(page) + "/food_" +
                                                  std::to_string(i));
    }
    int gold() { return store().getInt("cat1_coin_golds"); }
    int gems() { return store().getInt("cat1_coin_money"); }
    std::string hintText() { return text("Canvas/TextHint/TextHint/box/boxtext"); }
    // The slot on the food pages showing that food key.
    void buyFood(int key) {
        // Six foods to a page: key 9 gives page 8 / 6 + 1 = 2 and slot 8 % 6 + 1 = 3. The page has
        // to be redrawn before the slot holds that food.
        root().ShopFoodPage = (key - 1) / 6 + 1;
        root().OpenFoodShop();
        slot("Food", (key - 1) % 6 + 1).PayFood();
    }
};

TEST_F(ShopTest, OpensOnTheFoodPageOverAHiddenHouse) {
    open(100, 10);
    EXPECT_TRUE(shown("Canvas/Shopping/Food"));
    EXPECT_FALSE(shown("Canvas/Shopping/Gold"));
    EXPECT_FALSE(shown("Canvas/MainUI"));
    EXPECT_FALSE(shown("MainGame/AllGameObject"));
    // Btn0 marks the tab that is open and Btn1 is the one to click, which is why the gold tab
    // shows its Btn1 here.
    EXPECT_TRUE(shown("Canvas/Shopping/Food_Btn0"));
    EXPECT_FALSE(shown("Canvas/Shopping/Food_Btn1"));
    EXPECT_TRUE(shown("Canvas/Shopping/Gold_Btn1"));
    EXPECT_EQ(text("Canvas/Shopping/GoldTittle/Text"), "100");
    // The gold rows already exist while their page is still hidden, one for each entry of the
    // table.
    EXPECT_EQ(find("Canvas/Shopping/Gold/Scroll View/Viewport/Content")->childCount(),
              static_cast<std::size_t>(Res::ShopGoldInfos.Count()));
    click("Canvas/Shopping/Gold_Btn1");
    EXPECT_TRUE(shown("Canvas/Shopping/Gold"));
    EXPECT_TRUE(shown("Canvas/Shopping/BG/Image"));
    click("Canvas/Shopping/Close");
    EXPECT_FALSE(shown("Canvas/Shopping"));
    EXPECT_TRUE(shown("Canvas/MainUI"));
    EXPECT_TRUE(shown("MainGame/AllGameObject"));
}

TEST_F(ShopTest, FoodAndToyPagesWalkTheTables) {
    open(0, 10);
    const int sold = Res::FoodInfos.Count() - 2;  // the last two are never sold
    // Rounds up, so a part-filled last page counts: 13 foods would give 18 / 6 = 3 pages.
    const int foodPages = (sold + 5) / 6;
    for (int page = 1; page <= foodPages; ++page) {
        SCOPED_TRACE(page);
        for (int i = 1; i <= 6; ++i) {
            const int key = i + 6 * (page - 1);
            if (key <= sold) {
                EXPECT_EQ(slot("Food", i).curfood.Id, key);
                EXPECT_EQ(text("Canvas/Shopping/Food/food_" + std::to_string(i) + "/Name"),
                          Res::FoodInfos[key].IapName);
            } else {
                EXPECT_TRUE(slot("Food", i).empty);
            }
        }
        // Also called on the last page, where it must leave the page number alone; the check after
        // the loop relies on that extra call.
        root().ShopFoodRight();
    }
    EXPECT_EQ(root().ShopFoodPage, foodPages) << "no page past the last";
    root().ShopFoodLeft();
    EXPECT_EQ(root().ShopFoodPage, foodPages - 1);

    root().GoToToyShop();
    EXPECT_TRUE(shown("Canvas/Shopping/Toy"));
    const int toyPages = (Res::ToyInfos.Count() + 5) / 6;
    // Makes toyPages + 1 calls where toyPages - 1 reach the end, so two of them push against the
    // last page.
    for (int p = 1; p < toyPages + 2; ++p) root().ShopToyRight();
    EXPECT_EQ(root().ShopToyPage, toyPages);
    const int lastKey = 6 * (toyPages - 1) + 1;
    EXPECT_EQ(slot("Toy", 1).curtoy.Id, lastKey);
    EXPECT_EQ(sprite("Canvas/Shopping/Toy/food_1/icon"),
              "Props/prop_" + std::to_string(Res::ToyInfos[lastKey].ItemId));
    // Holds only while the number of toys is not a multiple of 6; a full last page would put a toy
    // in this slot.
    EXPECT_TRUE(slot("Toy", 6).empty);
}

TEST_F(ShopTest, LocksFollowTheLevel) {
    open(0, 10, /*level=*/1);
    // Food 3 unlocks at level 2.
    ASSERT_EQ(Res::FoodInfos[3].UnLocked, 2);
    EXPECT_TRUE(shown("Canvas/Shopping/Food/food_3/Locking"));
    EXPECT_FALSE(shown("Canvas/Shopping/Food/food_3/price/FoodPrice"));
    EXPECT_EQ(text("Canvas/Shopping/Food/food_3/Locking/LockText"), "Unlock at level 2");
    // A padlock over the faded picture; no currency mark under the lock's words.
    EXPECT_EQ(sprite("Canvas/Shopping/Food/food_3/Locking/lock"), "UI/padlock");
    EXPECT_LT(component<pw::Image>("Canvas/Shopping/Food/food_3/icon")->color.a, 1.0f);
    EXPECT_FALSE(shown("Canvas/Shopping/Food/food_3/price/goldtype"));
    EXPECT_FALSE(shown("Canvas/Shopping/Food/food_3/price/moneytype"));
    EXPECT_FALSE(shown("Canvas/Shopping/Food/food_1/Locking"));
    EXPECT_EQ(text("Canvas/Shopping/Food/food_1/price/FoodPrice"), std::to_string(Res::FoodInfos[1].Gold));
    EXPECT_TRUE(shown("Canvas/Shopping/Food/food_1/price/goldtype"));
    EXPECT_EQ(component<pw::Image>("Canvas/Shopping/Food/food_1/icon")->color.a, 1.0f);

    // Once the level is reached the same slot shows its price in full again.
    store().setInt("cat1_property_level", 2);
    // Only the stored level was raised, so the lock goes when the page is drawn again from the
    // store.
    root().OpenFoodShop();
    EXPECT_FALSE(shown("Canvas/Shopping/Food/food_3/Locking"));
    EXPECT_TRUE(shown("Canvas/Shopping/Food/food_3/price/FoodPrice"));
    EXPECT_EQ(component<pw::Image>("Canvas/Shopping/Food/food_3/icon")->color.a, 1.0f);
}

TEST_F(ShopTest, BuyingWithGoldAddsOnePieceAndFliesToTheCart) {
    open(100, 10);
    const auto& fish = Res::FoodInfos[1];
    // The sums below are in gold, so the test stops here if the table prices this food in another
    // currency.
    ASSERT_EQ(fish.MoneyType, 1);
    slot("Food", 1).PayFood();
    EXPECT_EQ(gold(), 100 - fish.Gold);
    EXPECT_EQ(store().getInt("cat1_items_" + std::to_string(fish.ItemId)), 1);
    EXPECT_EQ(text("Canvas/Shopping/GoldTittle/Text"), std::to_string(100 - fish.Gold));
    // A refused purchase plays 73 too, so the sound alone does not prove that anything was bought.
    EXPECT_EQ(audio().lastGameSound, 73);
    pw::GameObject* cart = find("Canvas/Shopping/Food/ShoppingTrolley");
    ASSERT_EQ(cart->childCount(), 2u);  // the cart picture and the flying piece
    pw::GameObject* piece = cart->child(1);
    // Long enough for the flight to end; the resting place is measured relative to the cart.
    runSeconds(1.1);
    EXPECT_FLOAT_EQ(piece->transform().localPosition().x, -846.0f);
    EXPECT_FLOAT_EQ(piece->transform().localPosition().y, -268.0f);
    // Closing the shop rebuilds the food bar with the new piece and clears the cart.
    click("Canvas/Shopping/Close");
    // The flying piece leaves the cart with the close, so the piece pointer must not be used from
    // here on.
    runFrames(1);
    EXPECT_EQ(cart->childCount(), 1u);
    ASSERT_EQ(root().item_foods.size(), 1u);
    EXPECT_EQ(root().item_foods[0].ItemId, fish.ItemId);
}

TEST_F(ShopTest, ShortfallsShowTheirHintAndChangeNothing) {
    struct Case {
        const char* what;
        int key;  // food key, or 0 for the first toy
        int gold, gems;
        const char* hint;
    };
    // In each row just the currency asked for is short: 5 gold with 10 gems for the gold prices,
    // then 5000 gold with no gems for food 9.
    const Case cases[] = {
        {"food for gold", 1, 5, 10, "Not enough coins.  Do you want  to buy?"},
        {"toy for gold", 0, 5, 10, "Not enough coins.  Do you want  to buy?"},
        {"food for gems", 9, 5000, 0, "Not enough stones.  Do you want  to buy?"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The framework has already run SetUp for the test, so the fixture is taken down first and
        // built anew for each case. The last case is left for the framework's own TearDown.
        TearDown();
        SetUp();
        // Level 30 keeps the goods unlocked. A locked one would open the unlock window instead of
        // the shortfall hint.
        open(c.gold, c.gems, /*level=*/30);
        if (c.key > 0) {
            buyFood(c.key);
        } else {
            root().GoToToyShop();
            slot("Toy", 1).PayFood();
        }
        EXPECT_TRUE(shown("Canvas/TextHint"));
        EXPECT_EQ(hintText(), c.hint);
        EXPECT_EQ(audio().lastGameSound, 73);
        EXPECT_EQ(gold(), c.gold);
        EXPECT_EQ(gems(), c.gems);
        // The toy bar writes each toy's count (0) at start-up; nothing was bought.
        for (int id = 10; id <= 61; ++id)
            EXPECT_EQ(store().getInt("cat1_items_" + std::to_string(id), 0), 0) << id;
    }
}

TEST_F(ShopTest, CoinsHintLeadsToTheGoldPage) {
    open(0, 10);
    slot("Food", 1).PayFood();
    // Each language has its own button, so the path has to follow the flag the house is using.
    const std::string button = root().IsChinese ? "BuyGold/BuyGoldBtn" : "BuyGold/BuyGoldBtn_e";
    click("Canvas/TextHint/TextHint/" + button);
    EXPECT_FALSE(shown("Canvas/TextHint"));
    EXPECT_TRUE(shown("Canvas/Shopping/Gold"));
}

TEST_F(ShopTest, GoldPacksTradeGemsForGold) {
    open(0, 10);
    pw::GameObject* rows = find("Canvas/Shopping/Gold/Scroll View/Viewport/Content");
    // Rows count from 0 and the table from 1, so child(1) is pack 2 and child(2) is pack 3.
    auto* pack2 = rows->child(1)->getComponent<pawhouse::Shop_Gold>();
    const auto& two = Res::ShopGoldInfos[2];
    // The 10 gems seeded are exactly this price, which tests the edge where the balance just
    // suffices and ends at 0.
    ASSERT_EQ(two.NeedStone, 10);
    EXPECT_EQ(rows->child(1)->find("count")->getComponent<pw::Text>()->text, std::to_string(two.Gold));

    // The whole row is the tap target, not only its price button.
    click("Canvas/Shopping/Gold_Btn1");
    rows->child(2)->getComponent<pw::Button>()->click();  // 20 gems: a shortfall report
    EXPECT_TRUE(shown("Canvas/BuyItemHint"));
    EXPECT_EQ(text("Canvas/BuyItemHint/Text"), "Not enough gems. Do you want to buy more?");
    // After a shortfall report this button only closes the window: gold and gems stay at 0 and 10.
    click(root().IsChinese ? "Canvas/BuyItemHint/btn" : "Canvas/BuyItemHint/btn_e");
    EXPECT_FALSE(shown("Canvas/BuyItemHint"));
    EXPECT_EQ(gold(), 0);
    EXPECT_EQ(gems(), 10);

    // Asking for the pack opens the offer and takes nothing yet. The trade happens on the
    // confirming click, through the same button that merely closed the shortfall report.
    pack2->GotGoldPay();
    EXPECT_EQ(text("Canvas/BuyItemHint/Text"),
              "You still need " + std::to_string(two.Gold) + " coins. Do you want to use 10 gems to buy");
    click(root().IsChinese ? "Canvas/BuyItemHint/btn" : "Canvas/BuyItemHint/btn_e");
    EXPECT_EQ(gold(), two.Gold);
    EXPECT_EQ(gems(), 0);
    EXPECT_EQ(text("Canvas/Shopping/MoneyTittle/Text"), "0");
}

TEST_F(ShopTest, LockedGoodsCanBeHadEarlyForGems) {
    open(0, 10, /*level=*/1);
    // Food 4 (price 60 gold) unlocks at level 3: 6 gems now.
    ASSERT_GT(Res::FoodInfos[4].UnLocked, 1);
    // On a locked slot PayFood opens the unlock window with a gem price of a tenth of the gold
    // price, instead of charging gold.
    slot("Food", 4).PayFood();
    EXPECT_TRUE(shown("Canvas/UnlockHint"));
    EXPECT_EQ(text("Canvas/UnlockHint/Text"), std::to_string(Res::FoodInfos[4].Gold / 10));
    EXPECT_EQ(root().UnLockMoney, Res::FoodInfos[4].Gold / 10);
    click(root().IsChinese ? "Canvas/UnlockHint/btn" : "Canvas/UnlockHint/btn_e");
    EXPECT_FALSE(shown("Canvas/UnlockHint"));
    EXPECT_EQ(gems(), 10 - Res::FoodInfos[4].Gold / 10);
    EXPECT_TRUE(shown("Canvas/LevelUp/gotitem_bg"));
    const std::string item = "cat1_items_" + std::to_string(Res::FoodInfos[4].ItemId);
    // The gems are gone by now but the item key does not even exist; CloseEffect is what hands
    // over the piece.
    EXPECT_FALSE(store().hasKey(item)) << "paid when the window closes";
    root().getComponent<pawhouse::ShowEffect>()->CloseEffect();
    EXPECT_EQ(store().getInt(item), 1);
    // The gems bought one piece, not the right to buy the food for gold.
    EXPECT_TRUE(shown("Canvas/Shopping/Food/food_4/Locking")) << "still locked until the level";

    // With too few gems: the stones hint, nothing taken.
    slot("Food", 4).PayFood();
    // Called directly in place of the window's button. With 10 - 6 = 4 gems left against a price
    // of 6, it must refuse and still close the window.
    root().BuyUnLock();
    EXPECT_EQ(hintText(), "Not enough stones.  Do you want  to buy?");
    EXPECT_FALSE(shown("Canvas/UnlockHint"));
    EXPECT_EQ(gems(), 10 - Res::FoodInfos[4].Gold / 10);
}

TEST_F(ShopTest, GoldTabStaysShutDuringTheWalkToThePlayRoom) {
    // Seeds by hand because open() would click the shop open, and this test needs it shut
    // beforehand.
    seedCat(80);
    loadHouse();
    cat().CatStateAnima = 100;
    root().GoToGoldShop();
    EXPECT_FALSE(shown("Canvas/Shopping"));
}

}  // namespace
