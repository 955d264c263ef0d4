/*
 * Runs the start screen, from its first display to the request for the next scene. awake finds the
 * panels, settles which music object to use and shows the start panel. start_game then leads
 * through starttonext either straight to test, when a cat is already saved, or to the selection
 * panel, where SelectCatBtn stores the new game and goes on to test. test shows the loading panel
 * and loads "StartLoading". IsStart and IsSelect make repeated presses harmless, and the sound
 * goes through the LoadAudioController on the same object.
 */
#include "frontend/loading.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/game_codes.h"
#include "data/language.h"
#include "data/saved_keys.h"
#include "frontend/load_audio_controller.h"
#include "platform/host/host.h"
#include "platform/input/input.h"
#include "platform/input/keys.h"
#include "platform/log/log.h"
#include "platform/scene/game_object.h"
#include "platform/scene/lookup.h"
#include "platform/scene/world.h"
#include "platform/store/profile_store.h"
#include "platform/ui/button.h"
#include "platform/ui/carousel.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace pawhouse {

PW_REFLECT(loading) {
    r.field("UI_root", &loading::UI_root);
    r.field("StartGame", &loading::StartGame);
    r.field("LoadingGame", &loading::LoadingGame);
    r.field("SelectGame", &loading::SelectGame);
    r.field("loadingimg", &loading::loadingimg);
    r.field("fillmengtext", &loading::fillmengtext);
    r.field("select_cat_btn", &loading::select_cat_btn);
    r.field("select_cat_btn_e", &loading::select_cat_btn_e);
    r.field("cat_id", &loading::cat_id);
    r.field("lashenheight", &loading::lashenheight);
    r.field("IsStart", &loading::IsStart);
    r.field("IsSelect", &loading::IsSelect);
    r.method("ShowMusic", &loading::ShowMusic);
    r.method("SetMusic", &loading::SetMusic);
    r.method("testLangu", &loading::testLangu);
    r.method("start_game", &loading::start_game);
    r.method("starttonext", &loading::starttonext);
    r.method("select_cat", &loading::select_cat);
    r.method("test", &loading::test);
    r.method("SelectCatBtn", &loading::SelectCatBtn);
    r.method("MoreGame", &loading::MoreGame);
    r.method("ShowOffer", &loading::ShowOffer);
}

namespace {

// Texts with an English twin on the start screen: the Chinese node first.
const char* const kTwins[][2] = {
    {"Select/Buy", "Select/Buy_e"},
    {"Select/Scroll View/cat_0/name", "Select/Scroll View/cat_0/name_e"},
    {"Select/Scroll View/cat_1/name", "Select/Scroll View/cat_1/name_e"},
    {"Select/Scroll View/cat_2/name", "Select/Scroll View/cat_2/name_e"},
    {"Start/Logo_c", "Start/Logo_e"},
    {"Start/more/cn", "Start/more/en"},
    // Captions of our own layout.
    {"Start/start/cn", "Start/start/en"},
    {"Select/title", "Select/title_e"},
};

}  // namespace

// Returns null after logging the path, so a missing node costs a warning and callers must accept
// null.
pw::GameObject* loading::ui(const char* path) const {
    pw::GameObject* g = UI_root ? UI_root->find(path) : nullptr;
    if (!g) PW_WARN_AT(owner(), "the start screen has no \"%s\"", path);
    return g;
}

void loading::show(const char* path, bool on) const {
    if (pw::GameObject* g = ui(path)) g->setActive(on);
}

LoadAudioController* loading::audio() const {
    return getComponent<LoadAudioController>();
}

void loading::keepOneMusicObject() {
    // Coming back from the house, the "GameMusic" kept from the last start is
    // still there beside this scene's own: the older one goes, and the start
    // screen's sound is this scene's.
    pw::World& w = world();
    pw::GameObject* own = nullptr;
    // Persistent objects of this name come from an earlier start and are destroyed; the first one
    // that is not persistent becomes this screen's own.
    for (pw::GameObject* root : w.roots()) {
        if (root->name() != "GameMusic") continue;
        if (w.isPersistent(root))
            w.destroy(root);
        else if (!own)
            own = root;
    }
    // Stored before the early returns below, so start_game can carry the object into the next
    // scene even when no LoadAudioController is present.
    music_ = pw::Handle<pw::GameObject>(own);
    LoadAudioController* a = audio();
    if (!a) {
        PW_WARN_AT(owner(), "the start screen has no LoadAudioController; it stays silent");
        return;
    }
    if (!own) {
        PW_WARN_AT(owner(), "the start scene has no \"GameMusic\"; it stays silent");
        return;
    }
    a->GameMusic = pw::Handle<pw::AudioSource>(own->getComponent<pw::AudioSource>());
    pw::GameObject* effects = own->find("Effects");
    a->GameSound = pw::Handle<pw::AudioSource>(effects ? effects->getComponent<pw::AudioSource>() : nullptr);
}

void loading::awake() {
    pw::World& w = world();
    // Has to come first, because ui() searches beneath UI_root. References already set by the
    // scene are kept; the rest are found by path.
    if (!UI_root) UI_root = &gameObject();
    if (!StartGame) StartGame = ui("Start");
    if (!LoadingGame) LoadingGame = ui("Loading");
    if (!SelectGame) SelectGame = ui("Select");
    if (!loadingimg) loadingimg = pw::componentOf<pw::Image>(ui("Loading/fillment"));
    if (!fillmengtext) fillmengtext = pw::componentOf<pw::Text>(ui("Loading/Text"));
    if (!select_cat_btn) select_cat_btn = pw::componentOf<pw::Button>(ui("Select/Buy"));
    if (!select_cat_btn_e) select_cat_btn_e = pw::componentOf<pw::Button>(ui("Select/Buy_e"));
    // Must run before ShowMusic, which plays through the GameMusic handle set in here.
    keepOneMusicObject();

    if (StartGame) StartGame->setActive(true);
    if (LoadingGame) LoadingGame->setActive(false);
    if (SelectGame) SelectGame->setActive(false);
    ShowMusic();
    testLangu();

    // Whole-number division: 1920 by 1080 gives 1 and a height of 980, while 2160 by 1080 gives 2
    // and 1960. A screen height of 0 falls back to 1 instead of dividing by zero.
    const int aspect = w.screenSize.y > 0 ? w.screenSize.x / w.screenSize.y : 1;
    lashenheight = 980.0f * static_cast<float>(aspect);
    for (const char* path : {"Start/Bg", "Select/Bg", "Loading/BG"})
        if (auto* rect = pw::componentOf<pw::RectTransform>(ui(path)))
            rect->sizeDelta = {1920.0f, lashenheight};

    // Multiplied before dividing, since 200 / 1920 alone would be 0 in integers. A width of 1920
    // gives 200 and a width of 1280 gives 133.
    const int size = w.screenSize.x * 200 / 1920;
    SetIconAD(size, size);
    IsStart = false;

    // cat_id follows the carousel only when it comes to rest; SelectCatBtn covers a press made
    // while it still moves.
    if (auto* carousel = pw::componentOf<pw::Carousel>(ui("Select/Scroll View")))
        carousel->addSettledListener([this](int index) { cat_id = index; });
}

void loading::update() {
    const pw::Input& input = world().service<pw::Input>();
    // Enter or space presses the button in view, as a desktop player expects.
    if (input.keyDown(pw::key::Return) || input.keyDown(pw::key::Space)) {
        // The start panel is tested first, and a hidden panel does not react. Once the loading
        // panel has replaced both, these keys do nothing.
        if (StartGame && StartGame->activeInHierarchy())
            start_game();
        else if (SelectGame && SelectGame->activeInHierarchy())
            SelectCatBtn();
    }
    if (!input.backPressed()) return;
    // The host decides what the back key does on the start screen.
    pw::GameObject* pay = world().find("GamePay");
    pw::Component* bridge = pay ? pay->getComponent("GamePay") : nullptr;
    // The bridge is reached by name through reflection. If it is absent or the call fails, the
    // host gets the same "onBackPressed" directly.
    if (!bridge || !pw::reflect::call(*bridge, "ReturnGame")) pw::callHost("onBackPressed");
}

// On a screen 1920 wide with a size of 200, the host receives "1720", "1720", "200", "200".
void loading::SetIconAD(int w, int h) {
    const int width = world().screenSize.x;
    // The y coordinate is the screen width less the size, as the host expects it.
    OpenIconAD(std::to_string(width - w), std::to_string(width - w), std::to_string(w), std::to_string(h));
}

void loading::OpenIconAD(const std::string& x, const std::string& y, const std::string& w,
                         const std::string& h) {
    pw::callHost("showOptAD", {x, y, w, h});
}

void loading::ShowMusic() {
    pw::ProfileStore& store = pw::profileStore();
    store.setInt(keys::SettingMusic, 0);  // the start screen always switches music on
    const bool on = store.getInt(keys::SettingMusic, 0) != 1;
    if (LoadAudioController* a = audio(); a && a->GameMusic && on) {
        a->GameMusic->setEnabled(true);
        // A track already playing is left alone, so it does not start over.
        if (!a->GameMusic->isPlaying()) a->GameMusic->play();
    }
    show("Start/Music", on);
    show("Start/Musicc", !on);
}

void loading::SetMusic() {
    pw::ProfileStore& store = pw::profileStore();
    // Holds the state before the press, which is also the new enabled value. With 0 stored it is
    // false: the source is disabled, "Start/Musicc" appears and 1 is stored. The next press reads
    // 1 and reverses all of that. A missing key counts as music on.
    const bool off = store.hasKey(keys::SettingMusic) && store.getInt(keys::SettingMusic, 0) != 0;
    if (LoadAudioController* a = audio(); a && a->GameMusic) a->GameMusic->setEnabled(off);
    show("Start/Music", off);
    show("Start/Musicc", !off);
    store.setInt(keys::SettingMusic, off ? 0 : 1);
    // Played on the effect channel, a separate source from the music that was just switched.
    if (LoadAudioController* a = audio()) a->PlaySound(startsound::Button, false);
}

void loading::testLangu() {
    const bool chinese = systemIsChinese();
    for (const auto& twin : kTwins) {
        show(twin[0], chinese);
        show(twin[1], !chinese);
    }
    // Comes after the loop and hides the parent node, so neither of its two captions shows,
    // whichever the loop switched on.
    show("Start/more", false);
}

void loading::start_game() {
    // A second press, by button or key, must not repeat the sound or the scene request; awake
    // clears the flag.
    if (IsStart) return;
    IsStart = true;
    if (LoadAudioController* a = audio()) a->PlaySound(startsound::Start, false);
    // Must precede starttonext, which may load the next scene at once. The house's AudioController
    // then finds this object by its name and keeps using it.
    if (pw::GameObject* music = music_.get()) world().dontDestroyOnLoad(music);
    starttonext();
    pw::callHost("hideOptAD");
}

void loading::starttonext() {
    // The presence of the key marks an existing game; its value is not looked at here.
    if (pw::profileStore().hasKey(keys::PlayerCat))
        test();
    else
        select_cat();
}

void loading::select_cat() {
    if (StartGame) StartGame->setActive(false);
    if (SelectGame) SelectGame->setActive(true);
}

void loading::test() {
    if (StartGame) StartGame->setActive(false);
    if (SelectGame) SelectGame->setActive(false);
    // The loading panel is switched on before the scene is requested, so it is what shows during
    // the wait.
    if (LoadingGame) LoadingGame->setActive(true);
    world().loadScene("StartLoading");
}

// The flag lets one press through, so a new game is written once. While the carousel moves, its
// position is rounded and clamped to the items: with three cats 1.6 becomes 2, and 2.7 rounds to 3
// but is held at 2. The inner max keeps the upper limit at 0 for an empty carousel, as std::clamp
// needs a lower limit no greater than the upper.
void loading::SelectCatBtn() {
    if (IsSelect) return;
    IsSelect = true;
    // A kitten still gliding in is reported only once at rest; the player chose
    // the one nearest the centre.
    if (auto* carousel = pw::componentOf<pw::Carousel>(ui("Select/Scroll View"));
        carousel && carousel->moving())
        cat_id = std::clamp(static_cast<int>(std::lround(carousel->position())), 0,
                            std::max(0, carousel->itemCount() - 1));
    // The choice is stored before test() requests the scene that follows.
    keys::writeNewGame(pw::profileStore(), cat_id);
    PW_INFO_AT(owner(), "a new game with cat %d", cat_id);
    if (LoadAudioController* a = audio()) a->PlaySound(startsound::Button, false);
    test();
}

void loading::MoreGame() {
    if (LoadAudioController* a = audio()) a->PlaySound(startsound::Button, false);
    pw::callHost("More");
}

void loading::ShowOffer() {
    pw::callHost("showOffer");
}

}  // namespace pawhouse
