/*
 * Drives the cat frame by frame: update reads at most one tap, hands it to the handler of the
 * current CatStateAnima, then moves the litter-box door and aims the second camera. Walking is
 * split over frames through shared flags: cat_round turns the cat toward tarPosition first,
 * turntorun then starts the run, and ismoving keeps the steps coming until arrival. Room changes
 * and stops must also reset tarPosition, or the cat walks off to an old target. endStateAnima is
 * the common way back to the free state, and all the movement here needs box to be set.
 */
#include "cat/cat_controller.h"

#include <cmath>

#include "cat/animation_controller.h"
#include "core/game_root.h"
#include "data/saved_keys.h"
#include "frontend/audio_controller.h"
#include "platform/anim/animator.h"
#include "platform/input/input.h"
#include "platform/log/log.h"
#include "platform/physics/collider.h"
#include "platform/scene/game_object.h"
#include "platform/scene/world.h"
#include "platform/store/profile_store.h"

namespace pawhouse {

// The quoted names are the ones used for access by name, so they must stay in step with whatever
// refers to them. The skin and clothes methods are registered in cat_appearance.cpp.
PW_REFLECT(CatController) {
    r.field("PaoPao", &CatController::PaoPao);
    r.field("PaoPao1", &CatController::PaoPao1);
    r.field("fitcat", &CatController::fitcat);
    r.field("box", &CatController::box);
    r.field("ball", &CatController::ball);
    r.field("bathecat", &CatController::bathecat);
    r.field("boxcat", &CatController::boxcat);
    r.field("carcat", &CatController::carcat);
    r.field("mousecat", &CatController::mousecat);
    r.field("teasercat", &CatController::teasercat);
    r.field("yarnball", &CatController::yarnball);
    r.field("caiqiu", &CatController::caiqiu);
    r.field("qiuqian", &CatController::qiuqian);
    r.field("huaticat", &CatController::huaticat);
    r.field("bengcat", &CatController::bengcat);
    r.field("ToyId", &CatController::ToyId);
    r.field("tarPosition", &CatController::tarPosition);
    r.field("play_games", &CatController::play_games);
    r.field("play_cat_position", &CatController::play_cat_position);
    r.field("play_next_position", &CatController::play_next_position);
    r.field("cat_turn", &CatController::cat_turn);
    r.field("cat_round", &CatController::cat_round);
    r.field("cat_moving", &CatController::cat_moving);
    r.field("wc_door_close", &CatController::wc_door_close);
    r.field("wc_door_open", &CatController::wc_door_open);
    r.field("wc_door_newposition", &CatController::wc_door_newposition);
    r.field("wc_door", &CatController::wc_door);
    r.field("CatTouchBall", &CatController::CatTouchBall);
    r.field("CatStateAnima", &CatController::CatStateAnima);
    r.field("CatAnimaStep", &CatController::CatAnimaStep);
    r.field("turntorun", &CatController::turntorun);
    r.field("idletoturn", &CatController::idletoturn);
    r.field("ismoving", &CatController::ismoving);
    r.field("iswcdoor_move", &CatController::iswcdoor_move);
    r.field("iswcdoor_open", &CatController::iswcdoor_open);
    r.field("eatfoodtype", &CatController::eatfoodtype);
    r.field("bigfoods", &CatController::bigfoods);
    r.field("lookattime", &CatController::lookattime);
    r.field("bedplayid", &CatController::bedplayid);

    r.method("setTarPosition", &CatController::setTarPosition);
    r.method("StopMove", &CatController::StopMove);
    r.method("EndSpecialState", &CatController::EndSpecialState);
    r.method("endStateAnima", &CatController::endStateAnima);
    r.method("waitamoment", &CatController::waitamoment);
    r.method("cattolittle", &CatController::cattolittle);
    r.method("cattobig", &CatController::cattobig);
    r.method("tosofarest", &CatController::tosofarest);
    r.method("fishdownwater", &CatController::fishdownwater);
    r.method("OpenOrCloseWC", &CatController::OpenOrCloseWC);
}

namespace {
// Being squared, this means a distance of 0.00001, so only points that practically coincide pass.
constexpr float kSame = 1e-10f;  // squared distance under which two points are one
bool samePoint(const glm::vec3& a, const glm::vec3& b) {
    const glm::vec3 d = a - b;
    return glm::dot(d, d) < kSame;
}
}  // namespace

// ---- creation --------------------------------------------------------------------

void CatController::awake() {
    // MainGame has to be set before the table below is walked, because house() searches under it
    // and gives null without it.
    MainGame = world().find("MainGame");
    _GameData = world().find("GameData");
    _GameRoot = world().find("Canvas");
    gameroot = _GameData ? _GameData->getComponent<GameRoot>() : nullptr;
    // Models the scene did not wire are found by their places in the house.
    struct Default {
        pw::GameObject** field;
        const char* path;
    };
    // Only empty fields are filled, so a model wired in the scene wins over its path. bengcat has
    // no default here, and code that uses it must expect null.
    for (Default d :
         {Default{&box, "AllGameObject/Cat"}, Default{&bathecat, "AllGameObject/Cat_Bathe"},
          Default{&fitcat, "Fit/FitCat"}, Default{&PaoPao, "AllGameObject/Cat_Bathe/body/shetou/PaoPao"},
          Default{&PaoPao1, "AllGameObject/Cat_Bathe/body/PaoPao1"},
          Default{&boxcat, "AllGameObject/ToyCats/boxcat"}, Default{&carcat, "AllGameObject/ToyCats/carcat"},
          Default{&mousecat, "AllGameObject/ToyCats/mousecat"},
          Default{&teasercat, "AllGameObject/ToyCats/teasercat"},
          Default{&yarnball, "AllGameObject/ToyCats/yarnball"},
          Default{&caiqiu, "AllGameObject/PlayCat/Cat_Cai"},
          Default{&qiuqian, "AllGameObject/PlayCat/Cat_Swing"},
          Default{&huaticat, "AllGameObject/PlayCat/Cat_Slider"}})
        if (!*d.field) *d.field = house(d.path);
    // With the target on the cat's own position there is nothing to walk to before the first tap.
    if (box) tarPosition = box->transform().position();
}

void CatController::start() {
    // Taken again because the cat may have been moved after awake, which would leave the target at
    // its earlier place.
    if (box) tarPosition = box->transform().position();
}

pw::GameObject* CatController::house(const char* path) const {
    return MainGame ? MainGame->find(path) : nullptr;
}

// Looked up on this object at each call and null when the component is absent, so callers test the
// result.
AnimationController* CatController::anima() const {
    return getComponent<AnimationController>();
}

void CatController::play(const std::string& state) {
    if (auto* a = anima()) a->play(state);
}

bool CatController::isIdle() const {
    auto* a = anima();
    return a && a->isIdle();
}

void CatController::playGameSound(int id, float hold) {
    if (auto* audio = getComponent<AudioController>()) audio->PlayGameSound(id, hold, false);
}

void CatController::playCatSound(int id) {
    if (auto* audio = getComponent<AudioController>()) audio->PlayCatSound(id);
}

// A saved id outside 0 to 2 counts as cat 0, for example 3 or -1, which keeps the resource names
// built from it within the three cats.
int CatController::catId() const {
    const int c = pw::profileStore().getInt(keys::PlayerCatId, 0);
    return c >= 0 && c <= 2 ? c : 0;
}

// ---- per frame ----------------------------------------------------------------------

bool CatController::tapThisFrame(std::string& target, glm::vec3& point) {
    auto& input = world().service<pw::Input>();
    if (!input.pointerDown(0)) return false;
    // A press on the interface is the interface's, not the house's.
    if (input.isPointerOverInterface(0)) return false;
    // Without a camera there is no ray, so the press is dropped before ray or hit is touched.
    pw::Camera* camera = gameroot ? gameroot->MainCamera : nullptr;
    if (!camera) return false;
    const glm::vec2 at = input.pointerPosition(0);
    ray = camera->screenPointToRay(at, world().screenSize);
    pw::RaycastHit h;
    // The cast fills a local first, so a miss leaves hit at the last object struck, although ray
    // already belongs to this press.
    if (!world().service<pw::Physics>().raycast(*camera, at, h)) return false;
    hit = h;
    target = h.object ? h.object->name() : std::string();
    point = h.point;
    // An object without a name counts as no tap, since the handlers tell targets apart by name
    // alone.
    return !target.empty();
}

void CatController::update() {
    if (!box) return;
    std::string target;
    glm::vec3 point{0.0f};
    const bool tapped = tapThisFrame(target, point);
    // The state is read once here, so a handler that changes it hands over to the new state's
    // handler in the next frame, not in this one.
    switch (CatStateAnima) {
        case catstate::Free:
            freeState(tapped, target, point);
            break;
        case catstate::RoomAction:
            roomAction(tapped, target, point);
            break;
        case catstate::Bathtub:
            bathtubState(tapped, target);
            break;
        case catstate::Swing:
            swingState(tapped, target);
            break;
        case catstate::TimeRewardBox:
        case catstate::SeasonalBox:
            giftBoxState(tapped, target);
            break;
        default:
            break;  // the rest wait for their ends
    }
    // These two run after the handler in every state, so the camera sees the cat where this
    // frame's step has put it.
    doorMover();
    aimCarCamera();
}

void CatController::freeState(bool tapped, const std::string& target, const glm::vec3& point) {
    if (tapped) {
        // Any tap makes a walking cat turn toward its target again.
        cat_round = true;
        freeStateTap(target, point);
    }
    // A tap may have sent the cat elsewhere (a room action, the bathtub).
    if (CatStateAnima != catstate::Free) return;
    // The ball game takes precedence over walking: while play_games is set, tarPosition is not
    // followed even if ismoving is true.
    if (play_games) {
        ball_path();
        glm::vec3 p = box->transform().position();
        const glm::vec3 d = play_cat_position - p;
        const float len = glm::length(d);
        // The last 0.1 is covered by landing exactly on the point, which prevents overshoot and
        // also avoids dividing by a zero length.
        p = len <= 0.1f ? play_cat_position : p + d / len * 0.1f;
        box->transform().setPosition(p);
    } else if (ismoving) {
        walkingStep(tarPosition, 0.1f, 0.2f);
    }
}

void CatController::swingState(bool tapped, const std::string& target) {
    if (tapped && gameroot && gameroot->roomid == room::PlayRoom && target == "Plane") {
        // The method is called by name through reflection, so renaming it in its class without its
        // registered name changing is harmless, but a changed registered name breaks this tap.
        if (pw::Component* c = _GameData ? _GameData->getComponent("GameRoot") : nullptr)
            pw::reflect::call(*c, "EndSwingBtn");
    }
}

// The litter-box door keeps moving to its last target in every state.
void CatController::doorMover() {
    if (!iswcdoor_move || !wc_door || !wc_door_newposition) return;
    // The target's position is read anew each frame. From 1.0 away the door needs about ten frames
    // at 0.1 a frame, independent of the frame time.
    const glm::vec3 to = wc_door_newposition->transform().position();
    glm::vec3 p = wc_door->transform().position();
    const glm::vec3 d = to - p;
    const float len = glm::length(d);
    p = len <= 0.1f ? to : p + d / len * 0.1f;
    wc_door->transform().setPosition(p);
    // The step above lands exactly on the target, so this test is sure to end the move.
    if (samePoint(p, to)) iswcdoor_move = false;
}

// The second camera looks the cat in the face while it is shown: it follows
// the head, which the walk to the camera raises and tips up, from in front
// and as high as the face looks up, near enough for the face and chest.
void CatController::aimCarCamera() {
    pw::GameObject* cam = house("AllGameObject/CarCamera");
    if (!cam || !cam->activeInHierarchy() || !box) return;
    // Toys and rides hide the main cat and play a model of their own: the one shown.
    pw::GameObject* cat = box;
    // The first shown model in list order is followed; if none is shown, the hidden main cat
    // remains the subject.
    if (!box->activeInHierarchy())
        for (pw::GameObject* model :
             {boxcat, carcat, mousecat, teasercat, yarnball, caiqiu, qiuqian, huaticat, bengcat})
            if (model && model->activeInHierarchy()) {
                cat = model;
                break;
            }
    const pw::Transform& t = cat->transform();
    // The camera's distances are multiplied by the model's scale, so the framing stays alike: at
    // scale 2 the camera stands 1.0 from the face, at 2.3 it stands 1.15.
    const float s = t.lossyScale().y;
    // In front of the body, which some states turn away from the model's own
    // facing (to watch the microwave); the model's facing when the body stands
    // on end.
    glm::vec3 ahead = t.forward();
    if (pw::GameObject* body = cat->findDescendant("body")) {
        const glm::vec3 f = body->transform().forward();
        // A body standing nearly upright has hardly any horizontal forward, and its direction
        // would swing wildly once flattened; below this limit the model's own facing stays.
        if (f.x * f.x + f.z * f.z > 0.1f) ahead = f;
    }
    ahead.y = 0.0f;
    // Normalizing a zero vector would give invalid numbers, so a facing with no horizontal part
    // falls back to a fixed direction.
    ahead = glm::dot(ahead, ahead) > 1e-6f ? glm::normalize(ahead) : glm::vec3(0, 0, -1);
    pw::GameObject* head = cat->findDescendant("shetou");
    // Used when the model has no "shetou" part: a point above the model's origin stands in for the
    // face.
    glm::vec3 face = t.position() + glm::vec3(0, 0.22f * s, 0);
    float lift = 0.25f;
    if (head) {
        face = head->transform().position();
        // Only the head's tip up counts: its turns and nods would shake the view.
        lift += glm::clamp(head->transform().forward().y, 0.0f, 1.0f);
    }
    cam->transform().setPosition(face + glm::normalize(ahead + glm::vec3(0, lift, 0)) * (0.5f * s));
    cam->transform().lookAt(face);
    // Clear of the interface: the play room has its gauge on the left and no
    // need bars on top; the other rooms have their buttons down the left side.
    if (auto* c = cam->getComponent<pw::Camera>())
        c->viewport = gameroot && gameroot->roomid == room::PlayRoom ? glm::vec4(0.37f, 0.03f, 0.26f, 0.27f)
                                                                     : glm::vec4(0.1f, 0.7f, 0.26f, 0.27f);
}

// ---- walking and turning ---------------------------------------------------------

bool CatController::walkingStep(const glm::vec3& target, float speed, float snap) {
    pw::Transform& t = box->transform();
    // No step is taken while the cat still turns. turntorun is cleared before the call because the
    // turn sets it again when it finishes, and that value starts the run on the next frame.
    if (cat_round) {
        turntorun = false;
        CameraRotateToLookAt(target, 150.0f);
        return false;
    }
    glm::vec3 p = t.position();
    // Height is left out of the test, so a difference in y alone never starts a walk. The exact
    // comparison works because the last step assigns the target itself.
    if (p.x != target.x || p.z != target.z) {
        const glm::vec3 d = target - p;
        const float len = glm::length(d);
        p = len <= speed ? target : p + d / len * speed;
        // Stops the walk short of tiny final steps: with speed 0.1 and snap 0.2, a cat 0.25 away
        // steps to 0.15 and is put on the target in the same frame.
        if (glm::length(target - p) < snap) p = target;
        t.setPosition(p);
        if (turntorun) {
            play("run 0");
            turntorun = false;
        }
        return false;
    }
    // Arrival is noticed on the frame after the last step, and only if the run is still playing.
    // Clearing cat_moving makes true come back once for each walk, so a caller can safely act on
    // it.
    if (cat_moving && anima() && anima()->isplaying("run 0")) {
        play("idle0");
        cat_moving = false;
        ismoving = false;
        return true;
    }
    return false;
}

void CatController::CameraRotateToLookAt(const glm::vec3& target, float rotateSpeed) {
    pw::Transform& t = box->transform();
    const glm::vec3 v = target - t.position();
    const glm::vec3 fwd = t.forward();
    const glm::vec3 axis = glm::cross(fwd, v);
    const float dot = glm::dot(fwd, v);
    const float dt = static_cast<float>(world().time().deltaTime);
    // A target exactly ahead or behind gives a zero axis, about which no rotation can be made.
    if (glm::dot(axis, axis) > 0.0f) t.rotate(axis, rotateSpeed * dt, pw::Space::Self);
    lookattime += dt;
    // axis.y grows with the distance as well as the angle. For a level target 4 units away the
    // band is about 6 degrees to either side, while within 0.4 units anything in front counts as
    // faced. The dot test rejects targets behind, where axis.y is small too.
    const bool facing = axis.y > -0.4f && axis.y < 0.4f && dot > 0.0f;
    if (!facing) {
        // The run animation also serves for turning on the spot. idletoturn keeps it from being
        // started again on later frames of the turn.
        if (cat_round && !idletoturn) {
            if (isIdle()) {
                play("run 0");
                turntorun = true;
            }
            idletoturn = true;
        }
        // A target straight behind never enters the band: snap after 3 s.
        if (lookattime <= 3.0f) return;
    }
    // Looking at a point of the cat's own height removes any tilt the turn has built up and leaves
    // the cat facing the target exactly.
    t.lookAt(glm::vec3(target.x, t.position().y, target.z));
    cat_round = false;
    turntorun = true;
    // The timer is cleared with each finished turn, so the next one has its own full 3 s.
    lookattime = 0.0f;
}

// ---- shared operations -------------------------------------------------------------

void CatController::setTarPosition(const glm::vec3& hitposition) {
    // The height of the tap is replaced by the cat's, so a tap at (1, 0.5, 2) with the cat at
    // height 0 gives (1, 0, 2) and the cat stays on its level.
    tarPosition = {hitposition.x, box ? box->transform().position().y : hitposition.y, hitposition.z};
}

void CatController::StopMove() {
    // The flags are left alone: walkingStep finds the cat already at its target and plays the idle
    // itself if it was running.
    if (box) tarPosition = box->transform().position();
}

void CatController::CatInRooms(const glm::vec3& catposition, const glm::vec3& catrotation,
                               const glm::vec3& scale) {
    if (!box) return;
    box->transform().setLocalPosition(catposition);
    box->transform().setLocalEulerAngles(catrotation);
    box->transform().setLocalScale(scale);
    // The values above are local but the target is in world space, so it is read back after they
    // are set. Without this the cat would start walking from its new room toward the old target.
    tarPosition = box->transform().position();
}

void CatController::EndSpecialState() {
    if (auto* a = anima()) a->special_state = 0;
}

void CatController::endStateAnima() {
    // State and step are reset together, because a step left over from one action would make the
    // next begin in its middle.
    CatStateAnima = catstate::Free;
    CatAnimaStep = 0;
    if (box)
        if (pw::GameObject* body = box->findDescendant("cat_body")) body->setActive(true);
    if (gameroot) gameroot->catrest(reststate::Normal);
    EndSpecialState();
}

void CatController::waitamoment() {
    // The step is set outright, not advanced, so a repeated call in the same action has no further
    // effect while the step is still 2.
    CatAnimaStep = 2;
}

void CatController::cattolittle() {
    if (box) box->transform().setLocalScale(glm::vec3(2.0f));
}

void CatController::cattobig() {
    if (box) box->transform().setLocalScale(glm::vec3(2.3f));
}

void CatController::tosofarest() {
    if (gameroot) gameroot->catrest(reststate::Sofa);
}

void CatController::fishdownwater() {
    playGameSound(sound::FishSplash);
}

bool CatController::refuse() {
    if (CatStateAnima != catstate::Free) return false;
    play("nottoeat");
    return true;
}

void CatController::OpenOrCloseWC(pw::GameObject* newposition) {
    // Only the goal is set here; doorMover does the moving. A call during a move turns the door
    // toward the new goal from wherever it is.
    wc_door_newposition = newposition;
    iswcdoor_move = true;
    playGameSound(sound::ToiletDoor);
}

}  // namespace pawhouse
