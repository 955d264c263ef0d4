// Every way the cat becomes busy, crossed with every refusal and panel a player
// can reach while it lasts. Whatever the player does, the cat is free again
// within the state's length, and every close leaves the house shown.
//
// To add a starter of a busy state: append one row to kStarters below: a name,
// the room it happens in, the needs and stock it wants (set before the house
// loads), the player's action that starts it (the cat must be busy after it),
// the seconds within which the cat must be free again counted from that action,
// and, for a state that only the player ends (the sofa), the action that ends
// it. Every interruption of kInterruptions that applies in that room then runs
// against it. An interruption is added the same way, with the rooms (or the
// starters) it applies to.
#include <functional>
#include <string>
#include <vector>

#include "economy/task_item.h"
#include "house_taps.h"
#include "platform/input/input.h"
#include "support/log_expect.h"

namespace {

class BusyStates;

struct Starter {
    const char* name;
    int room;                                  // 0 living room, 1 kitchen, 2 bedroom, 3 bathroom, 4 play room
    std::function<void(BusyStates&)> prepare;  // store values before the house loads
    std::function<void(BusyStates&)> start;
    double seconds;                           // free again within this, from the start
    std::function<void(BusyStates&)> finish;  // the player's end of it, when it needs one
};

struct Interruption {
    const char* name;
    std::function<bool(const Starter&)> applies;
    std::function<void(BusyStates&)> act;
    bool before = false;  // acts just before the start (a delayed call that lands in the state)
};

const std::string kLiving = "MainGame/AllGameObject/living_room/keting/";
const std::string kKitchen = "MainGame/AllGameObject/eat_room/chufang/";
const std::string kBedroom = "MainGame/AllGameObject/sleep_room/woshi/";
const std::string kBathroom = "MainGame/AllGameObject/bath_room/weishengjian/";
const std::string kPlayRoom = "MainGame/AllGameObject/play_room/youlechang/";
const std::string kFoodTile = "Canvas/toolbar/foods/Viewport/Content/food_item_[0]";

class BusyStates : public HouseTapFixture {
public:
    // The rows below play the house through these.
    using HouseFixture::advanceClock;
    using HouseFixture::anima;
    using HouseFixture::cat;
    using HouseFixture::click;
    using HouseFixture::find;
    using HouseFixture::root;
    using HouseFixture::runFrames;
    using HouseFixture::runSeconds;
    using HouseFixture::shown;
    using HouseFixture::store;
    using HouseFixture::world;
    using HouseTapFixture::hitAt;
    using HouseTapFixture::screenPointOf;
    using HouseTapFixture::tapAt;
    using HouseTapFixture::tapVisible;

    void enterRoom(int room) {
        switch (room) {
            case 1:
                root().GoToEatingRoom();
                break;
            case 2:
                root().GoToSleepRoom();
                break;
            case 3:
                root().GoToWcRoom();
                break;
            case 4:
                root().WaitGoToPlayRoom();
                break;
            default:
                break;
        }
        runFrames(2);
    }
    int code() { return cat().CatStateAnima; }
    bool houseShown() { return root().MainGameObject && root().MainGameObject->activeSelf(); }
    // The house is shown unless a panel that hides it is open.
    void expectHouseRule(const char* when) {
        if (!root().houseCovered()) {
            EXPECT_TRUE(houseShown()) << "house hidden " << when;
        }
    }
    // Runs frames until the cat is free; the seconds that took, or -1.
    double runUntilFree(double limit) {
        for (long f = 0; f <= static_cast<long>(limit * 60); ++f) {
            if (code() == 0) return f * kFrame;
            runFrames(1);
        }
        return -1.0;
    }
    void waitUntilIdle() {
        for (int f = 0; f < 600 && !anima().isIdle(); ++f) runFrames(1);
    }
    void clickIfShown(const std::string& path) {
        if (shown(path)) click(path);
    }
    void backKey() {
        auto& input = world().service<pw::Input>();
        input.queueKey("back", true);
        input.queueKey("back", false);
        runFrames(1);
    }
};

// ---- starters ------------------------------------------------------------------------

std::string toyTile(int toyId) {
    return "Canvas/toolbar/plays/Viewport/Content/toy_item_[" + std::to_string(toyId - 1) + "]";
}
void stockToys(BusyStates& t) {
    for (int item = 53; item <= 61; ++item) t.store().setInt("cat1_items_" + std::to_string(item), 2);
}

// Taps points of the prop's collider that a player sees (and that no button
// covers) until the cat takes one.
void tapProp(BusyStates& t, const std::string& path) {
    t.waitUntilIdle();
    pw::GameObject* g = t.find(path);
    ASSERT_NE(g, nullptr) << path;
    auto* c = g->getComponent<pw::Collider>();
    ASSERT_NE(c, nullptr) << path;
    const pw::Bounds b = c->worldBounds();
    const glm::vec3 mid = (b.min + b.max) * 0.5f, half = (b.max - b.min) * 0.5f;
    for (float y : {0.0f, 0.6f, -0.6f, 0.85f})
        for (float x : {0.0f, 0.6f, -0.6f, 0.85f, -0.85f}) {
            const glm::vec2 p = t.screenPointOf(mid + glm::vec3(x, y, 0) * half);
            pw::PointerHit hit;
            if (!t.world().service<pw::Input>().hitTest(p, hit) || hit.object != g) continue;
            t.tapAt(p);
            if (t.code() != 0) return;
        }
    FAIL() << "no tap on " << path << " reaches the cat";
}

const std::vector<Starter> kStarters = {
    {"TV", 0, nullptr, [](BusyStates& t) { tapProp(t, kLiving + "tv_keting"); }, 8, nullptr},
    {"Plant", 0, nullptr, [](BusyStates& t) { tapProp(t, kLiving + "lvflower"); }, 7, nullptr},
    {"Sofa", 0, nullptr, [](BusyStates& t) { tapProp(t, kLiving + "shafa"); }, 4,
     [](BusyStates& t) {
         // Jumped up and resting: the player taps the cat to make it jump down.
         for (int f = 0; f < 600 && !t.anima().isStateOn("sofa"); ++f) t.runFrames(1);
         t.tapVisible("MainGame/AllGameObject/Cat/body/jumpdown");
     }},
    {"IdleWalk", 0, nullptr, [](BusyStates& t) { t.runSeconds(15.2); }, 10, nullptr},
    {"IdleWalkKitchen", 1, nullptr, [](BusyStates& t) { t.runSeconds(15.2); }, 10, nullptr},
    {"LevelUp", 0, nullptr,
     [](BusyStates& t) {
         t.root().LevelUpAnima = true;
         t.runFrames(1);
     },
     7, nullptr},
    {"LevelUpKitchen", 1, nullptr,
     [](BusyStates& t) {
         t.root().LevelUpAnima = true;
         t.runFrames(1);
     },
     7, nullptr},
    {"Juicer", 1, nullptr, [](BusyStates& t) { tapProp(t, kKitchen + "zhazhiji"); }, 7, nullptr},
    {"Microwave", 1, nullptr, [](BusyStates& t) { tapProp(t, kKitchen + "weibolu"); }, 11, nullptr},
    {"FridgeLowerDoor", 1, nullptr, [](BusyStates& t) { tapProp(t, kKitchen + "fridge/IceDownDoor"); }, 10,
     nullptr},
    {"Meal", 1, nullptr, [](BusyStates& t) { t.click(kFoodTile); }, 20, nullptr},
    {"Faucet", 3, nullptr, [](BusyStates& t) { tapProp(t, kBathroom + "shuilongtou"); }, 7, nullptr},
    {"LitterBox", 3, nullptr, [](BusyStates& t) { tapProp(t, kBathroom + "wc_door"); }, 20, nullptr},
    {"LitterBoxDoor", 3, nullptr, [](BusyStates& t) { tapProp(t, kBathroom + "maoshapen"); }, 20, nullptr},
    {"BedGame", 2, nullptr, [](BusyStates& t) { tapProp(t, kBedroom + "woshi_chuang"); }, 7, nullptr},
    {"Sleep", 2, [](BusyStates& t) { t.store().setInt("cat1_state_sleep", 98); },
     [](BusyStates& t) { tapProp(t, kBedroom + "sleep_lighting"); }, 90, nullptr},
    // The bath lasts until the player leaves the tub; the cat is free 3 s later.
    {"Bath", 3, nullptr, [](BusyStates& t) { tapProp(t, kBathroom + "yupen"); }, 5,
     [](BusyStates& t) {
         t.clickIfShown("Canvas/batheroom/back");
         if (t.root().roomid == 30) t.root().BatheToWC();
     }},
    {"Toy2Box", 4, stockToys, [](BusyStates& t) { t.click(toyTile(2)); }, 13, nullptr},
    {"Toy3Car", 4, stockToys, [](BusyStates& t) { t.click(toyTile(3)); }, 14, nullptr},
    {"Toy4Mouse", 4, stockToys, [](BusyStates& t) { t.click(toyTile(4)); }, 9, nullptr},
    {"Toy5Teaser", 4, stockToys, [](BusyStates& t) { t.click(toyTile(5)); }, 12, nullptr},
    {"Toy6Yarn", 4, stockToys, [](BusyStates& t) { t.click(toyTile(6)); }, 12, nullptr},
    {"Toy7ColourBall", 4, stockToys, [](BusyStates& t) { t.click(toyTile(7)); }, 30, nullptr},
    {"Toy8Slider", 4, stockToys, [](BusyStates& t) { t.click(toyTile(8)); }, 30, nullptr},
    {"Toy9Swing", 4, stockToys, [](BusyStates& t) { t.click(toyTile(9)); }, 30,
     [](BusyStates& t) {
         // On the swing, the player stops it with a tap on the floor.
         for (int f = 0; f < 600 && t.code() == 1; ++f) t.runFrames(1);
         for (float y : {1000.0f, 900.0f, 800.0f, 700.0f})
             for (float x : {960.0f, 500.0f, 1400.0f})
                 if (t.code() == 104 && t.hitAt({x, y}) == "Plane") t.tapAt({x, y});
     }},
    // The ball waits for the player's throw; one throw, one kick, and the ball flies off.
    {"BallGame", 4, stockToys, [](BusyStates& t) { t.click(toyTile(1)); }, 30,
     [](BusyStates& t) {
         for (int f = 0; f < 600 && t.cat().CatAnimaStep != 3; ++f) t.runFrames(1);
         pw::GameObject* ball = t.find("MainGame/AllGameObject/play_room/youlechang/ball");
         if (ball && ball->activeInHierarchy() && ball->transform().position().z < -9.5f)
             t.tapAt(t.screenPointOf(ball->transform().position()));
     }},
    {"EnergyPotion", 0,
     [](BusyStates& t) {
         t.store().setInt("cat1_state_sleep", 30);
         t.store().setInt("cat1_coin_money", 10);
     },
     [](BusyStates& t) { t.click("Canvas/livingroom/potion1"); }, 4, nullptr},
    // The four-hourly gift: never collected, so the box drops at once; the
    // player taps it open and closes every prize window.
    {"TimeGiftBox", 0, [](BusyStates& t) { t.store().deleteKey("cat1_rewards_time"); },
     [](BusyStates& t) { t.runFrames(2); }, 20,
     [](BusyStates& t) {
         t.runSeconds(1.5);
         const std::string box = "MainGame/AllGameObject/GiftBoxEffect/liwuhe/Dummy001/GiftBox";
         if (t.code() == 11 && t.root().roomid == 0 && t.hitAt(t.screenPointOf(box)) == "GiftBox")
             t.tapAt(t.screenPointOf(box));
         t.runSeconds(3);
         for (int i = 0; i < 5 && t.shown("Canvas/LevelUp"); ++i)
             for (const char* close :
                  {"Canvas/LevelUp/gotitem_bg/Close", "Canvas/LevelUp/gotitem_bg/Close_e"})
                 t.clickIfShown(close);
     }},
    // The seasonal box is out from the start on a day before Christmas.
    {"SeasonalGiftBox", 0,
     [](BusyStates& t) {
         t.world().clock().setLocal(*pw::LocalDateTime::parse("2026-12-24T10:00:00"));
         const int now = pawhouse::GameRoot::DateTimeToStamp(t.world().clock().local());
         t.store().setInt("cat1_rewards_time", now);
         t.store().setInt("cat1_signreward_gottime", now);
     },
     [](BusyStates& t) { t.runFrames(1); }, 20,
     [](BusyStates& t) {
         t.runSeconds(1.5);
         if (t.code() == 311) t.cat().TouchGiftBox();
         t.runSeconds(3);
         t.clickIfShown("Canvas/GetChristmas/OK");
     }},
    {"FittingRoom", 2, nullptr, [](BusyStates& t) { tapProp(t, kBedroom + "woshi_yigui01"); }, 3,
     [](BusyStates& t) { t.clickIfShown("Canvas/Fitting Room/Close"); }},
    // The trampoline is the one ride the toy bar does not start.
    {"Trampoline", 4, nullptr, [](BusyStates& t) { tapProp(t, kPlayRoom + "trampoline/Indicator"); }, 1,
     [](BusyStates& t) {
         t.runSeconds(2);
         t.clickIfShown("Canvas/playroom/beng/buttons/back");
     }},
};

// ---- interruptions -------------------------------------------------------------------

const std::vector<Interruption> kInterruptions = {
    {"Nothing", [](const Starter&) { return true; }, [](BusyStates&) {}},
    // A refusal for a low toilet need comes before the busy test of the tile.
    {"FoodWithLowToilet", [](const Starter& s) { return s.room == 1; },
     [](BusyStates& t) {
         t.root().setShit(15);
         t.click(kFoodTile);
     }},
    {"FoodWhenFull", [](const Starter& s) { return s.room == 1; },
     [](BusyStates& t) {
         t.root().setEat(100);
         t.click(kFoodTile);
     }},
    {"FoodTile", [](const Starter& s) { return s.room == 1; }, [](BusyStates& t) { t.click(kFoodTile); }},
    // The lamp at full sleep refuses half a second later, when the cat may have
    // started something else.
    {"LampAtFullSleepJustBefore",
     [](const Starter& s) { return s.room == 2 && std::string(s.name) != "Sleep"; },
     [](BusyStates& t) {
         t.root().setSleep(100);
         t.waitUntilIdle();
         t.tapVisible(kBedroom + "sleep_lighting");
     },
     true},
    {"NeedButtons", [](const Starter&) { return true; },
     [](BusyStates& t) {
         for (const char* bar : {"play", "eat", "sleep", "bathe", "shit"})
             t.clickIfShown(std::string("Canvas/MainUI/") + bar);
     }},
    {"ShopOpenedAndClosed", [](const Starter& s) { return s.room != 4; },
     [](BusyStates& t) {
         t.root().GoToFoodShop();
         t.runFrames(2);
         t.click("Canvas/Shopping/Close");
         t.expectHouseRule("after the shop's close");
     }},
    // A gem unlock with too few gems, answered on the hint box inside the shop.
    {"GemUnlockWithTooFewGems", [](const Starter& s) { return s.room != 4; },
     [](BusyStates& t) {
         t.root().GoToFoodShop();
         t.runFrames(1);
         t.root().BuyUnLockGoods(9999, 13, 0);
         t.root().BuyUnLock();
         t.runFrames(1);
         t.clickIfShown("Canvas/TextHint/TextHint/BuyStone/BuyStoneBtn");
         t.clickIfShown("Canvas/TextHint/TextHint/BuyStone/BuyStoneBtn_e");
         t.runFrames(1);
         t.expectHouseRule("after the gems hint");
     }},
    {"SharedClose", [](const Starter&) { return true; },
     [](BusyStates& t) {
         t.root().CloseSignReward();
         t.expectHouseRule("after the shared close");
     }},
    {"BackKeyTwice", [](const Starter&) { return true; },
     [](BusyStates& t) {
         t.backKey();
         t.backKey();
         // The second press finds the return dialog open; the player answers no.
         for (const char* no :
              {"Canvas/ReturnTT/ReturnTT/butten/NO", "Canvas/ReturnTT/ReturnTT/butten/NO (1)"})
             if (t.shown(no)) t.click(no);
         EXPECT_FALSE(t.shown("Canvas/ReturnTT"));
         t.expectHouseRule("after the back key");
     }},
    {"HouseTaps", [](const Starter&) { return true; },
     [](BusyStates& t) {
         for (const char* path :
              {"MainGame/AllGameObject/Cat/body/cat_body", "MainGame/AllGameObject/Cat/body/jumpdown"})
             if (t.find(path)) t.tapAt(t.screenPointOf(std::string(path)));
         t.tapAt({960, 700});
     }},
    // The task panel opened while the cat was free; the cat then started by
    // itself, and the player presses every go button with the needs low.
    {"TaskGoButtonsRefused",
     [](const Starter& s) {
         const std::string n = s.name;
         return n.rfind("IdleWalk", 0) == 0 || n.rfind("LevelUp", 0) == 0;
     },
     [](BusyStates& t) {
         t.root().setEat(15);
         for (const auto& handle : t.root().cur_tasks)
             if (auto* task = handle ? handle->getComponent<pawhouse::TaskItem>() : nullptr)
                 task->GoToTakeTask();
     }},
    {"TimeAway", [](const Starter&) { return true; },
     [](BusyStates& t) {
         t.world().sendApplicationPause(true);
         t.advanceClock(2 * 3600);
         t.world().sendApplicationPause(false);
         t.runFrames(1);
     }},
};

// ---- the cross ---------------------------------------------------------------------------

struct Case {
    int starter;
    int interruption;
};

std::vector<Case> allCases() {
    std::vector<Case> cases;
    for (int s = 0; s < static_cast<int>(kStarters.size()); ++s)
        for (int i = 0; i < static_cast<int>(kInterruptions.size()); ++i)
            if (kInterruptions[i].applies(kStarters[s])) cases.push_back({s, i});
    return cases;
}

class BusyStateCase : public BusyStates, public ::testing::WithParamInterface<Case> {};

TEST_P(BusyStateCase, TheCatIsFreeAgainAndTheHouseShown) {
    const Starter& starter = kStarters[GetParam().starter];
    const Interruption& interruption = kInterruptions[GetParam().interruption];
    seedCat(80);
    store().setInt("cat1_items_10", 3);
    if (starter.prepare) starter.prepare(*this);
    loadHouse();
    enterRoom(starter.room);

    if (interruption.before) interruption.act(*this);
    starter.start(*this);
    ASSERT_NE(code(), 0) << starter.name << " did not make the cat busy; animation "
                         << anima().currentState();
    double elapsed = 0;
    if (!interruption.before) {
        runSeconds(0.5);
        elapsed += 0.5;
        interruption.act(*this);
    }
    if (starter.finish) starter.finish(*this);
    const double took = runUntilFree(starter.seconds - elapsed);
    EXPECT_GE(took, 0) << "the cat is still busy (code " << code() << ", animation " << anima().currentState()
                       << ") " << starter.seconds << " s after " << starter.name;
    expectHouseRule("at the end");
    EXPECT_TRUE(houseShown());
}

std::string caseName(const ::testing::TestParamInfo<Case>& info) {
    std::string name =
        std::string(kStarters[info.param.starter].name) + "_" + kInterruptions[info.param.interruption].name;
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_') c = '_';
    return name;
}

INSTANTIATE_TEST_SUITE_P(Cross, BusyStateCase, ::testing::ValuesIn(allCases()), caseName);

}  // namespace
