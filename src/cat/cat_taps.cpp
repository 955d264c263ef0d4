// The free state's taps: a table from each collider of the house to what a tap
// on it does while the cat is free, and the petting reactions that count as "Pet" for the daily tasks.
#include <string_view>

#include "cat/animation_controller.h"
#include "cat/cat_controller.h"
#include "core/game_root.h"
#include "core/need_table.h"
#include "platform/anim/animator.h"
#include "platform/log/log.h"
#include "platform/scene/game_object.h"
#include "platform/scene/lookup.h"
#include "platform/scene/world.h"

namespace pawhouse {

namespace {

// One row pairs a collider of the cat with the animation it sets off and the seconds until
// EndSpecialState.
struct Petting {
    const char* target;
    const char* reaction;
    double hold;
};

// "BrowBox" plays "touchhead" and "BeardBox" plays "TouchBrow": the names cross.
constexpr Petting kPetting[] = {
    {"EyeBox", "TouchEye", 5},           {"LeftEarBox", "TouchLeftEar", 5},
    {"RightEarBox", "TouchRightEar", 5}, {"BrowBox", "touchhead", 5},
    {"BeardBox", "TouchBrow", 5},        {"cat_body", "touchbody", 3},
    {"cat_foot", "touchfoot", 3},        {"cat_tail", "touchtail", 7},
    {"LeftHandBox", "TouchLeftFoot", 4}, {"RightHandBox", "TouchRightFoot", 4},
};

// A method of another subsystem's component on "GameData" (the jigsaw, the
// fitting room, the host bridge...): called by name so that the house works
// while that subsystem is absent; a missing one is logged.
void callOn(pw::GameObject* object, const char* type, const char* method) {
    // An empty object and an object without the component end the same way, in the log line, so
    // callers may pass the result of a lookup unchecked.
    pw::Component* c = object ? object->getComponent(type) : nullptr;
    if (!c) {
        PW_DEBUG("no %s for %s", type, method);
        return;
    }
    pw::reflect::call(*c, method);
}

}  // namespace

// Adds to the list in cat_room_action.cpp, so that bathStart can be called by name too.
PW_REFLECT(CatController) {
    r.method("bathStart", &CatController::bathStart);
}

// True means the tap was on the cat, not that the cat reacted. False comes only for a name outside
// the table, and only then does freeStateTap go on to its own table.
bool CatController::petting(const std::string& target) {
    for (const Petting& p : kPetting) {
        if (target != p.target) continue;
        // A moving, busy or needy cat swallows the tap: at a value of 19 nothing plays, at 20 it
        // does.
        if (cat_moving || !gameroot || gameroot->cat_shit_value < 20 || !isIdle()) return true;
        play(p.reaction);
        // Counted after the checks, so a refused tap does not help the daily task.
        gameroot->countTask(taskkind::Pet);
        invoke("EndSpecialState", p.hold);
        return true;
    }
    return false;
}

// Swaps the walking cat for the one in the bath: bathecat is shown and box hidden. Either may be
// absent without stopping the rest.
void CatController::bathStart() {
    if (!gameroot) return;
    gameroot->GoToBathtub();
    if (pw::GameObject* flies = house("AllGameObject/Cat/cangying")) flies->setActive(false);
    ClearAllPaoPao();
    if (bathecat) bathecat->setActive(true);
    if (box) box->setActive(false);
}

// What a tap on each named collider of the house does while the cat is free,
// one handler per target (the floor and the petting targets are answered
// before this table). A friend of the controller, so each handler reads like
// the controller's own code.
struct FreeStateTaps {
    static void door(CatController& cat, GameRoot& root) {
        // Once the state is Leaving, the cat no longer counts as free while the room changes.
        cat.CatStateAnima = catstate::Leaving;
        root.GoToPlayRoom();
    }

    // The want bubble's icons take the player to the room of the need.
    static void wantPlay(CatController&, GameRoot& root) {
        root.ManagerUI(panel::MainUI);
        root.WaitGoToPlayRoom();
    }
    static void wantEat(CatController&, GameRoot& root) {
        root.goToNeedRoom(need::Eat);
        root.ManagerUI(panel::MainUI);
    }
    static void wantToilet(CatController& cat, GameRoot& root) {
        // The bathroom with the bath bar marked, as the toilet's icon always did.
        root.goToNeedRoom(need::Bathe);
        root.ManagerUI(panel::MainUI);
        // Comes after goToNeedRoom because roomAction picks its sequence by the current room. At
        // 19 the cat goes straight to the box; at 20 the player only gets the room.
        if (root.cat_shit_value <= 19) cat.PutCatToWC();
    }
    static void wantBath(CatController& cat, GameRoot& root) {
        root.goToNeedRoom(need::Bathe);
        root.ManagerUI(panel::MainUI);
        // Starts the bath without the check of the bathtub tap, so a low toilet value does not
        // stop it here.
        cat.bathStart();
    }
    static void wantSleep(CatController&, GameRoot& root) {
        root.goToNeedRoom(need::Sleep);
        root.ManagerUI(panel::MainUI);
    }

    static void bathtub(CatController& cat, GameRoot& root) {
        // Below 20 the cat refuses the bath, and EndSpecialState follows after 4 seconds.
        if (root.cat_shit_value < 20) {
            cat.play("nottoeat");
            cat.invoke("EndSpecialState", 4.0);
        } else {
            cat.bathStart();
        }
    }
    static void litterBox(CatController& cat, GameRoot& root) {
        // Refused from 90 up; 89 is still accepted.
        if (root.cat_shit_value > 89) {
            cat.play("nottoeat");
            return;
        }
        // The same door rule as in PutCatToWC: toggle it, unless it is moving.
        if (!cat.iswcdoor_move) {
            cat.OpenOrCloseWC(cat.iswcdoor_open ? cat.wc_door_close : cat.wc_door_open);
            cat.iswcdoor_open = !cat.iswcdoor_open;
        }
        cat.CatStateAnima = catstate::RoomAction;  // the step stays as it is
    }
    // Shares the limit of the litter box tap, but goes through PutCatToWC, which also puts the
    // step back to 0.
    static void toiletDoor(CatController& cat, GameRoot& root) {
        if (root.cat_shit_value > 89)
            cat.play("nottoeat");
        else
            cat.PutCatToWC();
    }
    static void sofa(CatController& cat, GameRoot& root) {
        if (root.cat_shit_value <= 19) {
            cat.play("nottoeat");
            cat.invoke("EndSpecialState", 4.0);
        } else {
            // Changes only the state. The jump itself comes from roomAction, which in the living
            // room runs the sofa's step 0.
            cat.CatStateAnima = catstate::RoomAction;
        }
    }
    // Three outcomes: below 20 on the toilet value the cat refuses; with a sleep value under 100
    // it goes to bed; fully rested and idle, it only sees the light go off and on.
    static void lamp(CatController& cat, GameRoot& root) {
        if (root.cat_shit_value < 20) {
            cat.play("nottoeat");
        } else if (root.cat_sleep_value < 100) {
            // The background is not shown here, because step 0 of the bed sequence does it.
            cat.CatStateAnima = catstate::RoomAction;
            root.countTask(taskkind::Sleep);
            root.catrest(reststate::Asleep);
            cat.playGameSound(sound::BedroomLight);
        } else if (cat.isIdle()) {
            if (pw::GameObject* bg = cat._GameRoot ? cat._GameRoot->find("MainUI/SleepBG") : nullptr)
                bg->setActive(true);
            cat.playGameSound(sound::BedroomLight);
            // Ends the short darkness after half a second. Nothing else in this branch changes, so
            // the cat remains free.
            cat.invoke("SleepBgClose", 0.5);
        }
    }
    static void bed(CatController& cat, GameRoot&) { cat.ToBedPlay(); }
    static void alarmClock(CatController& cat, GameRoot&) {
        callOn(cat._GameData, "GameRoot", "NaoZhongDing");
    }
    static void tv(CatController& cat, GameRoot&) {
        // A repeated tap would restart the animation, so it is ignored while the cat is watching.
        // The phone follows the same rule.
        if (cat.anima() && cat.anima()->isStateOn("WatchTV")) return;
        cat.play("WatchTV");
        cat.CatStateAnima = catstate::OneOff;
    }
    static void phone(CatController& cat, GameRoot&) {
        if (cat.anima() && cat.anima()->isStateOn("WatchWeibo")) return;
        cat.play("WatchWeibo");
        cat.CatStateAnima = catstate::OneOff;
    }
    static void tap(CatController& cat, GameRoot& root) {
        // Works as a switch for the water. Only turning it on draws the cat's attention; turning
        // it off leaves the cat's state alone.
        if (root.wc_water_uv && root.wc_water_uv->activeSelf()) {
            root.wc_water_uv->setActive(false);
        } else {
            if (root.wc_water_uv) root.wc_water_uv->setActive(true);
            cat.play("WatchLongTou");
            cat.CatStateAnima = catstate::OneOff;
        }
    }
    static void flower(CatController& cat, GameRoot&) {
        pw::Animator* flower =
            pw::componentOf<pw::Animator>(cat.house("AllGameObject/living_room/keting/lvflower"));
        // Ignored while the flower still moves. If the flower has no animator, the cat plays all
        // the same.
        if (flower && flower->isName("flowermove")) return;
        if (flower) flower->play("flowermove");
        cat.play("PlayFlower");
        cat.CatStateAnima = catstate::OneOff;
    }
    // Leaves CatStateAnima as it is, which lets the sofa sequence use this handler without ending
    // the cat's stay on the sofa.
    static void fishBowl(CatController& cat, GameRoot&) {
        pw::Animator* fish =
            pw::componentOf<pw::Animator>(cat.house("AllGameObject/living_room/keting/Fish_Animation"));
        // One jump gives one call of GotFishReward; taps during the jump stop here.
        if (fish && fish->isName("jump")) return;
        if (fish) fish->play("jump");
        cat.playGameSound(sound::FishTap);
        cat.invoke("fishdownwater", 0.8);
        callOn(cat._GameData, "GameRoot", "GotFishReward");
    }
    // Only the machine moves, and the cat stays free. The juicer below differs: it makes the cat
    // look and sets OneOff.
    static void iceCreamMachine(CatController& cat, GameRoot&) {
        if (pw::Animator* a =
                pw::componentOf<pw::Animator>(cat.house("AllGameObject/eat_room/chufang/bingjilinji")))
            a->play("CreatIceCream");
        cat.playGameSound(sound::IceCreamMachine);
    }
    static void juicer(CatController& cat, GameRoot&) {
        cat.CatStateAnima = catstate::OneOff;
        if (pw::Animator* a =
                pw::componentOf<pw::Animator>(cat.house("AllGameObject/eat_room/chufang/zhazhiji")))
            a->play("Take 001");
        cat.playGameSound(sound::Juicer);
        cat.play("LookZha");
    }
    static void iceBoxTop(CatController& cat, GameRoot&) {
        // The call takes a reference, so the pointer has to be checked first.
        if (cat.opendoors) pw::reflect::call(*cat.opendoors, "OpenIceUpDoor");
    }
    static void iceBoxBottom(CatController& cat, GameRoot&) {
        if (cat.opendoors) pw::reflect::call(*cat.opendoors, "OpenIceDownDoor");
    }
    static void ball(CatController& cat, GameRoot&) {
        // The ball answers only at the far end of the room: at z = -16 it does, at -15.5 or nearer
        // it does not.
        if (cat.ball && cat.ball->transform().position().z < -15.5f)
            callOn(cat._GameData, "CatController", "setBallPosition");
    }
    static void trampoline(CatController& cat, GameRoot&) {
        callOn(cat._GameData, "GameRoot", "TrampolineShow");
    }
    static void jigsaw(CatController& cat, GameRoot&) {
        callOn(cat._GameData, "JigsawManager", "ShowJigsaw");
    }
    static void arcade(CatController& cat, GameRoot& root) {
        root.ManagerUI(panel::LittleGame);
        cat.playGameSound(sound::PanelOpen);
        root.playMusic(music::Play, 1.0f);
        root.CloseMainAll();
        root.hideBanner();
        // Looked up in the world by its own name, unlike the components that sit on GameData.
        callOn(cat.world().find("GamePay"), "GamePay", "MyShowDialog");
    }
    static void wardrobe(CatController& cat, GameRoot& root) {
        callOn(cat._GameRoot ? cat._GameRoot->find("Fitting Room") : nullptr, "FittingRoom",
               "ShowFittingRoom");
        // The mark on the wardrobe goes away with each tap, whether or not the fitting room was
        // found.
        if (pw::GameObject* mark = cat.house("AllGameObject/sleep_room/woshi/woshi_yigui01/yiguitt"))
            mark->setActive(false);
        root.hideBanner();
    }
};

namespace {

// Plain function pointers are enough, since the handlers keep no state: all they need comes in as
// the controller and the root.
struct FreeTap {
    const char* target;
    void (*handler)(CatController&, GameRoot&);
};

// Names have to match the colliders exactly, and the first match wins. A name that is also in
// kPetting would never get this far.
const FreeTap kFreeTaps[] = {
    {"door", &FreeStateTaps::door},
    {"state0", &FreeStateTaps::wantPlay},
    {"state1", &FreeStateTaps::wantEat},
    {"state2", &FreeStateTaps::wantToilet},
    {"state3", &FreeStateTaps::wantBath},
    {"state4", &FreeStateTaps::wantSleep},
    {"yupen", &FreeStateTaps::bathtub},
    {"maoshapen", &FreeStateTaps::litterBox},
    {"wc_door", &FreeStateTaps::toiletDoor},
    {"shafa", &FreeStateTaps::sofa},
    {"sleep_lighting", &FreeStateTaps::lamp},
    {"woshi_chuang", &FreeStateTaps::bed},
    {"naozhong", &FreeStateTaps::alarmClock},
    {"tv_keting", &FreeStateTaps::tv},
    {"weibolu", &FreeStateTaps::phone},
    {"shuilongtou", &FreeStateTaps::tap},
    {"lvflower", &FreeStateTaps::flower},
    {"Fish_Animation", &FreeStateTaps::fishBowl},
    {"bingjilinji", &FreeStateTaps::iceCreamMachine},
    {"zhazhiji", &FreeStateTaps::juicer},
    {"IceUpDoor", &FreeStateTaps::iceBoxTop},
    {"IceDownDoor", &FreeStateTaps::iceBoxBottom},
    {"ball", &FreeStateTaps::ball},
    {"Indicator", &FreeStateTaps::trampoline},
    {"GoToJigsaw", &FreeStateTaps::jigsaw},
    {"game_machines", &FreeStateTaps::arcade},
    {"woshi_yigui01", &FreeStateTaps::wardrobe},
};

}  // namespace

// Answers a tap in a fixed order: the floor, the cat itself, then the furniture. A name known to
// none of them has no effect.
void CatController::freeStateTap(const std::string& target, const glm::vec3& point) {
    if (!gameroot) return;
    if (target == "Plane") {
        // A floor tap during a game or an animation is dropped, so it cannot pull the cat away.
        if (play_games || !isIdle()) return;
        // Starts the walk with the turn still to do. The flags are raised before the target is
        // set, and idletoturn is cleared so that the new walk does not inherit it.
        ismoving = cat_round = cat_moving = turntorun = true;
        idletoturn = false;
        setTarPosition(point);
        return;
    }
    if (petting(target)) return;
    for (const FreeTap& tap : kFreeTaps) {
        if (target == tap.target) {
            // The root can be passed as a reference because the first line has ruled out null.
            tap.handler(*this, *gameroot);
            return;
        }
    }
}

}  // namespace pawhouse
