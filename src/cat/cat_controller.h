#pragma once
// The cat's behaviour controller on "GameData": one state code with a step
// counter, the taps on the house, walking and turning, the room actions, the
// litter-box door, and the look of every cat model.
//
// The members are grouped by the subsystem that defines them:
//   cat_controller.cpp   state machine, walking, turning, door mover, shared operations
//   cat_taps.cpp         the free state's tap table and petting
//   cat_room_action.cpp  the room actions (code 1) and the sequences they schedule
//   bath.cpp             the bubbles on the bathing cat and the double tap
//   toys.cpp             starting a toy, the toy models, the ends of toys and rides
//   ball_game.cpp        the ball game
//   feeding.cpp          serving a meal and eating it
//   cat_appearance.cpp   skins and clothes of every cat model
//   gift_box.cpp         the gift-box states (11 time reward, 311 seasonal gift)
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "core/game_codes.h"
#include "platform/physics/physics.h"
#include "platform/reflect/reflect.h"
#include "platform/scene/camera.h"
#include "platform/scene/component.h"
#include "platform/time/clock.h"

namespace pw {
class GameObject;
class Transform;
}  // namespace pw

namespace pawhouse {

class GameRoot;
class AnimationController;

class CatController : public pw::Component {
    PW_COMPONENT(CatController)
public:
    // ---- fields: scene references, walking and turning, the state code and its step
    pw::Ray ray;               // the last tap's ray
    pw::RaycastHit hit;        // the last tap's hit
    pw::LocalDateTime t1, t2;  // taps on the bathing cat (double tap)
    pw::GameObject* PaoPao = nullptr;
    pw::GameObject* PaoPao1 = nullptr;
    pw::GameObject* fitcat = nullptr;
    pw::GameObject* box = nullptr;  // the main cat model
    pw::GameObject* ball = nullptr;
    pw::GameObject* bathecat = nullptr;
    pw::GameObject* boxcat = nullptr;
    pw::GameObject* carcat = nullptr;
    pw::GameObject* mousecat = nullptr;
    pw::GameObject* teasercat = nullptr;
    pw::GameObject* yarnball = nullptr;
    pw::GameObject* caiqiu = nullptr;
    pw::GameObject* qiuqian = nullptr;
    pw::GameObject* huaticat = nullptr;
    pw::GameObject* bengcat = nullptr;
    int ToyId = 0;
    pw::GameObject* _GameData = nullptr;
    pw::GameObject* _GameRoot = nullptr;  // the interface root "Canvas"
    glm::vec3 tarPosition{0.0f};
    bool play_games = false;
    glm::vec3 play_cat_position{0.0f};
    glm::vec3 play_next_position{0.0f};
    bool cat_turn = false;
    bool cat_round = false;
    bool cat_moving = false;
    GameRoot* gameroot = nullptr;
    pw::Component* opendoors = nullptr;  // the fridge doors register here
    pw::GameObject* MainGame = nullptr;
    pw::GameObject* wc_door_close = nullptr;
    pw::GameObject* wc_door_open = nullptr;
    pw::GameObject* wc_door_newposition = nullptr;
    pw::GameObject* wc_door = nullptr;
    int CatTouchBall = 0;
    int CatStateAnima = catstate::Free;  // anything else is busy
    int CatAnimaStep = 0;
    bool turntorun = false;
    bool idletoturn = false;
    bool ismoving = false;
    bool iswcdoor_move = false;
    bool iswcdoor_open = false;
    int eatfoodtype = 0;
    std::vector<pw::Handle<pw::GameObject>> bigfoods;  // the pieces of the dish being eaten
    float lookattime = 0;
    int bedplayid = 0;

    void awake() override;
    void start() override;
    void update() override;

    // ---- shared operations (cat_controller.cpp)
    void setTarPosition(const glm::vec3& hitposition);
    void StopMove();
    void CatInRooms(const glm::vec3& catposition, const glm::vec3& catrotation, const glm::vec3& scale);
    void CameraRotateToLookAt(const glm::vec3& target, float rotateSpeed);
    void EndSpecialState();
    void endStateAnima();
    void waitamoment();
    void cattolittle();
    void cattobig();
    void tosofarest();
    void fishdownwater();
    void OpenOrCloseWC(pw::GameObject* newposition);
    // The refusal "nottoeat", played only for a free cat: a busy cat may be in
    // an animation whose own end event is the only way back to free, and the
    // refusal would replace it for good. A busy cat ignores the request.
    // True when the refusal played.
    bool refuse();

    // ---- taps (cat_taps.cpp)
    // One tap of the free state on the named collider at the point.
    void freeStateTap(const std::string& target, const glm::vec3& point);
    // A petting target: true when the name is one (taken or not).
    bool petting(const std::string& target);
    void bathStart();

    // ---- the bath's bubbles (bath.cpp)
    void ClearAllPaoPao();
    void ClearHeadPaoPao();

    // ---- room actions and their sequences (cat_room_action.cpp)
    void PutCatToWC();
    void CatToWC();
    void CatFromWC();
    void toshitclose();
    void toshitopen();
    void finishwc();
    void CatToBed();
    void CatFromBed();
    void CatSleepEndTo();
    void WakeUp();
    void endSleepNo();
    void endSleepEnough();
    void effect_sleep();
    void effect_sleep_close();
    void SleepBgClose();
    void CatNotToStand();
    void ToBedPlay();
    void putfishbowl();

    // ---- toys and the ball game (toys.cpp, ball_game.cpp)
    void testplaytoy(int toy_id);
    void turncattotoy();
    void cattotoyend();
    void EndSwing();
    void EndCaiBall();
    void ReadyPlayBall();
    void cantouchball();
    void setBallPosition();
    void setCatPosition();
    void ball_path();
    void touchball();
    void BallEffectOpen();
    void BallEffectClose();
    void EndPlayBall();
    void RestPlayBall();
    void ballrest();

    // ---- meals: serving and eating (feeding.cpp)
    void GoToEatingState();
    void eattingState2();
    void selectfoodput(int foodid);
    void putfoodeffect(int type);
    void addfood();
    void endputfoodeffect();
    void endfoodput();
    void eattingfood();
    void eattingother();
    void killfood();
    void killfoodparent();
    void eattingend();
    void happyeatend();

    // ---- appearance (cat_appearance.cpp)
    void SelectCatShow();
    void CatDirty();
    void CatClear();
    void PutOnCloth();
    // Gives a model made later (the trampoline cat) the chosen cat's fur and eyes.
    void skinModel(pw::GameObject* model, bool stained);
    bool isDirty() const { return dirty_; }

    // ---- gift boxes (gift_box.cpp)
    void TouchGiftBox();
    void showtimerewardeffect();
    void showtimegotpropeffect();
    void ShowChristmasUI();
    void CloseChirstmas();
    void CloseTimeEffect();

    // The want bubble and the flies of the main cat.
    pw::GameObject* house(const char* path) const;

private:
    // Tables of handlers that read like the controller's own code.
    friend struct FreeStateTaps;  // cat_taps.cpp
    friend struct RoomActions;    // cat_room_action.cpp

    // Per-frame pieces.
    bool tapThisFrame(std::string& target, glm::vec3& point);
    void freeState(bool tapped, const std::string& target, const glm::vec3& point);
    void roomAction(bool tapped, const std::string& target, const glm::vec3& point);
    // Waking: "endsleep", the lights back on, free 8 s later (15 s after a good sleep).
    void wakeFromBed(double outOfBedAfter);
    void bathtubState(bool tapped, const std::string& target);
    void swingState(bool tapped, const std::string& target);
    void giftBoxState(bool tapped, const std::string& target);
    void doorMover();
    // The play room's steps of the room action.
    void playRoomWalk();
    void playRoomTurn();
    void startToy();
    void walkBackFromBall();
    // Step 3 of the ball game: throws, the flight, the cat running to meet the ball.
    void ballGameStep(bool tapped, const std::string& target);
    // The play need rises by the current toy's points.
    void playGain();
    pw::GameObject* ballObject();
    void callToys(const char* method);
    // One walking frame toward the target; true on the arrival frame.
    bool walkingStep(const glm::vec3& target, float speed, float snap);
    void aimCarCamera();

    AnimationController* anima() const;
    void play(const std::string& state);
    bool isIdle() const;
    void playGameSound(int id, float hold = 5.0f);
    void playCatSound(int id);
    int catId() const;
    void applySkin(pw::GameObject* model, const char* part, const std::string& material, const char* tag);
    void showMud(bool shown);
    glm::vec4 materialColor(const std::string& material);

    bool dirty_ = false;
    std::vector<std::pair<std::string, glm::vec4>> materials_;  // resource path -> colour, loaded once
};

}  // namespace pawhouse
