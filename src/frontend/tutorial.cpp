// The first-play tour: one step at a time the guide points at a target and the
// tap on its highlight does the action for the player. The step is saved at
// every change so that a restart resumes it; the sub-step is not, so each step
// re-enters its room and starts over.
#include <glm/gtc/quaternion.hpp>

#include "cat/animation_controller.h"
#include "cat/cat_controller.h"
#include "cat/feeding_food_item.h"
#include "cat/feeding_toolbar.h"
#include "core/game_root.h"
#include "data/saved_keys.h"
#include "economy/shop_items.h"
#include "platform/log/log.h"
#include "platform/physics/collider.h"
#include "platform/scene/camera.h"
#include "platform/scene/game_object.h"
#include "platform/scene/world.h"
#include "platform/store/profile_store.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/layout.h"
#include "platform/ui/rect_transform.h"

namespace pawhouse {

// GuideStepAdd and GuideIntAdd are also started by name through invoke, so a rename must reach
// those strings too.
PW_REFLECT(GameRoot) {
    r.method("GuideButten", &GameRoot::GuideButten);
    r.method("GuideStepAdd", &GameRoot::GuideStepAdd);
    r.method("GuideIntAdd", &GameRoot::GuideIntAdd);
    r.method("GuideEnd", &GameRoot::GuideEnd);
}

namespace {

// Matches no sub-step that guideTick or GuideButten handles in step 0, so the highlight stays away
// and further taps are dropped until GuideStepAdd resets it.
constexpr int kStepWaiting = 101;  // step 0 waits for its delayed step change
constexpr int kFinished = 50;
constexpr int kFirstFood = 10;
constexpr int kBall = 53;
constexpr int kEnergyPotionPrice = 5;  // gems, as the potion button charges

// Accepts null, so the result of a lookup can be passed straight in.
void setActive(pw::GameObject* object, bool on) {
    if (object) object->setActive(on);
}
bool shown(const pw::GameObject* object) {
    return object && object->activeSelf();
}
void place(pw::GameObject* object, float x, float y) {
    if (object) object->transform().setLocalPosition(glm::vec3(x, y, 0.0f));
}

}  // namespace

// Leaves GuideStep as it is. A step that counts sub-steps needs it at 0 on entry, so the caller
// resets it or goes through GuideStepAdd.
void GameRoot::setNewplayStep(int step) {
    pw::profileStore().setInt(keys::NewPlayStep, step);
}

// Ends steps 0 and 10 after a delay and step 12 directly. A restart during a delay finds the old
// step still saved and plays it again.
void GameRoot::GuideStepAdd() {
    setNewplayStep(newplayStep() + 1);
    GuideStep = 0;
}

// Run by a one-second timer in steps 12 and 13, to leave time between an action and the next
// highlight.
void GameRoot::GuideIntAdd() {
    ++GuideStep;
}

// Where the player acts on the house itself (the soap, the shower, the ball)
// the highlight lets the presses through to it.
void GameRoot::guideShow(float fx, float fy, float hx, float hy, float w, float h, bool turned) {
    const int step = newplayStep();
    const bool passThrough = (step == 8 && GuideStep < 3) || (step == 12 && GuideStep == 2);
    if (GuidesUI && !GuidesUI->activeSelf()) GuidesUI->setActive(true);
    if (FingerGuide) {
        FingerGuide->setActive(true);
        place(FingerGuide, fx, fy);
        // Both cases write the rotation, because the finger is shared by all steps and would
        // otherwise keep the half turn of an earlier one. The quaternion takes w first, so (1, 0,
        // 0, 0) is no rotation.
        FingerGuide->transform().setLocalRotation(
            turned ? glm::angleAxis(glm::pi<float>(), glm::vec3(0, 0, 1)) : glm::quat(1, 0, 0, 0));
    }
    if (GuidePoint) {
        GuidePoint->setActive(true);
        place(GuidePoint, hx, hy);
        if (auto* rect = GuidePoint->getComponent<pw::RectTransform>()) rect->sizeDelta = {w, h};
        if (auto* image = GuidePoint->getComponent<pw::Image>()) image->raycastTarget = !passThrough;
    }
}

// The step's finger and highlight on the real target where it is on screen:
// the highlight centred on it and the finger kept where the step puts it
// beside the highlight, so the tour points right in either language and on
// any screen width. Without the target, the step's own positions.
void GameRoot::guideShowOn(pw::GameObject* target, float fx, float fy, float hx, float hy, float w, float h,
                           bool turned) {
    // The step's own positions go in first, so each early return below still leaves a complete
    // guide on screen.
    guideShow(fx, fy, hx, hy, w, h, turned);
    pw::Canvas* canvas = GuidePoint ? pw::ui::rootCanvas(*GuidePoint) : nullptr;
    if (!target || !target->activeInHierarchy() || !canvas || !FingerGuide) return;
    glm::vec2 at{0.0f};
    // A target under a canvas is measured by its screen rectangle. One in the house is projected
    // through the main camera, from its collider's centre if it has one, since its origin may lie
    // elsewhere.
    if (pw::ui::rootCanvas(*target)) {
        pw::ui::ScreenRect rect;
        if (!pw::ui::screenRect(*target, rect)) return;
        at = pw::ui::screenToCanvas(*canvas, rect.center());
    } else {
        if (!MainCamera) return;
        const auto* collider = target->getComponent<pw::Collider>();
        const glm::vec3 world = collider ? collider->worldCenter() : target->transform().position();
        const glm::vec3 screen = MainCamera->worldToScreenPoint(world, this->world().screenSize);
        // A point at or behind the camera has no usable place on screen.
        if (screen.z <= 0.0f) return;
        at = pw::ui::screenToCanvas(*canvas, glm::vec2(screen));
    }
    pw::ui::placeAtCanvasPoint(*GuidePoint, at);
    // The offset keeps the step's layout. For the eat button, finger (58, 350) and highlight (-45,
    // 425) put the finger 103 along x and -75 along y from the target's centre.
    pw::ui::placeAtCanvasPoint(*FingerGuide, at + glm::vec2(fx - hx, fy - hy));
}

// Searches by name at any depth below AllGameObject. A null result is fine for guideShowOn, which
// then keeps the step's own positions.
pw::GameObject* GameRoot::guideHouse(const char* name) const {
    pw::GameObject* all = MainGame ? MainGame->find("AllGameObject") : nullptr;
    return all ? all->findDescendant(name) : nullptr;
}

// The first (or last) shown tile of a tool bar's list.
pw::GameObject* GameRoot::guideTile(const char* content, bool last) const {
    pw::GameObject* list = UIRoot ? UIRoot->find(content) : nullptr;
    pw::GameObject* found = nullptr;
    // With `last` false the first shown tile sticks; with it true each later one replaces it. Null
    // when the list is missing or shows nothing.
    if (list)
        for (const auto& tile : list->children())
            if (tile->activeSelf() && (last || !found)) found = tile.get();
    return found;
}

pw::GameObject* GameRoot::guideUi(const char* path) const {
    return UIRoot ? UIRoot->find(path) : nullptr;
}

void GameRoot::guideHide() {
    setActive(FingerGuide, false);
    setActive(GuidePoint, false);
}

void GameRoot::guideOverlay(const char* name, bool on) {
    setActive(GuidesUI ? GuidesUI->find(name) : nullptr, on);
}

// Called again on every tick of most steps, and once more after entering the bedroom, so that a
// group which has come back is hidden again.
void GameRoot::guideHideGroups() {
    if (pw::GameObject* g = UIRoot ? UIRoot->find("livingroom") : nullptr; shown(g)) g->setActive(false);
    if (pw::GameObject* g = UIRoot ? UIRoot->find("sleeproom") : nullptr; shown(g)) g->setActive(false);
}

// Leaves visible the need buttons named by letter: P play, E eat, S sleep, B bath, T toilet.
void GameRoot::guideButtons(const char* letters) {
    static const char kOrder[5] = {'P', 'E', 'S', 'B', 'T'};
    for (int i = 0; i < 5 && i < static_cast<int>(CatStates.size()); ++i) {
        bool on = false;
        for (const char* c = letters; *c; ++c) on = on || *c == kOrder[i];
        if (CatStates[i] && CatStates[i]->activeSelf() != on) CatStates[i]->setActive(on);
    }
}

void GameRoot::guideWant(int want) {
    if (anima_) anima_->GoToSpecialState(want);
}

// A missing cat counts as free, so a step that waits on this alone is not held up.
bool GameRoot::catFree() const {
    return !cat_ || cat_->CatStateAnima == catstate::Free;
}

// Used both by the tap that leaves step 7 and by a restart inside step 8. Clearing PaoPao here
// lets the bath count from nothing.
void GameRoot::guideIntoTub() {
    GoToBathtub();
    setActive(house("AllGameObject/Cat/cangying"), false);
    if (cat_) {
        cat_->ClearAllPaoPao();
        setActive(cat_->bathecat, true);
        setActive(cat_->box, false);
    }
}

// Draws the guide for the saved step from the current state of the house, so it can run repeatedly
// and after a restart. The tap handler GuideButten makes most step changes; here only step 1 moves
// the saved step on, while steps 3, 8, 12 and 13 advance their sub-step.
void GameRoot::guideTick() {
    const int step = newplayStep();
    const bool inBathroom = roomid == room::Bathroom || roomid == room::Bathtub;
    switch (step) {
        case 0:
            if (GuideStep == 0) {
                guideShowOn(guideHouse("cat_body"), 79, -103, -78, -17, 279, 420);
                guideHideGroups();
            }
            break;
        case 1:
            guideHideGroups();
            // No highlight in this step: it waits for the cat to be idle and then moves on by
            // itself.
            if (anima_ && anima_->isIdle()) {
                guideButtons("E");
                setNewplayStep(2);
            }
            break;
        case 2:
            guideHideGroups();
            guideButtons("E");
            guideShowOn(guideUi("MainUI/eat"), 58, 350, -45, 425, 200, 200);
            guideWant(want::Eat);
            break;
        case 3:
            if (GuideStep == 0) {
                guideHideGroups();
                guideButtons("E");
                // Emptied on entry because the step starts over after a restart and its shop tap
                // gives one portion again.
                pw::profileStore().setInt(keys::item(kFirstFood), 0);
                // The tap of step 2 has already gone to the kitchen; this serves a restart, which
                // begins in another room.
                if (roomid != room::Kitchen) {
                    GoToEatingRoom();
                    ShowSelectState(1);
                }
                GuideStep = 1;
                guideWant(want::Eat);
            } else if (GuideStep == 1) {
                // The last tile is the one whose tap opens the food shop. Step 4 asks for the
                // first tile, which holds the food.
                guideShowOn(guideTile("toolbar/foods/Viewport/Content", true), 885, 166, 776, 273, 200, 200);
            } else if (GuideStep == 2) {
                guideShowOn(guideUi("Shopping/Food/food_1"), -170, 26, -295, 151, 200, 200);
            } else if (GuideStep == 3) {
                guideShowOn(guideUi("Shopping/Close"), 734, 479, 857, 438, 200, 200, true);
            }
            break;
        case 4:
            guideHideGroups();
            guideButtons("E");
            if (roomid != room::Kitchen) {
                GoToEatingRoom();
                ShowSelectState(1);
            }
            guideWant(want::Eat);
            guideShowOn(guideTile("toolbar/foods/Viewport/Content", false), 899, 147, 783, 278, 200, 200);
            break;
        case 5:
            guideHideGroups();
            // Nothing is pointed at until the cat is free again, so the toilet is not offered in
            // the middle of another action.
            if (catFree()) {
                guideButtons("ET");
                guideWant(want::Toilet);
                guideShowOn(guideUi("MainUI/shit"), 244, 345, 131, 438, 200, 200);
            }
            break;
        case 6:
            if (!inBathroom) {
                GoToWcRoom();
                ShowSelectState(2);
            }
            guideButtons("ET");
            guideWant(want::Toilet);
            guideShowOn(guideHouse("maoshapen"), 497, -5, 405, 62, 350, 350);
            break;
        case 7:
            if (!inBathroom) {
                GoToWcRoom();
                ShowSelectState(2);
            }
            guideButtons("ET");
            if (catFree()) {
                guideButtons("EBT");
                guideWant(want::Bath);
                guideShowOn(guideHouse("yupen"), -372, -130, -465, -39, 800, 350);
            }
            break;
        case 8:
            guideBathTick();
            break;
        case 9:
            guideHideGroups();
            if (catFree() && anima_ && anima_->isIdle()) {
                guideButtons("ESBT");
                guideWant(want::Sleep);
                ShowSelectState(4);
                guideShowOn(guideUi("MainUI/sleep"), 582, 334, 470, 442, 200, 200);
            }
            break;
        case 10:
            guideHideGroups();
            if (GuideStep == 0) {
                if (roomid != room::Bedroom) {
                    ShowSelectState(4);
                    GoToSleepRoom();
                    guideHideGroups();
                }
                guideButtons("ESBT");
                guideWant(want::Sleep);
                guideShowOn(guideHouse("woshi_chuang"), -560, -7, -672, 78, 300, 300);
            } else if (GuideStep == 1 && anima_ && anima_->isStateOn("sleepidle")) {
                // The overlay has to be switched on before it is used as the target, since
                // guideShowOn ignores a target that is not active.
                guideOverlay("potion1", true);
                guideShowOn(GuidesUI ? GuidesUI->find("potion1") : nullptr, 683, -301, 782, -366, 300, 300,
                            true);
            }
            break;
        case 11:
            guideHideGroups();
            if (roomid != room::Bedroom) {
                GoToSleepRoom();
                guideHideGroups();
            }
            ShowSelectState(4);
            guideWant(want::Play);
            if (!CatStates.empty() && CatStates[0] && !CatStates[0]->activeSelf()) guideButtons("PESBT");
            guideShowOn(guideUi("MainUI/play"), -80, 333, -223, 436, 200, 200);
            break;
        case 12:
            guideHideGroups();
            if (GuideStep == 0) {
                // The tap sets Leaving and the sub-step moves a second later. Without this test
                // the door's highlight would come back in between.
                if (!cat_ || cat_->CatStateAnima != catstate::Leaving) {
                    // One ball is lent so that the toy bar has a tile to point at; the tap on that
                    // tile sets the count back to 0.
                    pw::profileStore().setInt(keys::item(kBall), 1);
                    ShowSelectState(0);
                    guideShowOn(guideHouse("door"), -596, 38, -742, 302, 320, 640);
                }
            } else if (GuideStep == 1) {
                guideShowOn(guideTile("toolbar/plays/Viewport/Content", false), 885, 177, 789, 276, 200, 200);
            } else if (GuideStep == 2) {
                // The taps go to the ball itself; the game's end leads on.
                if (catFree()) {
                    GuideStep = 3;
                    break;
                }
                const auto* collider =
                    cat_ && cat_->ball ? cat_->ball->getComponent<pw::Collider>() : nullptr;
                // The ball is pointed at only while its collider is enabled, that is, while a
                // press can hit it.
                if (collider && collider->enabled()) {
                    guideShowOn(cat_ ? cat_->ball : nullptr, 460, -260, 355, -176, 300, 300);
                    guideOverlay("BG", false);
                }
            } else if (GuideStep == 3 && catFree()) {
                guideShowOn(guideUi("playroom/back"), -703, 338, -832, 417, 250, 250);
                guideOverlay("BG", true);
            }
            break;
        case 13:
            if (pw::GameObject* g = UIRoot ? UIRoot->find("livingroom") : nullptr; g && !g->activeSelf())
                g->setActive(true);
            if (GuideStep == 0) {
                guideHide();
                guideOverlay("BG", false);
                GotTimeReward();
                // Sub-step 1 is the wait for the box: nothing is drawn and GuideButten drops taps
                // until the timer makes it 2. It also keeps GotTimeReward from running on each
                // tick.
                GuideStep = 1;
                invoke("GuideIntAdd", 1.0);
            } else if (GuideStep == 2) {
                if (cat_) cat_->CatStateAnima = catstate::TimeRewardBox;
                guideOverlay("BG", true);
                guideShowOn(guideHouse("GiftBox"), 55, -295, -86, -213, 400, 400);
            }
            break;
        default:  // 14..17: a stored step past the tour's end only hides the guide
            setActive(GuidesUI, false);
            break;
    }
}

// Follows the bath through PaoPaoCount: the first one ends the soap hint, 50 bring up the shower,
// and 5 or fewer lead to the way out. The wide gap between 50 and 5 keeps the sub-steps from
// flipping back and forth.
void GameRoot::guideBathTick() {
    if (roomid != room::Bathroom && roomid != room::Bathtub) {
        // Restarted in this step: straight back into the tub.
        GoToWcRoom();
        ShowSelectState(2);
        guideIntoTub();
    }
    // The sub-steps wait until the cat is really in the tub, as entering it may not be finished
    // yet.
    if (!cat_ || cat_->CatStateAnima != catstate::Bathtub) return;
    switch (GuideStep) {
        case 0:
            guideShowOn(guideHouse("zaojin"), 569, -32, 465, 95, 300, 300);
            guideOverlay("BG", false);
            guideOverlay("BatheBg", true);
            guideOverlay("LinYuBg", false);
            guideOverlay("LinYuBg2", false);
            if (PaoPaoCount > 0) {
                // The soap hint goes away once soaping has begun, and sub-step 1 shows nothing
                // until there is enough to rinse.
                guideHide();
                GuideStep = 1;
            }
            break;
        case 1:
            if (PaoPaoCount > 49) {
                guideShowOn(guideHouse("huasa"), 22, 276, -100, 388, 300, 300);
                guideOverlay("BG", false);
                guideOverlay("BatheBg", false);
                guideOverlay("LinYuBg", true);
                guideOverlay("LinYuBg2", true);
                GuideStep = 2;
            }
            break;
        case 2:
            if (PaoPaoCount < 6) {
                // guideShow reads GuideStep to decide whether presses pass through. Set
                // afterwards, the back button's highlight would still let them through.
                GuideStep = 3;  // first: this highlight takes the tap
                guideShowOn(guideUi("batheroom/back"), -699, 334, -807, 388, 300, 300);
                guideOverlay("BG", true);
                guideOverlay("BatheBg", false);
                guideOverlay("LinYuBg", false);
                guideOverlay("LinYuBg2", false);
            } else if (PaoPaoCount <= 49) {
                // From 49 down to 6 the rinsing is under way, so the shower hint is no longer
                // needed.
                guideHide();
            }
            break;
        default:
            break;
    }
}

// Runs when the highlight is tapped: does the step's action and moves the tour on. The next
// guideTick draws whatever comes after.
void GameRoot::GuideButten() {
    const int step = newplayStep();
    // Taps that lead nowhere: step 0 while it waits, step 13 before the box is out.
    if ((step == 0 && GuideStep != 0) || (step == 13 && GuideStep != 2)) return;
    // Comes after the test above, so a dropped tap leaves the guide as it is.
    guideHide();
    switch (step) {
        case 0:
            if (anima_) anima_->play("touchhead");
            playGameSound(sound::Click);
            GuideStep = kStepWaiting;
            invoke("GuideStepAdd", 6.0);
            break;
        // Only repeats the petting; guideTick moves this step on once the cat is idle.
        case 1:
            playGameSound(sound::Click);
            if (anima_) anima_->play("touchhead");
            break;
        case 2:
            GoToEatingRoom();
            ShowSelectState(1);
            playGameSound(sound::Click);
            setNewplayStep(3);
            break;
        case 3:
            playGameSound(sound::Click);
            if (GuideStep == 0 || GuideStep == 1) {
                if (GuideStep == 0) {
                    pw::GameObject* bar = ui("toolbar");
                    if (auto* move = bar ? bar->getComponent<toolbarmove>() : nullptr) move->MoveUp();
                } else {
                    GoToFoodShop();
                }
                ++GuideStep;
            } else if (GuideStep == 2) {
                // The food is given here directly, and the shop tile only plays its purchase.
                // Sub-step 3 then points at the close button.
                GotProps(kFirstFood, 1);
                pw::GameObject* tile = ui("Shopping/Food/food_1");
                if (auto* item = tile ? tile->getComponent<ShopFoodItem>() : nullptr)
                    item->BuyFoodAnima(kFirstFood);
                GuideStep = 3;
            } else {
                Close_Magic();
                setNewplayStep(4);
                GuideStep = 0;
            }
            break;
        case 4: {
            playGameSound(sound::Click);
            // The first tile of the food bar: the food the shop just gave.
            pw::GameObject* content = ui("toolbar/foods/Viewport/Content");
            FoodItem* food = nullptr;
            if (content)
                for (const auto& tile : content->children())
                    if (!food && tile->activeSelf()) food = tile->getComponent<FoodItem>();
            if (food) food->GuidePutfood();
            setNewplayStep(5);
            break;
        }
        case 5:
            playGameSound(sound::Click);
            setNewplayStep(6);
            break;
        case 6:
            if (cat_) cat_->PutCatToWC();
            playGameSound(sound::Click);
            setNewplayStep(7);
            break;
        case 7:
            guideIntoTub();
            playGameSound(sound::Click);
            setNewplayStep(8);
            break;
        case 8:
            // Soaping and rinsing advance by PaoPaoCount, not by taps, so only the tap on the back
            // button counts.
            if (GuideStep == 3) {
                GoToWcRoom();
                setNewplayStep(9);
                GuideStep = 0;
                playGameSound(sound::PanelClose);
            }
            break;
        case 9:
            GoToSleepRoom();
            setNewplayStep(10);
            playGameSound(sound::Click);
            // Step 10 counts its own sub-steps and has to begin at 0.
            GuideStep = 0;
            break;
        case 10:
            if (GuideStep == 0) {
                catrest(reststate::Asleep);
                if (cat_) cat_->CatStateAnima = catstate::RoomAction;
                playGameSound(sound::BedroomLight);
                GuideStep = 1;
            } else if (GuideStep == 1) {
                catrest(reststate::Normal);
                // Without the gems the potion does nothing, and a cat left asleep
                // in the tour would never reach the play room: it wakes anyway.
                const bool canPay = pw::profileStore().getInt(keys::CoinMoney, 0) >= kEnergyPotionPrice;
                NengLiangPotion();
                if (!canPay && cat_ && anima_ && anima_->isStateOn("sleepidle")) cat_->WakeUp();
                // Sub-step 2 matches nothing in guideTick, so the guide stays hidden for the 15
                // seconds until step 11.
                GuideStep = 2;
                guideOverlay("potion1", false);
                invoke("GuideStepAdd", 15.0);
            }
            break;
        case 11:
            GoToLivingRoom();
            playGameSound(sound::Click);
            setNewplayStep(12);
            break;
        case 12:
            if (GuideStep == 0) {
                // Also tells guideTick to keep the door's highlight away until the timer has moved
                // the sub-step.
                if (cat_) cat_->CatStateAnima = catstate::Leaving;
                GoToPlayRoom();
                invoke("GuideIntAdd", 1.0);
                SyncToyCount();
                playGameSound(sound::Click);
            } else if (GuideStep == 1) {
                if (cat_) cat_->testplaytoy(1);
                // Takes back the ball lent in sub-step 0, then refreshes the count shown.
                pw::profileStore().setInt(keys::item(kBall), 0);
                SyncToyCount();
                GuideStep = 2;
                playGameSound(sound::Click);
            } else if (GuideStep == 2) {
                GuideStep = 3;
            } else {
                PlayEndToLive();
                GuideStepAdd();
            }
            break;
        case 13:
            if (cat_) {
                cat_->CatStateAnima = catstate::TimeRewardBox;
                cat_->TouchGiftBox();
            }
            setActive(GuidesUI, false);
            // Matches no sub-step in guideTick, so the guide stays closed. Step 13 remains saved
            // until GuideEnd, and a restart before that brings the gift out again.
            GuideStep = 3;
            break;
        default:
            break;
    }
}

// Closes the tour: frees the cat, saves kFinished so that guideTick only keeps the guide hidden,
// and clears away the gift box.
void GameRoot::GuideEnd() {
    if (cat_) cat_->CatStateAnima = catstate::Free;
    setNewplayStep(kFinished);
    setActive(GuidesUI, false);
    setActive(house("AllGameObject/GiftBoxEffect/liwuhe/Dummy001/GiftBox/liwuhe"), false);
    setActive(house("AllGameObject/GiftBoxEffect/liwuhe"), false);
    // All five values leave the tour at 50, whatever its feeding, bathing and sleeping did to
    // them.
    setPlay(50);
    setEat(50);
    setBathe(50);
    setShit(50);
    setSleep(50);
    setActive(ui("MainUI/cointool/setting/effect"), true);
    // The arcade's mark is in the living room's content, loaded or not.
    setActive(MainGame ? MainGame->find("AllGameObject/living_room/keting/game_machines/effect") : nullptr,
              true);
    SyncTaskPoint();
    SyncMagicPoint();
}

}  // namespace pawhouse
