// The house controller's start-up: scene references, configuration,
// interface bindings, language, needs, level, and every subsystem in order.
#include <string>

#include "cat/animation_controller.h"
#include "cat/cat_controller.h"
#include "core/game_root.h"
#include "core/need_table.h"
#include "data/config_reader.h"
#include "data/language.h"
#include "data/res.h"
#include "data/saved_keys.h"
#include "data/store_notice.h"
#include "economy/show_effect.h"
#include "economy/sign_reward.h"
#include "frontend/audio_controller.h"
#include "platform/input/input.h"
#include "platform/log/log.h"
#include "platform/scene/camera.h"
#include "platform/scene/game_object.h"
#include "platform/scene/lookup.h"
#include "platform/scene/world.h"
#include "platform/store/profile_store.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace pawhouse {

// GameRoot is registered in parts: offline.cpp and rooms.cpp hold blocks of their own for other
// members of the same class.
PW_REFLECT(GameRoot) {
    r.field("UIRoot", &GameRoot::UIRoot);
    r.field("_GameData", &GameRoot::_GameData);
    r.field("MainGame", &GameRoot::MainGame);
    r.field("MainCamera", &GameRoot::MainCamera);
    r.field("MainGameObject", &GameRoot::MainGameObject);
    r.field("_GameMusic", &GameRoot::_GameMusic);
    r.field("cat_lv_text", &GameRoot::cat_lv_text);
    r.field("gold_text", &GameRoot::gold_text);
    r.field("money_text", &GameRoot::money_text);
    r.field("shop_gold_text", &GameRoot::shop_gold_text);
    r.field("shop_money_text", &GameRoot::shop_money_text);
    r.field("head_exp", &GameRoot::head_exp);
    r.field("head_effect", &GameRoot::head_effect);
    r.field("GuidesUI", &GameRoot::GuidesUI);
    r.field("FingerGuide", &GameRoot::FingerGuide);
    r.field("GuidePoint", &GameRoot::GuidePoint);
    r.field("GotItGameObject", &GameRoot::GotItGameObject);
    r.field("UI_Interface", &GameRoot::UI_Interface);
    r.field("magic_shade", &GameRoot::magic_shade);
    r.field("got_magic_btn", &GameRoot::got_magic_btn);
    r.field("magic_close", &GameRoot::magic_close);
    r.field("ToolBars", &GameRoot::ToolBars);
    r.field("Rooms", &GameRoot::Rooms);
    r.field("ShopsType", &GameRoot::ShopsType);
    r.field("StateValues", &GameRoot::StateValues);
    r.field("lashenheight", &GameRoot::lashenheight);
    r.field("IsChinese", &GameRoot::IsChinese);
    r.field("ismusic", &GameRoot::ismusic);
    r.field("issound", &GameRoot::issound);
    r.method("ReadItem", &GameRoot::ReadItem);
    r.method("testLangu", &GameRoot::testLangu);
    r.method("Setting", &GameRoot::Setting);
}

namespace {

// bindScene fills UI_Interface in this order and keeps a null for a panel it cannot find, so
// positions stay fixed. Inserting a name in the middle shifts all that follow.
const char* const kPanels[13] = {"MainUI",     "toolbar",    "Jigsaw",    "TimeReward", "MagicCat",
                                 "Task",       "Setting",    "Shopping",  "Photo",      "Fitting Room",
                                 "Furnitures", "SignReward", "LittleGame"};
// The order of CatStates, fills_ and the other per-bar arrays.
const char* const kBars[5] = {"play", "eat", "sleep", "bathe", "shit"};
// The order of Select_State and StateValues. It differs from kBars: index 2 is "sleep" there but
// "shit" here, so an index from one group must not be used in the other.
const char* const kSelectOrder[5] = {"play", "eat", "shit", "bathe", "sleep"};

}  // namespace

// The path is relative to the Canvas root. A miss gives null and a warning on each call, so code
// that expects a node may be absent searches UIRoot directly instead.
pw::GameObject* GameRoot::ui(const char* path) const {
    pw::GameObject* found = UIRoot ? UIRoot->find(path) : nullptr;
    if (!found) PW_WARN_AT(owner(), "the house has no interface node \"Canvas/%s\"", path);
    return found;
}

pw::GameObject* GameRoot::house(const char* path) const {
    pw::GameObject* found = MainGame ? MainGame->find(path) : nullptr;
    if (!found) PW_WARN_AT(owner(), "the house has no object \"MainGame/%s\"", path);
    return found;
}

int GameRoot::newplayStep() {
    // Read every frame: the key is made once, not per call.
    static const std::string key(keys::NewPlayStep);
    // A profile without the key reads as step 0, which keeps a new player below the thresholds of
    // 18 and 20 tested elsewhere.
    return pw::profileStore().getInt(key, 0);
}

// The order carries dependencies: scene references come before any lookup, tables before rates,
// stored needs before the charge for time away, and sign-in before the living room opens. started_
// is set near the end, once these steps are through.
void GameRoot::start() {
    pw::World& w = world();

    // Full-screen backgrounds are twice as tall on very wide screens.
    const int aspect = w.screenSize.y > 0 ? w.screenSize.x / w.screenSize.y : 1;
    // The aspect is an integer division: 1920 by 1080 gives 1 and a height of 980, while 2400 by
    // 1080 gives 2 and a height of 1960. The result is applied to the backgrounds further down.
    lashenheight = 980.0f * static_cast<float>(aspect);

    // Scene references, the configuration, the interface bindings.
    bindScene();
    ReadItem();
    if (Res::StateInfos.empty()) {
        // The shipped tables are broken: the house cannot run without its rates.
        PW_ERROR_AT(owner(), "the house does not start: the configuration could not be read");
        // Leaving here means no buttons are bound, no needs are loaded and started_ is not set by
        // this call.
        return;
    }

    // The interface language.
    testLangu();

    // The need-bar buttons.
    bindNeedButtons();

    // The daytime rates.
    cur_state = 1;
    // cur_state, set just before, is also the row by which onApplicationPause charges a pause;
    // time with the game closed is charged by row 4 instead.
    state_change();

    // Needs: drawn as stored, then passed through their setters.
    pw::ProfileStore& store = pw::profileStore();
    // All five fields are filled before the first setter runs, so a setter that looks at another
    // need finds its stored value. A missing key reads as 0.
    for (const NeedInfo& n : kNeeds) this->*n.value = store.getInt(n.key, 0);
    // The loop counts in kNeeds order, and displayId turns that position into the id that
    // set_state_value expects.
    for (int bar = 0; bar < need::Count; ++bar)
        set_state_value(need::displayId(bar), this->*kNeeds[bar].value, false);
    setPlay(cat_play_value);
    setBathe(cat_bathe_value);
    setEat(cat_eat_value);
    setShit(cat_shit_value);
    setSleep(cat_sleep_value);

    // Level and experience (a stored surplus levels up at once).
    cat_level = store.getInt(keys::PropertyLevel, 0);
    if (cat_level < 1) {
        // No cat chosen yet (or a damaged key): start from the first level.
        PW_WARN_AT(owner(), "stored level %d is not a level; starting at level 1", cat_level);
        // A missing key reads as 0, so a fresh profile comes through here as well as a damaged
        // one.
        cat_level = 1;
    }
    if (levelText_) levelText_->text = std::to_string(cat_level);
    // Comes after cat_level has its final value, because a surplus of experience raises the level
    // from there.
    setExp(store.getInt(keys::PropertyExp, 0));

    // The time reward and the floating bars.
    startTimeReward();
    ShowAllBar();

    // Time away while the game was closed.
    if (newplayStep() > 20) {
        del_offline_time = 60;
        // Has to follow the loading of the needs, since the charge is subtracted from the current
        // values and loading afterwards would wipe it out. Time is rounded to whole minutes with
        // halves going to even: 90 seconds away is 1.5 and charges 2, and 150 seconds is 2.5 and
        // also charges 2.
        offline_delstate();
    }

    // The daily tasks, the settings and the main view.
    refresh_task();
    online_task();
    Setting();
    ManagerUI(panel::MainUI);

    // Sign-in, the magic hat, the toy bar and the cat's look.
    if (signReward_) signReward_->StartSignReward();
    // Sign-in is started before GoToGameScence below, which asks IsGetSign whether to open the
    // reward panel.
    SyncSignRewards();
    Start_Magic();
    SyncToyItems();
    if (cat_) {
        cat_->SelectCatShow();
        cat_->PutOnCloth();
    }

    // The living room, and the need labels fading after a while.
    GoToGameScence();
    invoke("WaitCloseState", 4.0);

    // The house follows one finger only.
    w.service<pw::Input>().setMultiTouchEnabled(false);

    // Full-screen backgrounds.
    for (const char* path : {"MagicCat/BG", "Jigsaw/Jigsaw_bg", "Photo/BG"}) {
        // Searched without ui(), so a background missing from the scene is skipped with no
        // warning.
        if (auto* rect = pw::componentOf<pw::RectTransform>(UIRoot ? UIRoot->find(path) : nullptr))
            rect->sizeDelta = {1920.0f, lashenheight};
    }

    // The tutorial check, the coin displays and the floating icons.
    testGuide();
    SyncCoins();
    SuspendOn();
    started_ = true;
    showStoreNotice();
    putOutSeasonalGift();
}

// Borrows the two text lines of the Hint panel that showTiredHint also uses. Each of them
// therefore sets both lines anew and relies on nothing left there by the other.
void GameRoot::showStoreNotice() {
    // Told once per run, however often the house loads.
    static bool told = false;
    const std::string notice = storeNoticeText(pw::profileStore(), IsChinese);
    if (told || notice.empty()) return;
    // The flag is static, so it outlives this object and holds when the house is loaded again. It
    // is raised before the panel is looked up, so a scene without the panel still uses up the one
    // showing.
    told = true;
    pw::GameObject* hint = UIRoot ? UIRoot->find("Hint") : nullptr;
    auto* line = pw::componentOf<pw::Text>(hint ? hint->find("wantplay/Text") : nullptr);
    auto* second = pw::componentOf<pw::Text>(hint ? hint->find("wantplay/Text2") : nullptr);
    // The first line is required and the second optional: with nowhere to put the notice, the
    // panel stays as it is.
    if (!hint || !line) return;
    line->text = notice;
    if (second) second->text.clear();
    hint->setActive(true);
}

// Caches the nodes and components used by the rest of the class. UIRoot and MainGame come first
// because ui() and house() search below them. Missing nodes are stored as null, so users of these
// fields have to check.
void GameRoot::bindScene() {
    pw::World& w = world();
    UIRoot = w.find("Canvas");
    _GameData = &gameObject();
    MainGame = w.find("MainGame");
    if (pw::GameObject* camera = w.find("Main Camera")) MainCamera = camera->getComponent<pw::Camera>();
    // A music object set earlier is kept; the roots above are looked up afresh each time.
    if (!_GameMusic) _GameMusic = w.find("GameMusic");
    if (!UIRoot) PW_ERROR_AT(owner(), "the house has no \"Canvas\"; the interface stays unbound");
    if (!MainGame) PW_ERROR_AT(owner(), "the house has no \"MainGame\"");

    // The controllers are components of the same object as this one. Any of them may be absent,
    // hence the null tests before their use.
    cat_ = getComponent<CatController>();
    anima_ = getComponent<AnimationController>();
    audio_ = getComponent<AudioController>();
    showEffect_ = getComponent<ShowEffect>();
    signReward_ = getComponent<pawhouse::SignReward>();

    cat_lv_text = ui("MainUI/head/lv");
    gold_text = ui("MainUI/gold/Text");
    money_text = ui("MainUI/money/Text");
    shop_gold_text = ui("Shopping/GoldTittle/Text");
    shop_money_text = ui("Shopping/MoneyTittle/Text");
    head_exp = ui("MainUI/head/exp");
    head_effect = ui("MainUI/head/effect");
    GuidesUI = ui("Guides");
    FingerGuide = ui("Guides/Finger");
    GuidePoint = ui("Guides/Point");
    GotItGameObject = ui("GotShow");

    // Lists filled with push_back are cleared first, so binding again does not double their
    // entries.
    UI_Interface.clear();
    for (const char* panel : kPanels) UI_Interface.push_back(ui(panel));
    magic_shade = ui("MagicCat/Shade");
    got_magic_btn = ui("MagicCat/Btn");
    magic_close = ui("MagicCat/Close");
    ToolBars = {ui("toolbar/plays"), ui("toolbar/foods")};
    // The position in this list is the room number used by SelectRoom and by the first-visit
    // loads: 0 living, 1 eating, 2 sleep, 3 bath, 4 play.
    Rooms.clear();
    for (const char* room :
         {"AllGameObject/living_room", "AllGameObject/eat_room", "AllGameObject/sleep_room",
          "AllGameObject/bath_room", "AllGameObject/play_room"})
        Rooms.push_back(house(room));
    ShopsType = {ui("Shopping/Food"), ui("Shopping/Gold"), ui("Shopping/Toy")};
    allGameObject_ = house("AllGameObject");

    Select_State.clear();
    StateValues.clear();
    for (const char* need : kSelectOrder) {
        Select_State.push_back(ui(("MainUI/" + std::string(need) + "/select").c_str()));
        StateValues.push_back(ui(("MainUI/" + std::string(need) + "/value").c_str()));
    }
    // Three groups of five in bar order: the bar, its fill at +5, its background at +10. For
    // "sleep", bar 2, entry 2 is MainUI/sleep, entry 7 is MainUI/sleep/sleep2 and entry 12 is
    // MainUI/sleep/bg.
    CatStates.assign(15, nullptr);
    for (int i = 0; i < 5; ++i) {
        const std::string bar = std::string("MainUI/") + kBars[i];
        CatStates[i] = ui(bar.c_str());
        CatStates[i + 5] = ui((bar + "/" + kBars[i] + "2").c_str());
        CatStates[i + 10] = ui((bar + "/bg").c_str());
        fills_[i] = pw::componentOf<pw::Image>(CatStates[i + 5]);
        backgrounds_[i] = pw::componentOf<pw::Image>(CatStates[i + 10]);
        // Labels are looked up in bar order here; StateValues keeps the select order.
        pw::GameObject* label = UIRoot ? UIRoot->find(bar + "/value") : nullptr;
        // Text and fade come from one node. The loop above has already reported a missing one
        // through ui(), so this second search is silent.
        valueTexts_[i] = pw::componentOf<pw::Text>(label);
        valueAlpha_[i] = pw::componentOf<pw::CanvasGroup>(label);
    }

    playGaugeFill_ = pw::componentOf<pw::Image>(ui("playroom/play/fill"));
    playGaugeEffect_ = ui("playroom/play/effect");
    playGaugeText_ = pw::componentOf<pw::Text>(ui("playroom/play/Value"));
    batheGaugeFill_ = pw::componentOf<pw::Image>(ui("batheroom/bathe/fill"));
    batheGaugeEffect_ = ui("batheroom/bathe/effect");
    // This label sits directly under "batheroom", not under its gauge as in the play room.
    batheGaugeText_ = pw::componentOf<pw::Text>(ui("batheroom/Value"));
    potionMarks_[0] = ui("sleeproom/potion1");
    potionMarks_[1] = ui("livingroom/potion1");
    // These last lines take components from nodes bound above, so they must stay below those
    // assignments.
    levelText_ = pw::componentOf<pw::Text>(cat_lv_text);
    expImages_[0] = pw::componentOf<pw::Image>(head_exp);
    expImages_[1] = pw::componentOf<pw::Image>(head_effect);
    gotShowAlpha_ = pw::componentOf<pw::CanvasGroup>(GotItGameObject);
}

void GameRoot::bindNeedButtons() {
    for (int i = 0; i < need::Count; ++i) {
        auto* button = pw::componentOf<pw::Button>(CatStates[i]);
        if (!button) continue;
        // i is captured by value, so each button keeps its own bar number. Listeners are added and
        // not replaced: a second call on the same buttons would make one press count twice.
        button->addListener([this, i] { needButton(i); });
    }
}

void GameRoot::ReadItem() {
    std::string error;
    // The leading :: picks the free function; a bare name would find this member, which takes no
    // argument. Failure is only logged here, and start() decides by testing whether StateInfos is
    // empty.
    if (!::pawhouse::ReadItem(&error)) PW_ERROR_AT(owner(), "configuration: %s", error.c_str());
}

// Needs UIRoot from bindScene, and must run before any text that is chosen by IsChinese, such as
// the hints and the back buttons. CanvasPhoto is a separate root, so it is looked up on its own.
void GameRoot::testLangu() {
    IsChinese = systemIsChinese();
    applyLanguageTwins(UIRoot, world().find("CanvasPhoto"), IsChinese);
}

void GameRoot::Setting() {
    pw::ProfileStore& store = pw::profileStore();
    // 0 is on, 1 is off.
    ismusic = store.getInt(keys::SettingMusic, 0) == 0;
    // Any stored value but 0 counts as off, and a missing key as on. Both flags are set before
    // SetMusic and SetSound are called.
    issound = store.getInt(keys::SettingSound, 0) == 0;
    SetMusic();
    SetSound();
}

// Without an AudioController this and playMusic do nothing, so callers need no test of their own.
void GameRoot::playGameSound(int id, float hold) {
    if (audio_) audio_->PlayGameSound(id, hold, false);
}

void GameRoot::playMusic(int id, float volume) {
    if (audio_) audio_->PlayMusic(id, volume);
}

}  // namespace pawhouse
