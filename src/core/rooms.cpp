// Room navigation: one room shown at a time, the camera at its fixed view, the
// cat at its spot, the room's interface, and the rooms' content loaded from
// resources on the first visit.
#include <glm/glm.hpp>

#include "cat/animation_controller.h"
#include "cat/cat_controller.h"
#include "core/game_root.h"
#include "data/saved_keys.h"
#include "economy/sign_reward.h"
#include "frontend/audio_controller.h"
#include "platform/anim/animator.h"
#include "platform/log/log.h"
#include "platform/physics/collider.h"
#include "platform/scene/camera.h"
#include "platform/scene/game_object.h"
#include "platform/scene/lookup.h"
#include "platform/scene/world.h"
#include "platform/store/profile_store.h"
#include "platform/ui/text.h"

namespace pawhouse {

// The strings handed to invoke below, such as "EndBatheToWC", "WaitGoToPlayRoom" and
// "EndSpecialState", match names registered here, so renaming one of these methods means changing
// both places.
PW_REFLECT(GameRoot) {
    r.field("FristGoToEatingRoom", &GameRoot::FristGoToEatingRoom);
    r.field("FristGoToWCRoom", &GameRoot::FristGoToWCRoom);
    r.field("FristGoToSleepRoom", &GameRoot::FristGoToSleepRoom);
    r.field("FristGoToPlayRoom", &GameRoot::FristGoToPlayRoom);
    r.field("wc_water_uv", &GameRoot::wc_water_uv);
    r.field("IsBannerAD", &GameRoot::IsBannerAD);
    r.method("SelectRoom", &GameRoot::SelectRoom);
    r.method("SelectToolBar", &GameRoot::SelectToolBar);
    r.method("GoToGameScence", &GameRoot::GoToGameScence);
    r.method("GoToLivingRoom", &GameRoot::GoToLivingRoom);
    r.method("GoToEatingRoom", &GameRoot::GoToEatingRoom);
    r.method("GoToWcRoom", &GameRoot::GoToWcRoom);
    r.method("GoToSleepRoom", &GameRoot::GoToSleepRoom);
    r.method("GoToPlayRoom", &GameRoot::GoToPlayRoom);
    r.method("WaitGoToPlayRoom", &GameRoot::WaitGoToPlayRoom);
    r.method("GoToBathtub", &GameRoot::GoToBathtub);
    r.method("PlayEndToLive", &GameRoot::PlayEndToLive);
    r.method("BatheToWC", &GameRoot::BatheToWC);
    r.method("EndBatheToWC", &GameRoot::EndBatheToWC);
    r.method("happyplayend", &GameRoot::happyplayend);
    r.method("EndSpecialState", &GameRoot::EndSpecialState);
    r.method("CloseHint", &GameRoot::CloseHint);
}

namespace {

// One shot of a room: where the camera stands, how it is turned in degrees and how wide it sees,
// then the cat's place, turn and uniform scale for that shot. cameraTo reads the first three
// values, catTo the rest.
struct View {
    glm::vec3 camera, angles;
    float fov;
    glm::vec3 cat, catAngles;
    float catScale;
};

// The rooms' fixed views and the cat's spot in each.
constexpr View kLiving{{0.2f, 2.5f, -10.0f}, {10, 0, 0}, 16.5f, {-0.018f, 0, 0.063f}, {0, 180, 0}, 2.3f};
// The kitchen cat sits beside its bowl, not behind it: food dropped into the
// bowl falls past its cheek, and it turns to the bowl to eat.
constexpr View kKitchen{{0.08f, 1.02f, -4.03f}, {6.54f, 0, 0}, 27.0f, {-0.05f, 0, -0.45f}, {0, 180, 0}, 1.5f};
// A turn of 358 degrees is two degrees short of a full circle, the same as -2.
constexpr View kBathroom{{-0.83f, 3.11f, -12.0f}, {10.45f, 358, 0}, 16.5f,
                         {-1.11f, 0, -1.06f},     {0, 180, 0},      2.8f};
// The camera's turn sets the cat's: 323.5 less half a circle is 143.5, so a cat at 145 looks
// almost straight into the lens, as a cat at 180 does for a camera at 0.
constexpr View kBedroom{{2.33f, 1.32f, -2.4f}, {12.68f, 323.5f, 0}, 27.0f,
                        {0.39f, 0, 0.3f},      {0, 145, 0},         1.4f};
constexpr View kPlayRoom{{0, 3.3f, -29.0f}, {6.6f, 0.33f, 0}, 27.0f, {0.11f, 0, -16.37f}, {0, 180, 0}, 4.0f};
// The cat's part is left empty with a scale of 0, so this view is for cameraTo alone; passing it
// to catTo would hand the cat a zero size.
constexpr View kBathtub{{-2.33f, 3.81f, -12.0f}, {10.45f, 358, 0}, 12.0f, {}, {}, 0};

// Takes the result of a find directly: a missing node, or one without a collider, is passed over,
// so callers need no checks of their own.
void setColliderEnabled(pw::GameObject* object, bool on) {
    if (!object) return;
    if (auto* c = object->getComponent<pw::Collider>()) c->setEnabled(on);
}

// Both lists are indexed by the saved cat id, 0 to 2, and must keep the same order of cats.
const char* const kTiredZh[3] = {"茉莉累了", "贝拉累了", "克洛伊累了"};
const char* const kTiredEn[3] = {"Molly is tired", "Bella is tired", "Chloe is tired"};

}  // namespace

// ---- helpers ----------------------------------------------------------------------

namespace {
void cameraTo(pw::Camera* camera, const View& v) {
    if (!camera) return;
    camera->transform().setLocalPosition(v.camera);
    camera->transform().setLocalEulerAngles(v.angles);
    camera->fieldOfView = v.fov;
}

// The single scale is spread over all three axes, so the cat keeps its proportions from room to
// room.
void catTo(CatController* cat, const View& v) {
    if (cat) cat->CatInRooms(v.cat, v.catAngles, glm::vec3(v.catScale));
}

// The normal cat on show, the bathing one hidden.
void mainCatShown(CatController* cat) {
    if (!cat) return;
    setActive(cat->box, true);
    setActive(cat->bathecat, false);
}

// Builds a room's content under its root the first time the room is entered.
pw::GameObject* loadRoomContent(pw::World& world, pw::GameObject* room, const char* resource,
                                const char* name) {
    // A missing room or a failed load gives null, and callers must cope with it. They raise their
    // first-visit flag before calling, so the load is attempted once and a failure is not repeated
    // on later visits.
    if (!room) return nullptr;
    pw::GameObject* content = world.instantiate(resource, room);
    if (!content) {
        PW_ERROR("room content %s could not be loaded", resource);
        return nullptr;
    }
    // Later lookups depend on this name: the bathroom and bathtub code finds "weishengjian" under
    // its room, and the bedroom path runs through "woshi".
    content->setName(name);
    content->transform().setLocalPosition(glm::vec3(0.0f));
    // glm takes w first, so this is the identity rotation. With zero position and unit scale, the
    // content lines up exactly with its room's root.
    content->transform().setLocalRotation(glm::quat(1, 0, 0, 0));
    content->transform().setLocalScale(glm::vec3(1.0f));
    return content;
}
}  // namespace

// The food bar belongs to the inventory; rebuilt when that subsystem is in.
void GameRoot::syncFoodBar() {
    if (typeInfo().findMethod("SyncFoodItems")) pw::reflect::call(*this, "SyncFoodItems");
}

// The way back out of the play room and the bathtub, in the player's language.
void GameRoot::labelBackButton(const char* panel) {
    // The text is written on each entry to the panel, so it follows the current value of
    // IsChinese. With "playroom" the node looked up is "playroom/back/Text".
    if (pw::GameObject* t = ui((std::string(panel) + "/back/Text").c_str()))
        if (auto* text = t->getComponent<pw::Text>()) text->text = IsChinese ? "返回" : "Back";
}

// IsBannerAD records the state last asked for, and a repeated call ends at the first test. The
// flag changes even when no GamePay object is found.
void GameRoot::hideBanner() {
    if (!IsBannerAD) return;
    if (pw::GameObject* pay = world().find("GamePay"))
        if (pw::Component* c = pay->getComponent("GamePay")) pw::reflect::call(*c, "HideBannerAD");
    IsBannerAD = false;
}

// The mirror of hideBanner: with the flag already up it does nothing, so BatheToWC and
// PlayEndToLive can call it without asking first.
void GameRoot::showBanner() {
    if (IsBannerAD) return;
    if (pw::GameObject* pay = world().find("GamePay"))
        if (pw::Component* c = pay->getComponent("GamePay")) pw::reflect::call(*c, "MyShowToast");
    IsBannerAD = true;
}

// ---- room switching ------------------------------------------------------------------

void GameRoot::SelectRoom(int room) {
    // The room number doubles as an index into Rooms, so the room constants must agree with the
    // order in which bindScene fills that list. A number matching no entry hides every room.
    for (std::size_t i = 0; i < Rooms.size(); ++i) setActive(Rooms[i], static_cast<int>(i) == room);
    pw::GameObject* toolbar = ui("toolbar");
    if (room == room::Kitchen) {
        setActive(toolbar, true);
        syncFoodBar();
        if (toolbar) toolbar->transform().setLocalPosition({1374.0f, -350.0f, 0.0f});
    } else {
        // The toolbar goes off for any room but the kitchen. The play room needs it too, and
        // therefore switches it back on after calling SelectRoom.
        setActive(toolbar, false);
    }
}

void GameRoot::SelectToolBar(int rid) {
    // Entry 0 is the toys bar and entry 1 the foods bar, as bindScene fills them; other numbers
    // hide both.
    for (std::size_t i = 0; i < ToolBars.size(); ++i) setActive(ToolBars[i], static_cast<int>(i) == rid);
}

// The entry used by start(). Unlike GoToLivingRoom it tests neither the cat's state nor roomid, so
// the scene is set up in full even if roomid already names the living room. It also starts the
// house music.
void GameRoot::GoToGameScence() {
    SelectRoom(room::Living);
    cameraTo(MainCamera, kLiving);
    roomid = room::Living;
    setActive(ui("livingroom"), true);
    setActive(ui("sleeproom"), false);
    mainCatShown(cat_);
    SelectToolBar(0);
    ShowSelectState(0);
    playMusic(music::House, 1.0f);
    catTo(cat_, kLiving);
    // The sign-in panel waits until the tutorial step is past 18, so step 18 itself does not open
    // it. IsGetSign is asked here, which is why start() runs StartSignReward before this method.
    if (newplayStep() > 18 && signReward_ && signReward_->IsGetSign()) ManagerUI(panel::SignReward);
}

void GameRoot::GoToLivingRoom() {
    // A cat in any state but Free blocks the move, while a missing cat does not. Callers get no
    // result back, so PlayEndToLive makes the same test itself before doing more.
    if ((cat_ && cat_->CatStateAnima != catstate::Free) || roomid == room::Living) return;
    SelectRoom(room::Living);
    setActive(ui("livingroom"), true);
    setActive(ui("sleeproom"), false);
    cameraTo(MainCamera, kLiving);
    roomid = room::Living;
    SelectToolBar(0);
    if (pw::Component* door = _GameData ? _GameData->getComponent("OpenLivingDoor") : nullptr)
        pw::reflect::call(*door, "RestDoor");
    mainCatShown(cat_);
    catTo(cat_, kLiving);
    setActive(ui("playroom"), false);
    setActive(ui("toolbar"), false);
    // The bathtub and the play room both switch MainUI off, so the way back has to switch it on
    // again.
    setActive(ui("MainUI"), true);
    setActive(ui("MainUI/SuspendAD"), true);
    if (pw::GameObject* tv = house("AllGameObject/living_room/keting/tv_keting"))
        if (auto* a = tv->getComponent<pw::Animator>()) a->play("Idle");
}

void GameRoot::GoToEatingRoom() {
    if (roomid == room::Kitchen) return;
    // The flag and not roomid decides on loading, so the content is built on the first entry and
    // reused afterwards. Loading comes before SelectRoom, so the room is filled by the time it is
    // shown.
    if (!FristGoToEatingRoom) {
        FristGoToEatingRoom = true;
        loadRoomContent(world(), Rooms.size() > 1 ? Rooms[1] : nullptr, "GameLoad/chufang", "chufang");
        syncFoodBar();
    }
    setActive(ui("MainUI/SuspendAD"), false);
    SelectRoom(room::Kitchen);
    roomid = room::Kitchen;
    setActive(ui("livingroom"), false);
    setActive(ui("sleeproom"), false);
    cameraTo(MainCamera, kKitchen);
    mainCatShown(cat_);
    SelectToolBar(1);
    setActive(ui("playroom"), false);
    catTo(cat_, kKitchen);
}

// Serves two routes: a plain visit, and the way back from the tub through BatheToWC. The tub has
// its own roomid, so the first test does not stop the second route.
void GameRoot::GoToWcRoom() {
    if (roomid == room::Bathroom) return;
    pw::GameObject* bathRoom = Rooms.size() > 3 ? Rooms[3] : nullptr;
    if (!FristGoToWCRoom) {
        FristGoToWCRoom = true;
        if (pw::GameObject* content =
                loadRoomContent(world(), bathRoom, "GameLoad/weishengjian", "weishengjian")) {
            // These nodes arrive with the loaded content, after bindScene has run, so the
            // references are handed out here. If the load fails they are left as they were.
            wc_water_uv = content->find("Cylinder001");
            if (cat_) {
                cat_->wc_door = content->find("wc_door");
                cat_->wc_door_close = content->find("wc_door_close");
                cat_->wc_door_open = content->find("wc_door_open");
            }
        }
    }
    SelectRoom(room::Bathroom);
    setActive(ui("MainUI/SuspendAD"), true);
    cameraTo(MainCamera, kBathroom);
    roomid = room::Bathroom;
    setActive(ui("livingroom"), false);
    setActive(ui("sleeproom"), false);
    mainCatShown(cat_);
    setActive(wc_water_uv, false);
    if (audio_) audio_->SoundStop();
    // Undoes what GoToBathtub did to the same nodes: the tub and huasa stop taking touches through
    // their colliders, and the door and litter box come back. A node added to one method needs its
    // counterpart in the other.
    if (pw::GameObject* content = bathRoom ? bathRoom->find("weishengjian") : nullptr) {
        setColliderEnabled(content->find("zaojin"), false);
        setColliderEnabled(content->find("huasa"), false);
        setActive(content->find("huasa"), false);
        setColliderEnabled(content->find("wc_door"), true);
        setActive(content->find("maoshapen"), true);
        setActive(content->find("wc_door"), true);
    }
    setActive(ui("batheroom"), false);
    ManagerUI(panel::MainUI);
    // The Bathtub state still being set tells that a bath has just ended. The closing animation
    // plays and the state stays until the delayed EndBatheToWC frees the cat; meanwhile
    // GoToLivingRoom and GoToBathtub refuse to move.
    if (cat_ && cat_->CatStateAnima == catstate::Bathtub) {
        setActive(ui("MainUI"), true);
        if (anima_) anima_->play("endbathe");
        setActive(house("AllGameObject/Cat/shuaishui"), true);
        invoke("EndBatheToWC", 3.0);
    }
    catTo(cat_, kBathroom);
}

// The tub is a second view of the bathroom, so SelectRoom is not called and the bathroom should
// already be on show. Without its loaded content the node changes are skipped, but the camera and
// interface still switch.
void GameRoot::GoToBathtub() {
    if (cat_ && cat_->CatStateAnima != catstate::Free) return;
    cameraTo(MainCamera, kBathtub);
    pw::GameObject* content = Rooms.size() > 3 && Rooms[3] ? Rooms[3]->find("weishengjian") : nullptr;
    if (content) {
        setActive(content->find("huasa"), true);
        setColliderEnabled(content->find("zaojin"), true);
        setColliderEnabled(content->find("huasa"), true);
        setColliderEnabled(content->find("wc_door"), false);
        // The litter box stands right in front of this view: it steps out of the picture.
        setActive(content->find("maoshapen"), false);
        setActive(content->find("wc_door"), false);
    }
    // GoToWcRoom reads this state on the way back to know that it must play the end of the bath.
    if (cat_) cat_->CatStateAnima = catstate::Bathtub;
    setActive(ui("livingroom"), false);
    setActive(ui("sleeproom"), false);
    setActive(ui("playroom"), false);
    setActive(ui("batheroom"), true);
    labelBackButton("batheroom");
    ManagerUI(panel::MainUI);
    // Placed after ManagerUI so that MainUI ends up hidden whatever that call did to it.
    setActive(ui("MainUI"), false);
    hideBanner();
    PaoPaoCount = 0;
    roomid = room::Bathtub;
}

void GameRoot::BatheToWC() {
    GoToWcRoom();
    showBanner();
}

// Runs on the delay set by GoToWcRoom. Until it does, the cat counts as busy and the shuaishui
// object stays visible.
void GameRoot::EndBatheToWC() {
    if (cat_) cat_->CatStateAnima = catstate::Free;
    setActive(house("AllGameObject/Cat/shuaishui"), false);
    EndSpecialState();
}

void GameRoot::GoToSleepRoom() {
    if (roomid == room::Bedroom) return;
    if (!FristGoToSleepRoom) {
        FristGoToSleepRoom = true;
        loadRoomContent(world(), Rooms.size() > 2 ? Rooms[2] : nullptr, "GameLoad/woshi", "woshi");
    }
    // Must follow the load above, since the path leads into the "woshi" content. The node is lit
    // while its key has not been saved, and from tutorial step 21 on.
    if (!pw::profileStore().hasKey(keys::YiguiSeen) && newplayStep() > 20)
        setActive(house("AllGameObject/sleep_room/woshi/woshi_yigui01/yiguitt"), true);
    SelectRoom(room::Bedroom);
    roomid = room::Bedroom;
    setActive(ui("MainUI/SuspendAD"), true);
    setActive(ui("livingroom"), false);
    setActive(ui("sleeproom"), true);
    mainCatShown(cat_);
    cameraTo(MainCamera, kBedroom);
    setActive(ui("playroom"), false);
    catTo(cat_, kBedroom);
}

void GameRoot::GoToPlayRoom() {
    // A sleep value of 20 is enough, 19 is not. On success this method just opens the door and
    // sets a delay; roomid and the view change later, in WaitGoToPlayRoom.
    if (cat_sleep_value >= 20) {
        if (pw::Component* door = _GameData ? _GameData->getComponent("OpenLivingDoor") : nullptr)
            pw::reflect::call(*door, "OpenDoor");
        playGameSound(sound::PlayRoomDoor, 5.0f);
        invoke("WaitGoToPlayRoom", 1.0);
        return;
    }
    if (anima_) anima_->play("nottoeat");
    setActive(house("AllGameObject/Cat/catwant"), false);
    // The refusal animation gets this long before special_state is cleared. The hint is not tied
    // to that delay and closes through CloseHint.
    invoke("EndSpecialState", 4.0);
    showTiredHint();
    if (cat_) cat_->CatStateAnima = catstate::Free;
}

void GameRoot::showTiredHint() {
    setActive(ui("Hint"), true);
    int c = pw::profileStore().getInt(keys::PlayerCatId, 0);
    // A stored id outside 0 to 2 would read past the name lists, so it falls back to the first
    // cat.
    if (c < 0 || c > 2) c = 0;
    if (pw::GameObject* t = ui("Hint/wantplay/Text"))
        if (auto* text = t->getComponent<pw::Text>()) text->text = IsChinese ? kTiredZh[c] : kTiredEn[c];
    if (pw::GameObject* t = ui("Hint/wantplay/Text2"))
        if (auto* text = t->getComponent<pw::Text>())
            text->text = IsChinese ? "来一瓶能量药水吧！" : "Get her a bottle of Energy Potion.";
}

void GameRoot::WaitGoToPlayRoom() {
    // GoToPlayRoom does not test roomid, so two quick requests can each set a delay; the second
    // one to arrive finds the play room already entered and stops here.
    if (roomid == room::PlayRoom) return;
    pw::GameObject* playRoom = Rooms.size() > 4 ? Rooms[4] : nullptr;
    if (!FristGoToPlayRoom) {
        FristGoToPlayRoom = true;
        pw::GameObject* content = loadRoomContent(world(), playRoom, "GameLoad/youlechang", "youlechang");
        // The ball lives in the play room's content.
        if (content && cat_ && !cat_->ball) cat_->ball = content->find("ball");
    }
    SelectRoom(room::PlayRoom);
    setActive(ui("livingroom"), false);
    setActive(ui("sleeproom"), false);
    cameraTo(MainCamera, kPlayRoom);
    mainCatShown(cat_);
    roomid = room::PlayRoom;
    catTo(cat_, kPlayRoom);
    if (anima_) anima_->GoToSpecialState(want::None);
    setActive(ui("playroom"), true);
    setActive(ui("playroom/play"), true);
    setActive(ui("playroom/beng"), false);
    labelBackButton("playroom");
    // Has to come after SelectRoom, which has just hidden the toolbar. SelectToolBar(0) below then
    // puts the toys on it.
    setActive(ui("toolbar"), true);
    setActive(ui("MainUI"), false);
    SelectToolBar(0);
    if (cat_) cat_->CatStateAnima = catstate::Free;
    setActive(ui("MainUI/SuspendAD"), true);
    playMusic(music::Play, 1.0f);
    setActive(house("AllGameObject/CarCamera"), true);
    hideBanner();
}

void GameRoot::PlayEndToLive() {
    // GoToLivingRoom makes this test too but returns silently. Without the test here, the music,
    // camera and banner would change while the view stayed in the play room.
    if (cat_ && cat_->CatStateAnima != catstate::Free) return;
    GoToLivingRoom();
    playGameSound(sound::PanelClose, 5.0f);
    playMusic(music::House, 1.0f);
    happyplayend();
    setActive(house("AllGameObject/CarCamera"), false);
    showBanner();
}

// Frees the cat as well as clearing special_state; EndSpecialState does just the second half, for
// callers that handle the cat's state themselves.
void GameRoot::happyplayend() {
    if (cat_) cat_->CatStateAnima = catstate::Free;
    if (anima_) anima_->special_state = 0;
}

void GameRoot::EndSpecialState() {
    if (anima_) anima_->special_state = 0;
}

// Closes the panel for both of its uses, the tired message and the store notice from start-up.
void GameRoot::CloseHint() {
    setActive(ui("Hint"), false);
}

}  // namespace pawhouse
