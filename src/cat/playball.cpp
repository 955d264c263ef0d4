/*
 * Carries out the named events of the cat's animations: sounds, props, camera, position and
 * clothes. Shared state lives in the components on "GameData", which awake looks up once, while
 * scene objects are found by path under "MainGame" at each use. An event often starts something
 * and uses invoke to end it some seconds later, by the names registered at the bottom. Clothes
 * come from the saved id of each slot, and every slot has its own method to show or hide a
 * garment.
 */
#include "cat/playball.h"

#include <string>

#include "cat/animation_controller.h"
#include "cat/cat_controller.h"
#include "core/game_root.h"
#include "data/saved_keys.h"
#include "economy/show_effect.h"
#include "frontend/audio_controller.h"
#include "platform/anim/animator.h"
#include "platform/log/log.h"
#include "platform/physics/collider.h"
#include "platform/scene/game_object.h"
#include "platform/scene/lookup.h"
#include "platform/scene/mesh_renderer.h"
#include "platform/scene/world.h"
#include "platform/store/profile_store.h"

namespace pawhouse {

namespace {

// A method of another subsystem's component on "GameData" (the rewards, the
// ball game), by name: the house plays on while that subsystem is absent, and
// reflection logs a name it lacks.
bool callOnGameData(pw::GameObject* gameData, const char* type, const char* method) {
    // Returns false when the object or component is absent, which callers here ignore, so the
    // event just has no effect.
    if (!gameData) return false;
    pw::Component* c = gameData->getComponent(type);
    if (!c) return false;
    return pw::reflect::call(*c, method);
}

// One texture goes to all the renderers found under the object, so a garment made of several
// meshes is dressed as a whole.
void setTexture(pw::GameObject* g, const std::string& texture) {
    if (!g) return;
    std::vector<pw::MeshRenderer*> renderers;
    g->getComponentsInChildren(renderers, true);
    for (pw::MeshRenderer* r : renderers) r->texture = texture;
}

}  // namespace

void playball::awake() {
    _GameData = world().find("GameData");
    // catcon stays null without "GameData", which is why the events that use it test it first.
    if (_GameData) catcon = _GameData->getComponent<CatController>();
}

// Gives null when either "MainGame" or the path is missing, so each caller tests the result.
pw::GameObject* playball::house(const char* path) const {
    pw::GameObject* mainGame = world().find("MainGame");
    return mainGame ? mainGame->find(path) : nullptr;
}

void playball::playOn(const char* path, const char* state, bool fromStart) {
    pw::GameObject* g = house(path);
    pw::Animator* a = g ? g->getComponent<pw::Animator>() : nullptr;
    if (!a) {
        PW_WARN("no animator at %s for %s", path, state);
        return;
    }
    // fromStart restarts a state through playFromStartNow, for props such as the pillow that must
    // replay in full on each event.
    if (fromStart)
        a->playFromStartNow(state);
    else
        a->play(state);
}

void playball::playCatSound(int id) {
    if (auto* audio = pw::componentOf<AudioController>(_GameData)) audio->PlayCatSound(id);
}

void playball::playGameSound(int id) {
    if (auto* audio = pw::componentOf<AudioController>(_GameData)) audio->PlayGameSound(id, 5.0f, false);
}

// --- ends of animations ----------------------------------------------------------

void playball::PlayIdle() {
    if (auto* a = getComponent<pw::Animator>()) a->play("idle0");
}

// Besides the idle animation, this frees the cat and drops its special state; PlayIdle changes the
// animation alone.
void playball::PlayIdle1() {
    PlayIdle();
    if (catcon) catcon->CatStateAnima = catstate::Free;
    if (auto* anima = pw::componentOf<AnimationController>(_GameData)) anima->GoToSpecialState(want::None);
}

void playball::PlayEndToIdle() {
    if (catcon) catcon->cattotoyend();
}

// Drops the special state but leaves both the running animation and CatStateAnima as they are.
void playball::Action28b() {
    if (auto* anima = pw::componentOf<AnimationController>(_GameData)) anima->GoToSpecialState(want::None);
}

// --- level-up ----------------------------------------------------------------------

void playball::Action41() {
    playCatSound(catsound::LevelUpCheer);
    if (pw::GameObject* fx = house("AllGameObject/Cat/shengjijiemian")) fx->setActive(true);
    // Four restarts a second apart keep the effect going while the cat cheers.
    for (double t : {1.0, 2.0, 3.0, 4.0}) invoke("ContinueEffect", t);
}

void playball::ContinueEffect() {
    if (pw::GameObject* fx = house("AllGameObject/Cat/shengjijiemian")) {
        // Switching it off first makes the next line a fresh activation; the effect is already on,
        // so turning it on alone would not restart it.
        fx->setActive(false);
        fx->setActive(true);
    }
}

// Closes the level-up in order: the cat is freed, the effect goes off, then the reward is shown
// with the count from GameRoot. The reward needs both components and is skipped if one is missing.
void playball::Action41a() {
    PlayIdle1();
    if (pw::GameObject* fx = house("AllGameObject/Cat/shengjijiemian")) fx->setActive(false);
    auto* root = pw::componentOf<GameRoot>(_GameData);
    auto* effect = pw::componentOf<ShowEffect>(_GameData);
    if (root && effect) effect->ShowEffects(0, 1, root->levelRewardCount(), 0);
}

// --- hats --------------------------------------------------------------------------

void playball::Action381() {
    HatsCtr(20);
}

void playball::Action382() {
    // When no hat is saved the value is -1 and the head stays bare.
    int worn = pw::profileStore().getInt(keys::clothOn(2), -1);
    if (worn != -1) HatsCtr(worn);
}

// --- props ---------------------------------------------------------------------------

void playball::Action71() {
    playCatSound(catsound::FoodFly);
    if (pw::GameObject* bar = world().find("Canvas/toolbar")) {
        // The bar's mover is reached by type name and reflection, so "toolbarmove" and "MoveDown"
        // must stay as they are registered in that component.
        if (pw::Component* mover = bar->getComponent("toolbarmove")) pw::reflect::call(*mover, "MoveDown");
    }
    playOn("AllGameObject/eat_room/chufang/FlyFood", "foodfly");
}

void playball::Action71Get() {
    callOnGameData(_GameData, "GameRoot", "GotIceBoxReward");
}

void playball::Action75() {
    playOn("AllGameObject/sleep_room/woshi/Pollow", "playit", true);
}

// The picture and its sound start together, and the set goes back to "Idle" after 2 s.
void playball::WatchTV() {
    playOn("AllGameObject/living_room/keting/tv_keting", "tvding1");
    playGameSound(sound::WatchTv);
    invoke("CloseTv", 2.0);
}

void playball::CloseTv() {
    playOn("AllGameObject/living_room/keting/tv_keting", "Idle");
}

void playball::WatchWeiBo() {
    if (pw::GameObject* light = house("AllGameObject/eat_room/chufang/weibolu/Object003"))
        light->setActive(true);
    // Two timers run from the same event: the light goes out after 2 s, while the second camera
    // stays on for 8 s.
    invoke("CloseWeiBoLu", 2.0);
    playGameSound(sound::WatchPhone);
    OpenOtherCamera();
    invoke("CloseOtherCamera", 8.0);
}

void playball::CloseWeiBoLu() {
    if (pw::GameObject* light = house("AllGameObject/eat_room/chufang/weibolu/Object003"))
        light->setActive(false);
}

void playball::OpenOtherCamera() {
    if (pw::GameObject* cam = house("AllGameObject/CarCamera")) cam->setActive(true);
}

void playball::CloseOtherCamera() {
    if (pw::GameObject* cam = house("AllGameObject/CarCamera")) cam->setActive(false);
}

// --- size and place ------------------------------------------------------------------

void playball::CatToBig() {
    transform().setLocalScale(glm::vec3(1.4f));
}

void playball::CatToSmall() {
    transform().setLocalScale(glm::vec3(1.2f));
}

namespace {
// Without a GameRoot the answer is -1, which matches no room, so the camera events below leave the
// cat where it is.
int roomOf(pw::GameObject* gameData) {
    auto* root = pw::componentOf<GameRoot>(gameData);
    return root ? root->roomid : -1;
}
}  // namespace

// Places the cat for the second camera by room, then turns that camera on. In an unlisted room the
// cat is not moved, but the camera still comes on.
void playball::JumpToCamera() {
    // The main cat, whichever model received the event.
    if (pw::GameObject* cat = house("AllGameObject/Cat")) {
        switch (roomOf(_GameData)) {
            case 0:
                cat->transform().setLocalPosition({0.17f, 0.0f, -1.22f});
                break;
            // In our kitchen and bedroom the counter and the bed stand further
            // forward: the cat stops on the floor in front of them, not inside.
            case 1:
                cat->transform().setLocalPosition({0.11f, 0.0f, 0.3f});
                break;
            case 2:
                cat->transform().setLocalPosition({-0.35f, 0.0f, 0.15f});
                break;
            default:
                break;
        }
    }
    OpenOtherCamera();
}

// Counterpart of JumpToCamera: in room 0 the cat goes from (0.17, 0, -1.22) to (-0.018, 0, 0.063).
// The positions are fixed values, not the place the cat had before, so a change to one method's
// spot does not carry over to the other.
void playball::DownOfCamera() {
    if (pw::GameObject* cat = house("AllGameObject/Cat")) {
        switch (roomOf(_GameData)) {
            case 0:
                cat->transform().setLocalPosition({-0.018f, 0.0f, 0.063f});
                break;
            case 1:
                cat->transform().setLocalPosition({0.11f, 0.0f, -0.45f});
                break;
            case 2:
                cat->transform().setLocalPosition({0.39f, 0.0f, 0.3f});
                break;
            default:
                break;
        }
    }
    // The camera stays on for 4 s after the cat has been moved.
    invoke("CloseOtherCamera", 4.0);
}

void playball::tosofarest() {
    if (catcon) catcon->tosofarest();
}

void playball::putfishbowl() {
    if (catcon) catcon->putfishbowl();
}

void playball::happyeatend() {
    if (catcon) catcon->happyeatend();
}

// --- ball ----------------------------------------------------------------------------

void playball::onTriggerEnter(pw::Collider& other) {
    // Only a collider whose object is named "ball" counts; other triggers are ignored.
    if (other.name() != "ball") return;
    callOnGameData(_GameData, "CatController", "touchball");
    // This starts the class's own touchball, not the CatController method of the same name called
    // just above. Half a second later it asks CatController to set the cat's position.
    invoke("touchball", 0.5);
}

void playball::touchball() {
    callOnGameData(_GameData, "CatController", "setCatPosition");
}

// --- clothes -------------------------------------------------------------------------

void playball::OnLoadCloth() {
    pw::ProfileStore& store = pw::profileStore();
    for (int slot = 1; slot <= 5; ++slot) {
        const std::string key = keys::clothOn(slot);
        int id = 20;  // nothing worn
        // A slot never saved is written as -1, so the key exists from then on, and the id stays at
        // 20.
        if (!store.hasKey(key))
            store.setInt(key, -1);
        else if (int v = store.getInt(key); v != -1)
            id = v;
        switch (slot) {
            case 1:
                ShirtsCtr(id);
                break;
            case 2:
                HatsCtr(id);
                break;
            case 3:
                NecklacesCtr(id);
                break;
            case 4:
                GlassesCtr(id);
                break;
            case 5:
                ShoesCtr(id);
                break;
        }
    }
}

namespace {
// For slots with one model whose look is only a texture: id 7 on the shirt loads Skirt_7. Ids
// above 15 hide the model, which covers the 20 used for nothing worn.
void singleSlot(pw::GameObject* slot, int id, const char* texture) {
    if (!slot) return;
    if (id > 15) {
        slot->setActive(false);
        return;
    }
    slot->setActive(true);
    setTexture(slot, std::string(texture) + std::to_string(id));
}
}  // namespace

void playball::ShirtsCtr(int id) {
    singleSlot(Shirts, id, "FitRoom/png/Skirt_");
}

void playball::NecklacesCtr(int id) {
    singleSlot(Necklaces, id, "FitRoom/png/Necklace_");
}

void playball::ShoesCtr(int id) {
    singleSlot(Shoes, id, "FitRoom/png/Shoes_");
    // The further shoe models get the same id, so they are shown, hidden and textured along with
    // the main one.
    for (pw::GameObject* shoe : OtherShoes) singleSlot(shoe, id, "FitRoom/png/Shoes_");
}

// Each hat is a model of its own, so the id is an index into Hats as well as the texture number.
// All are hidden first, so at most one shows, and an id outside the list leaves the head bare.
// Empty entries in the list are skipped.
void playball::HatsCtr(int id) {
    if (Hats.empty()) return;
    for (pw::GameObject* h : Hats)
        if (h) h->setActive(false);
    if (id >= 0 && id < static_cast<int>(Hats.size()) && Hats[id]) {
        Hats[id]->setActive(true);
        setTexture(Hats[id], "FitRoom/png/Hat_" + std::to_string(id));
    }
}

void playball::GlassesCtr(int id) {
    if (Glasses.empty()) return;
    for (pw::GameObject* g : Glasses)
        if (g) g->setActive(false);
    // The same scheme as the hats: an id past the end or below 0 shows no glasses.
    if (id >= 0 && id < static_cast<int>(Glasses.size()) && Glasses[id]) {
        Glasses[id]->setActive(true);
        const std::string texture = "FitRoom/png/Glasses_" + std::to_string(id);
        // Only the two named parts get the texture, not everything under the model; a part that is
        // not found is skipped by setTexture.
        for (const char* part : {"Glasses_1", "Glasses_2"}) setTexture(Glasses[id]->find(part), texture);
    }
}

// These strings are how events, invoke and reflection calls reach the class. A C++ method can be
// renamed freely, but its string must keep matching the callers, such as "CloseTv" in WatchTV.
PW_REFLECT(playball) {
    r.field("Hats", &playball::Hats);
    r.field("Shirts", &playball::Shirts);
    r.field("OtherShoes", &playball::OtherShoes);
    r.field("Glasses", &playball::Glasses);
    r.field("Necklaces", &playball::Necklaces);
    r.field("Shoes", &playball::Shoes);

    r.method("PlayIdle", &playball::PlayIdle);
    r.method("PlayIdle1", &playball::PlayIdle1);
    r.method("PlayEndToIdle", &playball::PlayEndToIdle);
    r.method("Action28b", &playball::Action28b);
    r.method("Action41", &playball::Action41);
    r.method("ContinueEffect", &playball::ContinueEffect);
    r.method("Action41a", &playball::Action41a);
    r.method("Action381", &playball::Action381);
    r.method("Action382", &playball::Action382);
    r.method("Action71", &playball::Action71);
    r.method("Action71Get", &playball::Action71Get);
    r.method("Action75", &playball::Action75);
    r.method("WatchTV", &playball::WatchTV);
    r.method("CloseTv", &playball::CloseTv);
    r.method("WatchWeiBo", &playball::WatchWeiBo);
    r.method("CloseWeiBoLu", &playball::CloseWeiBoLu);
    r.method("OpenOtherCamera", &playball::OpenOtherCamera);
    r.method("CloseOtherCamera", &playball::CloseOtherCamera);
    r.method("CatToBig", &playball::CatToBig);
    r.method("CatToSmall", &playball::CatToSmall);
    r.method("JumpToCamera", &playball::JumpToCamera);
    r.method("DownOfCamera", &playball::DownOfCamera);
    r.method("tosofarest", &playball::tosofarest);
    r.method("putfishbowl", &playball::putfishbowl);
    r.method("happyeatend", &playball::happyeatend);
    r.method("touchball", &playball::touchball);
    r.method("OnLoadCloth", &playball::OnLoadCloth);
    r.method("ShirtsCtr", &playball::ShirtsCtr);
    r.method("HatsCtr", &playball::HatsCtr);
    r.method("NecklacesCtr", &playball::NecklacesCtr);
    r.method("GlassesCtr", &playball::GlassesCtr);
    r.method("ShoesCtr", &playball::ShoesCtr);

    // Sound-only events.
    r.method("CatIdleSound", &playball::catSound<20>);
    r.method("Action2", &playball::catSound<35>);
    r.method("Action3", &playball::catSound<36>);
    r.method("Action4", &playball::catSound<37>);
    r.method("Action5", &playball::catSound<38>);
    r.method("Action6", &playball::catSound<39>);
    r.method("Action10", &playball::catSound<40>);
    // The left and right variants are separate events with separate sounds.
    r.method("Action10L", &playball::catSound<78>);
    r.method("Action10R", &playball::catSound<79>);
    r.method("Action11", &playball::catSound<41>);
    r.method("Action12", &playball::catSound<42>);
    r.method("Action13", &playball::catSound<43>);
    r.method("Action14", &playball::catSound<44>);
    r.method("Action15", &playball::catSound<45>);
    r.method("Action16", &playball::catSound<46>);
    r.method("Action17", &playball::catSound<47>);
    r.method("Action18", &playball::catSound<48>);
    r.method("Action19", &playball::catSound<49>);
    r.method("Action20", &playball::catSound<50>);
    r.method("Action21", &playball::catSound<51>);
    r.method("Action22", &playball::catSound<52>);
    r.method("Action23", &playball::catSound<53>);
    r.method("Action24", &playball::catSound<54>);
    r.method("Action25", &playball::catSound<55>);
    r.method("Action26", &playball::catSound<56>);
    r.method("Action27", &playball::catSound<57>);
    r.method("Action28", &playball::catSound<58>);
    r.method("Action29", &playball::catSound<59>);
    r.method("Action30", &playball::catSound<60>);
    r.method("Action31", &playball::catSound<61>);
    r.method("Action32", &playball::catSound<91>);
    // Sound ids do not run in step with the action numbers: Action31 has 61, Action32 has 91 and
    // Action33 has 63. Look up the id for a new event instead of counting on from its neighbour.
    r.method("Action33", &playball::catSound<63>);
    r.method("Action35", &playball::catSound<64>);
    r.method("Action38", &playball::catSound<65>);
    r.method("Action39", &playball::catSound<66>);
    r.method("Action40", &playball::catSound<67>);
    r.method("Action50", &playball::catSound<80>);
    r.method("Action51", &playball::catSound<81>);
    r.method("Action53", &playball::catSound<72>);
    r.method("Action56", &playball::catSound<94>);
    r.method("Action57", &playball::catSound<95>);
    r.method("Action58L", &playball::catSound<82>);
    r.method("Action58R", &playball::catSound<83>);
    r.method("Action59", &playball::catSound<84>);
    r.method("Action60", &playball::catSound<85>);
    r.method("Action66", &playball::catSound<86>);
    r.method("Action67", &playball::catSound<87>);
    r.method("Action68", &playball::catSound<88>);
    r.method("Action69", &playball::catSound<89>);
    r.method("Action70", &playball::catSound<90>);
    r.method("Action72", &playball::catSound<93>);
    r.method("Action731", &playball::catSound<96>);
    r.method("Action732", &playball::catSound<97>);
    r.method("Action733", &playball::catSound<98>);
    r.method("Action741", &playball::catSound<99>);
    r.method("Action742", &playball::catSound<100>);
    r.method("Action743", &playball::catSound<101>);
    r.method("Action750", &playball::catSound<102>);
    r.method("Action76", &playball::catSound<103>);
}

}  // namespace pawhouse
