// The free state's taps: what each collider of the house does when the cat is
// free, and the petting reactions that count as "Pet" for the daily tasks.
#include <string_view>

#include "cat/animation_controller.h"
#include "cat/cat_controller.h"
#include "core/game_root.h"
#include "platform/anim/animator.h"
#include "platform/log/log.h"
#include "platform/scene/game_object.h"
#include "platform/scene/world.h"

namespace pawhouse {

namespace {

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

pw::Animator* animatorAt(pw::GameObject* g) {
    return g ? g->getComponent<pw::Animator>() : nullptr;
}

// A method of another subsystem's component on "GameData" (the jigsaw, the
// fitting room, the host bridge...): called by name so that the house works
// while that subsystem is absent; a missing one is logged.
void callOn(pw::GameObject* object, const char* type, const char* method) {
    pw::Component* c = object ? object->getComponent(type) : nullptr;
    if (!c) {
        PW_DEBUG("no %s for %s", type, method);
        return;
    }
    pw::reflect::call(*c, method);
}

}  // namespace

PW_REFLECT(CatController) {
    r.method("bathStart", &CatController::bathStart);
}

bool CatController::petting(const std::string& target) {
    for (const Petting& p : kPetting) {
        if (target != p.target) continue;
        if (cat_moving || !gameroot || gameroot->cat_shit_value < 20 || !isIdle()) return true;
        play(p.reaction);
        gameroot->countTask(taskkind::Pet);
        invoke("EndSpecialState", p.hold);
        return true;
    }
    return false;
}

void CatController::bathStart() {
    if (!gameroot) return;
    gameroot->GoToBathtub();
    if (pw::GameObject* flies = house("AllGameObject/Cat/cangying")) flies->setActive(false);
    ClearAllPaoPao();
    if (bathecat) bathecat->setActive(true);
    if (box) box->setActive(false);
}

void CatController::freeStateTap(const std::string& target, const glm::vec3& point) {
    if (!gameroot) return;
    GameRoot& root = *gameroot;
    const int shit = root.cat_shit_value;

    if (target == "Plane") {
        if (play_games || !isIdle()) return;
        ismoving = cat_round = cat_moving = turntorun = true;
        idletoturn = false;
        setTarPosition(point);
        return;
    }
    if (petting(target)) return;

    if (target == "door") {
        CatStateAnima = catstate::Leaving;
        root.GoToPlayRoom();
    } else if (target == "state0") {
        root.ManagerUI(panel::MainUI);
        root.WaitGoToPlayRoom();
    } else if (target == "state1") {
        root.GoToEatingRoom();
        root.ShowSelectState(1);
        root.ManagerUI(panel::MainUI);
    } else if (target == "state2") {
        root.GoToWcRoom();
        root.ShowSelectState(3);
        root.ManagerUI(panel::MainUI);
        if (root.cat_shit_value <= 19) PutCatToWC();
    } else if (target == "state3") {
        root.GoToWcRoom();
        root.ShowSelectState(3);
        root.ManagerUI(panel::MainUI);
        bathStart();
    } else if (target == "state4") {
        root.GoToSleepRoom();
        root.ShowSelectState(4);
        root.ManagerUI(panel::MainUI);
    } else if (target == "yupen") {
        if (shit < 20) {
            play("nottoeat");
            invoke("EndSpecialState", 4.0);
        } else {
            bathStart();
        }
    } else if (target == "maoshapen") {
        if (shit > 89) {
            play("nottoeat");
            return;
        }
        if (!iswcdoor_move) {
            OpenOrCloseWC(iswcdoor_open ? wc_door_close : wc_door_open);
            iswcdoor_open = !iswcdoor_open;
        }
        CatStateAnima = catstate::RoomAction;  // the step stays as it is
    } else if (target == "wc_door") {
        if (shit > 89)
            play("nottoeat");
        else
            PutCatToWC();
    } else if (target == "shafa") {
        if (shit <= 19) {
            play("nottoeat");
            invoke("EndSpecialState", 4.0);
        } else {
            CatStateAnima = catstate::RoomAction;
        }
    } else if (target == "sleep_lighting") {
        if (shit < 20) {
            play("nottoeat");
        } else if (root.cat_sleep_value < 100) {
            CatStateAnima = catstate::RoomAction;
            root.countTask(taskkind::Sleep);
            root.catrest(reststate::Asleep);
            playGameSound(sound::BedroomLight);
        } else if (isIdle()) {
            if (pw::GameObject* bg = _GameRoot ? _GameRoot->find("MainUI/SleepBG") : nullptr)
                bg->setActive(true);
            playGameSound(sound::BedroomLight);
            invoke("SleepBgClose", 0.5);
        }
    } else if (target == "woshi_chuang") {
        ToBedPlay();
    } else if (target == "naozhong") {
        callOn(_GameData, "GameRoot", "NaoZhongDing");
    } else if (target == "tv_keting") {
        if (!(anima() && anima()->isStateOn("WatchTV"))) {
            play("WatchTV");
            CatStateAnima = catstate::OneOff;
        }
    } else if (target == "weibolu") {
        if (!(anima() && anima()->isStateOn("WatchWeibo"))) {
            play("WatchWeibo");
            CatStateAnima = catstate::OneOff;
        }
    } else if (target == "shuilongtou") {
        if (root.wc_water_uv && root.wc_water_uv->activeSelf()) {
            root.wc_water_uv->setActive(false);
        } else {
            if (root.wc_water_uv) root.wc_water_uv->setActive(true);
            play("WatchLongTou");
            CatStateAnima = catstate::OneOff;
        }
    } else if (target == "lvflower") {
        pw::Animator* flower = animatorAt(house("AllGameObject/living_room/keting/lvflower"));
        if (flower && flower->isName("flowermove")) return;
        if (flower) flower->play("flowermove");
        play("PlayFlower");
        CatStateAnima = catstate::OneOff;
    } else if (target == "Fish_Animation") {
        pw::Animator* fish = animatorAt(house("AllGameObject/living_room/keting/Fish_Animation"));
        if (fish && fish->isName("jump")) return;
        if (fish) fish->play("jump");
        playGameSound(sound::FishTap);
        invoke("fishdownwater", 0.8);
        callOn(_GameData, "GameRoot", "GotFishReward");
    } else if (target == "bingjilinji") {
        if (pw::Animator* a = animatorAt(house("AllGameObject/eat_room/chufang/bingjilinji")))
            a->play("CreatIceCream");
        playGameSound(sound::IceCreamMachine);
    } else if (target == "zhazhiji") {
        CatStateAnima = catstate::OneOff;
        if (pw::Animator* a = animatorAt(house("AllGameObject/eat_room/chufang/zhazhiji")))
            a->play("Take 001");
        playGameSound(sound::Juicer);
        play("LookZha");
    } else if (target == "IceUpDoor") {
        if (opendoors) pw::reflect::call(*opendoors, "OpenIceUpDoor");
    } else if (target == "IceDownDoor") {
        if (opendoors) pw::reflect::call(*opendoors, "OpenIceDownDoor");
    } else if (target == "ball") {
        if (ball && ball->transform().position().z < -15.5f)
            callOn(_GameData, "CatController", "setBallPosition");
    } else if (target == "Indicator") {
        callOn(_GameData, "GameRoot", "TrampolineShow");
    } else if (target == "GoToJigsaw") {
        callOn(_GameData, "JigsawManager", "ShowJigsaw");
    } else if (target == "game_machines") {
        root.ManagerUI(panel::LittleGame);
        playGameSound(sound::PanelOpen);
        root.playMusic(music::Play, 1.0f);
        root.CloseMainAll();
        root.hideBanner();
        callOn(world().find("GamePay"), "GamePay", "MyShowDialog");
    } else if (target == "woshi_yigui01") {
        callOn(_GameRoot ? _GameRoot->find("Fitting Room") : nullptr, "FittingRoom", "ShowFittingRoom");
        if (pw::GameObject* mark = house("AllGameObject/sleep_room/woshi/woshi_yigui01/yiguitt"))
            mark->setActive(false);
        root.hideBanner();
    }
}

}  // namespace pawhouse
