#pragma once
// The house controller on "GameData". It starts every subsystem in a fixed
// order when the house scene loads and runs one tick per frame. Its members
// belong to several subsystems; each group below is defined in the source file
// of its own subsystem (core/needs.cpp, core/level.cpp, economy/..., ...).
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "core/game_codes.h"
#include "data/config_records.h"
#include "platform/reflect/reflect.h"
#include "platform/scene/component.h"
#include "platform/time/clock.h"

namespace pw {
class Animator;
class GameObject;
class Camera;
class Image;
class Text;
class CanvasGroup;
}  // namespace pw

namespace pawhouse {

struct StateInfo;
class CatController;
class AnimationController;
class AudioController;
class ShowEffect;
class SignReward;

class GameRoot : public pw::Component {
    PW_COMPONENT(GameRoot)
public:
    // ---- start-up and tick (core/startup.cpp, core/tick.cpp)
    // Start-up runs once every component of the scene is awake, before the
    // first frame (a driver that loads the scene runs it at once).
    void start() override;
    void update() override;
    void onApplicationPause(bool ispause) override;

    // Scene references, found at start-up.
    pw::GameObject* UIRoot = nullptr;     // "Canvas"
    pw::GameObject* _GameData = nullptr;  // "GameData"
    pw::GameObject* MainGame = nullptr;   // "MainGame"
    pw::Camera* MainCamera = nullptr;     // "Main Camera"
    pw::GameObject* MainGameObject =
        nullptr;                           // the house, hidden under full-screen panels (set in the scene)
    pw::GameObject* _GameMusic = nullptr;  // "GameMusic", kept from the start scene when there is one

    // Texts and images of the main view.
    pw::GameObject* cat_lv_text = nullptr;
    pw::GameObject* gold_text = nullptr;
    pw::GameObject* money_text = nullptr;
    pw::GameObject* shop_gold_text = nullptr;
    pw::GameObject* shop_money_text = nullptr;
    pw::GameObject* head_exp = nullptr;
    pw::GameObject* head_effect = nullptr;
    pw::GameObject* GuidesUI = nullptr;
    pw::GameObject* FingerGuide = nullptr;
    pw::GameObject* GuidePoint = nullptr;
    pw::GameObject* GotItGameObject = nullptr;

    // Panels: the index is the panel id of ManagerUI (0 "MainUI" .. 12 "LittleGame").
    std::vector<pw::GameObject*> UI_Interface;
    pw::GameObject* magic_shade = nullptr;
    pw::GameObject* got_magic_btn = nullptr;
    pw::GameObject* magic_close = nullptr;
    std::vector<pw::GameObject*> ToolBars;   // 0 toys, 1 foods
    std::vector<pw::GameObject*> Rooms;      // 0 living, 1 eat, 2 sleep, 3 bath, 4 play
    std::vector<pw::GameObject*> ShopsType;  // "Shopping/Food", "Shopping/Gold", "Shopping/Toy"

    // Tick state.
    int cur_state = reststate::Normal;
    float frameCount = 0;
    float timetasks = 0;
    float del_offline_time = 0;
    float ratetime = 360;
    int FinishRateShow = 0;
    int FinishTaskShow = 0;
    float lashenheight = 980;
    int roomid = room::Living;
    bool IsChinese = false;
    bool ismusic = true;
    bool issound = true;

    void ManagerUI(int uid);
    void CloseMainAll();
    // The panels that hide the house while they are open (the magic hat, the
    // shop, the mini-game chooser).
    static bool hidesHouse(int id);
    bool houseCovered() const;
    // Shows the house unless a panel that hides it is open: every panel close
    // ends here, so no close leaves the player without a house.
    void showHouseUnlessCovered();
    // The mini-game chooser's close (its button and the back key): the shared
    // close, then the music of the room the player is back in.
    void CloseLittleGame();
    void WaitCloseMagicShade();
    void Setting();
    void ReadItem();
    void testLangu();

    // ---- needs and bars (core/needs.cpp)
    int cat_play_value = 0;
    int cat_eat_value = 0;
    int cat_shit_value = 0;
    int cat_bathe_value = 0;
    int cat_sleep_value = 0;
    int cat_want_state = want::None;
    float del_play = 0, del_eat = 0, del_bathe = 0, del_shit = 0, del_sleep = 0;
    float del_play_time = 1, del_eat_time = 1, del_bathe_time = 1, del_shit_time = 1, del_sleep_time = 1;
    int old_value = 0;
    int now_value = 0;
    int changevaluetype = change::None;
    float changeintime = 1;
    bool show_play_text = false, show_eat_text = false, show_shit_text = false, show_bathe_text = false,
         show_sleep_text = false;

    // Bar buttons 0..4, fills 5..9, backgrounds 10..14 (play, eat, sleep, bathe, shit).
    std::vector<pw::GameObject*> CatStates;
    // Selection marks (play, eat, shit, bathe, sleep).
    std::vector<pw::GameObject*> Select_State;
    // Value labels (play, eat, shit, bathe, sleep).
    std::vector<pw::GameObject*> StateValues;

    int getPlay() const { return cat_play_value; }
    int getEat() const { return cat_eat_value; }
    int getShit() const { return cat_shit_value; }
    int getBathe() const { return cat_bathe_value; }
    int getSleep() const { return cat_sleep_value; }
    void setPlay(int value);
    void setEat(int value);
    void setShit(int value);
    void setBathe(int value);
    void setSleep(int value);

    void set_state_value(int id, int value, bool isadd);
    void value_change(int old, int now, int type);
    void GoToShit();
    void ShowSelectState(int selectid);
    // Enters the room a need bar leads to and marks that bar (core/need_table.h).
    void goToNeedRoom(int bar);
    void ChangeCatSkin();
    // The need the cat asks for: 0 none, 1 toilet, 2 bath, 3 eat, 4 sleep, 5 play.
    int wantState() const;
    void state_change();
    void catrest(int id);
    void WaitClosePlay();
    void WaitCloseEat();
    void WaitCloseShit();
    void WaitCloseSleep();
    void WaitCloseBathe();
    void WaitCloseState();
    void del_bathe_effect();

    // ---- level and experience (core/level.cpp)
    int cat_level = 1;
    int cat_exp = 0;
    bool LevelUpAnima = false;
    int getExp() const { return cat_exp; }
    void setExp(int value);
    // Adds the points a need rose by; experience stops at the top of an int.
    void gainExp(int points);
    // The gold the level now stored pays (the level-up window shows it).
    int levelRewardCount() const;

    // ---- offline progress and pause (core/offline.cpp)
    pw::LocalDateTime onPauseTime;
    bool IsOnLoading = false;
    void offline_delstate();
    // Halves go to the even neighbour.
    static double nearest(double x);

    // ---- time stamps (core/stamps.cpp)
    static int DateTimeToStamp(const pw::LocalDateTime& time);
    static pw::LocalDateTime StampToDateTime(const std::string& text);
    int nowStamp() const;

    // ---- time reward (core/time_reward.cpp)
    bool timereward_canget = false;
    float del_reward_time = 0;
    double cur_timereward = 0;  // seconds until the gift is due
    int oldstate = 0;
    std::vector<std::string> Got_Prop_Buffer;
    void startTimeReward();
    void timeRewardCountdown();
    void GotTimeReward();
    void GotRewardTimeEffect();

    // -- the seasonal gift box (economy/seasonal_gift.cpp)
    void GotChritmasCloth();
    void GotChritmasUI();
    // Puts the seasonal box out from 20 to 31 December until the profile has its piece.
    void putOutSeasonalGift();

    // ---- rooms (core/rooms.cpp)
    // Content loaded on the first visit of each room in this scene load.
    bool FristGoToEatingRoom = false;
    bool FristGoToWCRoom = false;
    bool FristGoToSleepRoom = false;
    bool FristGoToPlayRoom = false;
    pw::GameObject* wc_water_uv = nullptr;  // the bathtub tap's running water
    bool IsBannerAD = false;                // the banner advert is on show
    void SelectRoom(int room);
    void SelectToolBar(int rid);
    void GoToGameScence();
    void GoToLivingRoom();
    void GoToEatingRoom();
    void GoToWcRoom();
    void GoToSleepRoom();
    void GoToPlayRoom();
    void WaitGoToPlayRoom();
    void GoToBathtub();
    void PlayEndToLive();
    void BatheToWC();
    void EndBatheToWC();
    void happyplayend();
    void EndSpecialState();
    void CloseHint();
    // The banner advert through the host bridge, when it is there.
    void hideBanner();
    void showBanner();
    void syncFoodBar();
    // Task rows under the task panel's list.
    pw::GameObject* newTaskRow(const TaskInfo& task, int slot);
    void clearTaskRows();
    void labelBackButton(const char* panel);
    // "Molly is tired" and the potion line, in the player's language.
    void showTiredHint();

    // ---- the bath's bubbles (cat/bathepaomo.cpp): on the cat now, and on its head
    int PaoPaoCount = 0;
    int PaoPaoHead = 0;

    // ---- economy (economy/game_root_economy.cpp)
    bool IsGotItemFinish = false;
    void GotProps(int itemid, int count);
    void SyncCoins();
    void SyncToyItems();
    void ShowAllBar();

    // -- daily tasks (economy/tasks.cpp)
    std::vector<TaskInfo> task_teams;
    std::vector<pw::Handle<pw::GameObject>> cur_tasks;  // the six rows, each with a TaskItem
    void refresh_task();
    void online_task();
    void draw_tasks();
    void get_tasks();
    int puttask(const std::vector<int>& teams);
    void TaskSorts();
    void ShowTask();
    void ShowTaskBtn();
    // -- sign-in (economy/sign_in.cpp)
    bool IsGetSign = false;  // today's reward can be collected; decided at start-up
    void SyncSignRewards();
    void SignReward();  // lays out the first calendar
    void RestSignRewards();
    void GetSignBtn();
    void ShowSignReward();
    // -- magic hat (economy/magic_hat.cpp)
    std::vector<pw::GameObject*> magic_rewards;  // the boxes on screen
    void Start_Magic();
    void Show_Magic();
    void Open_Magic();
    void draw_magic_reward();
    void ShowEatherMagic(int selectid, int id);
    void MagicOneReward();
    void MagicDoubleReward();
    void GotPropClose();
    void DelMagicRewards();
    // Credits the waiting prize that many times; false when none waits.
    bool creditMagicPrize(int times);
    void CloseSignReward();
    void SyncTaskPoint();
    void SyncMagicPoint();
    // Reports one care action of that kind to every current task row.
    void countTask(int kind);

    // -- inventory (economy/inventory.cpp)
    std::vector<FoodInfo> item_foods;  // the foods the food bar shows
    int FoodOfPen = 0;                 // eat points served and not yet eaten
    int ShowProp(int itemid) const;
    void SyncFoodItems();
    void SyncToyCount();

    // -- reward presentation (economy/got_it.cpp, economy/text_hint.cpp)
    pw::GameObject* TextHintPerfab = nullptr;
    bool IsFristHint = false;
    void ShowGotGoldBox(int count, int playcount);
    void GotItFinish();
    void WaitCloseGotIt();
    void FristOpenHint();
    // Shows the hint box with a message and the buttons of that kind.
    void showTextHint(int kind, const std::string& text);

    // -- shops and unlocking (economy/shop.cpp)
    int ShopFoodPage = 0;
    int ShopToyPage = 0;
    bool FristGoToShop = false;
    int UnLockType = 0;
    int UnLockMoney = 0;
    int UnLockId = 0;
    bool isfromplayroom = false;
    void GoToFoodShop();
    void GoToToyShop();
    void GoToGoldShop();
    void ShowShop(int id);
    void ChangeShopTT(int id);
    void ShopFoodLeft();
    void ShopFoodRight();
    void ShopToyLeft();
    void ShopToyRight();
    void OpenFoodShop();
    void OpenToyShop();
    void ShowGoldStone();
    void BuyUnLockGoods(int price, int itemid, int unlocktype);
    void BuyUnLock();
    void CloseBuyUnLockGoods();
    void CloseShopGolds();
    void GoldLess();
    void StoneLess();
    void Close_Magic();

    // ---- timed room gifts and potions (economy/room_gifts.cpp)
    void GotFishReward();
    void GotFlowerReward();
    void GotBatheReward();
    void GotSofaReward();
    void GotIceBoxReward();
    void BatheGotGoldEffect();
    void NengLiangPotion();
    void FuYuanPotion();
    void NaoZhongDing();

    // ---- play-room rides (minigames/rides.cpp)
    pw::Animator* cat_beng = nullptr;  // the trampoline cat, made on first use
    bool FristCatBeng = false;
    pw::Animator* cat_qiuqian = nullptr;  // the swing model
    pw::Animator* cat_slider = nullptr;   // the slide model
    void TrampolineShow();
    void TrampolineAction2();
    void TrampolineAction3();
    void TrampolineAction4();
    void TrampolineAction5();
    void TrampolineReturn();
    // Toys 8 and 9 hand over here once the cat has reached the toy.
    void GoToSwing();
    void EndSwingBtn();
    void SwingReturn();
    void GoToSlider();
    void SliderReturn();
    void GoToCaiBall();

    // ---- mini-games (minigames/game_root_minigames.cpp)
    // The mini-game panel's space-shooter button: off to the shooter's scene.
    void GoToMiNiGame();

    // ---- start screen, tutorial (frontend/game_root_frontend.cpp)
    int GuideStep = 0;
    void testGuide();
    void guideTick();
    // -- the tour itself (frontend/tutorial.cpp)
    void GuideButten();
    void GuideStepAdd();
    void GuideIntAdd();
    void GuideEnd();

    // ---- advert placements and rewarded videos (frontend/ads.cpp)
    int StepAD = 0;
    int playvideoid = 0;  // the open video box: 1 the magic-hat double prize, 0 the icon video
    bool FristShowPlayVideo = false;
    void GetStepAD();
    // The banner follows the panel switch: off under full-screen panels, on again
    // with the house view (outside the play room and the bathtub).
    void bannerForPanel(int uid);
    void bannerAfterPanelClose();
    void magicCanPlayVideo();
    void magicPlayVideo();
    void videoDoublePrize();
    void suspendCanPlayVideo();
    void SuspendBtn2();
    void SuspendBtn2Play();
    void PlayVideoLess();
    void PlayVideoBoxShow(int type);
    void PlayVideoBoxBtn();
    void CloseVideoBox();

    // -- the return dialog (frontend/return_dialog.cpp)
    bool fristGameReturn = false;
    pw::GameObject* GameReturn = nullptr;
    void ShowLittleGameReturn();
    void CloseLittleGameReturnYES();
    void CloseLittleGameReturnNO();

    // -- the suspended icons (frontend/suspend_icons.cpp)
    float SuspendTime = 120;
    int SuspendFinish = 0;
    int SuspendId = 0;
    int DisappearId = 1;
    bool SuspendIcon1 = false, SuspendIcon2 = false, SuspendIcon3 = false;
    void SuspendOn();
    void suspendTick();
    void ShowADSuspend();
    void Disappear(int id);
    void WaitForAppear();
    void ShowAndUp(int id);
    void SuspendBtn1();
    void SuspendBtn3();

    // -- photos, sharing, rating (frontend/photo_share.cpp)
    void ClosePhoto();
    void Share();
    void ShareOrRateReward();
    void ShowRate();
    void Rate();
    void CloseRate();
    void FaceBook();
    void FaceBookNo();
    void SavedPhotoHint();

    // -- the settings panel (frontend/settings_panel.cpp)
    void OpenSetting();
    void CloseSetting();
    // Apply ismusic / issound to the players (start-up and the switches).
    void SetMusic();
    void SetSound();
    // The switches: flip, store ("cat1_setting_music" / "_sound": 0 on, 1 off), apply.
    void SwitchMusic();
    void SwitchSound();
    void syncSettingSwitches();
    // Its two profile buttons (frontend/settings_transfer.cpp): write or read
    // "pawhouse-save.json" in the documents folder, confirmed in the hint box.
    void ExportProgress();
    void ImportProgress();
    void syncTransferButtons();

    // ---- components on "GameData" (null when the scene lacks one)
    CatController* cat() const { return cat_; }
    AnimationController* anima() const { return anima_; }
    AudioController* audio() const { return audio_; }
    void playGameSound(int id, float hold = 5.0f);
    void playMusic(int id, float volume = 1.0f);

    // The tutorial step from the store ("cat1_newplay_step").
    static int newplayStep();

private:
    // Start-up helpers.
    void bindScene();
    void bindNeedButtons();
    void showStoreNotice();
    pw::GameObject* ui(const char* path) const;
    pw::GameObject* house(const char* path) const;

    // Tick steps.
    bool normalTick();  // false: the frame ends here
    void commonTail();
    void decayStep(float rate, float& t, int (GameRoot::*get)() const, void (GameRoot::*set)(int));
    void valueChangeStep();
    void labelFades();
    void backKey();
    bool anyPressThisFrame() const;
    bool backPressedThisFrame() const;

    // Rides.
    void rideCamera(const glm::vec3& position);
    void trampolineJump(int id);
    void rideShown(const char* model, bool on);

    // Room gifts.
    int payRoomGift(const char* key, int rid, int unitSeconds);
    void spawnGiftCoin(const glm::vec3& start, const glm::vec3& middle, const glm::vec3& at);
    void wakeForPotion();

    // Tutorial helpers.
    static void setNewplayStep(int step);
    void guideShow(float fx, float fy, float hx, float hy, float w, float h, bool turned = false);
    void guideShowOn(pw::GameObject* target, float fx, float fy, float hx, float hy, float w, float h,
                     bool turned = false);
    pw::GameObject* guideHouse(const char* name) const;
    pw::GameObject* guideTile(const char* content, bool last) const;
    pw::GameObject* guideUi(const char* path) const;
    void guideHide();
    void guideOverlay(const char* name, bool on);
    void guideHideGroups();
    void guideButtons(const char* letters);
    void guideWant(int want);
    void guideIntoTub();
    void guideBathTick();
    bool catFree() const;

    // Need helpers.
    void setAfterDecay(int needCode, int value);
    void setPlainNeed(int bar, int value);
    void applyRates(const StateInfo& rates, float minutes);
    void needButton(int bar);

    // Cached interface components, bound once.
    pw::Image* fills_[5] = {};
    pw::Image* backgrounds_[5] = {};
    pw::Text* valueTexts_[5] = {};         // by bar order: play, eat, sleep, bathe, shit
    pw::CanvasGroup* valueAlpha_[5] = {};  // by fade order: play, eat, sleep, bathe, shit
    pw::CanvasGroup* gotShowAlpha_ = nullptr;
    pw::Image* playGaugeFill_ = nullptr;
    pw::GameObject* playGaugeEffect_ = nullptr;
    pw::Text* playGaugeText_ = nullptr;
    pw::Image* batheGaugeFill_ = nullptr;
    pw::GameObject* batheGaugeEffect_ = nullptr;
    pw::Text* batheGaugeText_ = nullptr;
    pw::GameObject* potionMarks_[2] = {};
    pw::Text* levelText_ = nullptr;
    pw::Image* expImages_[2] = {};
    pw::GameObject* allGameObject_ = nullptr;

    CatController* cat_ = nullptr;
    AnimationController* anima_ = nullptr;
    AudioController* audio_ = nullptr;
    ShowEffect* showEffect_ = nullptr;
    class SignReward* signReward_ = nullptr;

    float taskSecondCarry_ = 0;  // frame time not yet taken off timetasks
    bool pausedSinceStart_ = false;
    bool started_ = false;
};

}  // namespace pawhouse
