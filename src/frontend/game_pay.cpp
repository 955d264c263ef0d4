/*
 * Carries calls from the game to the host and messages from the host back into the game. Outgoing
 * methods all pass through send, which drops the call when no usable host is known. Incoming
 * messages reach deliver, which finds the scene's GamePay, checks the name against isMessage and
 * calls the method through reflection. The handlers mostly forward to the GameRoot on "GameData",
 * looked up afresh each time. Some rewards are paid by a delayed second method, and the one-time
 * ones are guarded by a key in the profile store.
 */
#include "frontend/game_pay.h"

#include <charconv>
#include <set>

#include "core/game_root.h"
#include "data/saved_keys.h"
#include "frontend/photo_share.h"
#include "frontend/return_tt.h"
#include "platform/device/device.h"
#include "platform/host/host.h"
#include "platform/log/log.h"
#include "platform/scene/game_object.h"
#include "platform/scene/world.h"
#include "platform/store/profile_store.h"

namespace pawhouse {

// deliver reaches its targets by name through this table, so a new incoming message needs an entry
// here as well as in isMessage.
PW_REFLECT(GamePay) {
    r.method("InitAndroid", &GamePay::InitAndroid);
    r.method("MyShowToast", &GamePay::MyShowToast);
    r.method("HideBannerAD", &GamePay::HideBannerAD);
    r.method("MyShowDialog", &GamePay::MyShowDialog);
    r.method("GetADTwo", &GamePay::GetADTwo);
    r.method("IsHaveVideo", &GamePay::IsHaveVideo);
    r.method("PlayVideo", &GamePay::PlayVideo);
    r.method("PlayVideoSuspend", &GamePay::PlayVideoSuspend);
    r.method("Share", &GamePay::Share);
    r.method("ShowFaceBook", &GamePay::ShowFaceBook);
    r.method("RateGame", &GamePay::RateGame);
    r.method("IsNativeLoaded", &GamePay::IsNativeLoaded);
    r.method("ShowNativeAD", &GamePay::ShowNativeAD);
    r.method("HideNativeAD", &GamePay::HideNativeAD);
    r.method("MoreGame", &GamePay::MoreGame);
    r.method("ShowOffer", &GamePay::ShowOffer);
    r.method("GetPicturePath", &GamePay::GetPicturePath);
    r.method("SyncPhoto", &GamePay::SyncPhoto);
    r.method("ReturnGame", &GamePay::ReturnGame);
    r.method("IsHaveVideoCallBack", &GamePay::IsHaveVideoCallBack);
    r.method("PlayVideoCallBack", &GamePay::PlayVideoCallBack);
    r.method("PlayVideoSuspendCallback", &GamePay::PlayVideoSuspendCallback);
    r.method("ShareCallBack", &GamePay::ShareCallBack);
    r.method("FaceBookCallBack", &GamePay::FaceBookCallBack);
    r.method("IsNativeCallBack", &GamePay::IsNativeCallBack);
    r.method("OfferCallback", &GamePay::OfferCallback);
    r.method("PicturePath", &GamePay::PicturePath);
    r.method("SyncPhotoCallback", &GamePay::SyncPhotoCallback);
    r.method("appquit", &GamePay::appquit);
    r.method("loginedmessgae", &GamePay::loginedmessgae);
    r.method("ShowLoading", &GamePay::ShowLoading);
    r.method("HideLoading", &GamePay::HideLoading);
    r.method("GetADOne", &GamePay::GetADOne);
    r.method("PlayVideoSuspendGotItem", &GamePay::PlayVideoSuspendGotItem);
    r.method("ShareGotItem", &GamePay::ShareGotItem);
    r.method("FaceBookGotItem", &GamePay::FaceBookGotItem);
}

namespace {

GamePay* g_instance = nullptr;

// The host addresses its messages to the object "GamePay" of the running scene.
// Only the incoming messages may be named: a host cannot make the game call
// itself (share, show adverts...) by sending an outgoing method's name.
void deliver(pw::World& world, const pw::HostMessage& m) {
    // Looked up for each message instead of using g_instance, so the receiver is the GamePay of
    // the scene running at that moment.
    pw::GameObject* object = world.find("GamePay");
    GamePay* pay = object ? object->getComponent<GamePay>() : nullptr;
    if (!pay) {
        PW_WARN("host message %s(%s): no GamePay in scene \"%s\"; dropped", m.method.c_str(), m.arg.c_str(),
                world.sceneName().c_str());
        return;
    }
    if (!GamePay::isMessage(m.method)) {
        PW_WARN("host message %s(%s): GamePay has no such message; ignored", m.method.c_str(), m.arg.c_str());
        return;
    }
    // ShowLoading, HideLoading and GetADOne take no parameter, so the host's string is dropped for
    // them; the other messages receive it unchanged.
    const pw::MethodInfo* method = pay->typeInfo().findMethod(m.method);
    pw::reflect::call(*pay, m.method,
                      method && method->arity == 1 ? pw::Value::string(m.arg) : pw::Value::none());
}

}  // namespace

GamePay* GamePay::GetInstance() {
    return g_instance;
}

// Names must match exactly, odd spellings included. The delayed payment methods such as
// ShareGotItem are registered for reflection but not listed here, so deliver refuses them.
bool GamePay::isMessage(const std::string& method) {
    static const std::set<std::string> kMessages = {"IsHaveVideoCallBack",
                                                    "PlayVideoCallBack",
                                                    "PlayVideoSuspendCallback",
                                                    "ShareCallBack",
                                                    "FaceBookCallBack",
                                                    "IsNativeCallBack",
                                                    "OfferCallback",
                                                    "PicturePath",
                                                    "SyncPhotoCallback",
                                                    "appquit",
                                                    "loginedmessgae",
                                                    "ShowLoading",
                                                    "HideLoading",
                                                    "GetADOne"};
    return kMessages.count(method) > 0;
}

// For n = 3 the result ends in "/Screenshots//CatPhoto3.jpg"; the doubled slash is part of the
// string the host receives.
std::string GamePay::photoPath(int n) {
    return pw::device::persistentDataPath() + "/Screenshots/" + "/CatPhoto" + std::to_string(n) + ".jpg";
}

// The bridge is there for the house's own start-up (its first banner).
void GamePay::awake() {
    g_instance = this;
    pw::setHostMessageReceiver(deliver);
    findHost();
}

void GamePay::start() {
    InitAndroid();
}

void GamePay::findHost() {
    pw::Host& host = pw::host();
    // A host of kind "null" is stored as a null pointer, so one pointer test covers having no
    // host.
    activity = host.kind() == "null" ? nullptr : &host;
}

void GamePay::onDestroy() {
    // If a newer GamePay has already woken, the pointer is its own and must survive the older
    // one's destruction.
    if (g_instance == this) g_instance = nullptr;
}

// Each step needs the one before; a missing host or house ends it quietly.
void GamePay::InitAndroid() {
    findHost();
    if (!activity) {
        PW_INFO_AT(owner(), "no host: no adverts, no host-paid rewards");
        return;
    }
    GameRoot* game = root();
    if (!game) return;
    // The flag lives on GameRoot, so a second call asks for no second banner but still requests
    // the picture path.
    if (!game->IsBannerAD) {
        MyShowToast();
        game->IsBannerAD = true;
    }
    GetPicturePath();
}

// Null when the scene has no "GameData" or it carries no GameRoot; callers have to test the
// result.
GameRoot* GamePay::root() const {
    pw::GameObject* data = world().find("GameData");
    return data ? data->getComponent<GameRoot>() : nullptr;
}

// The address is compared before activity is used, so a replaced host is not called through the
// old pointer. Calls are dropped until awake or InitAndroid runs findHost again.
void GamePay::send(const char* method, const std::vector<std::string>& args) {
    // The host may have been replaced since start-up (a test, a restart).
    if (!activity || activity != &pw::host()) return;
    activity->call(method, args);
}

// ---- outgoing

void GamePay::MyShowToast() {
    send("showBannerAD");
}
void GamePay::HideBannerAD() {
    send("hideBannerAD");
}
void GamePay::MyShowDialog() {
    send("ShowAdInterstitial", {"1"});
}
void GamePay::GetADTwo() {
    send("showSuccessAdBegin");
}
void GamePay::IsHaveVideo(const std::string& videoid) {
    send("IsHaveVideo", {videoid});
}
void GamePay::PlayVideo() {
    send("PlayVideo");
}
void GamePay::PlayVideoSuspend() {
    send("playRewardVideo");
}
void GamePay::Share() {
    // The photo number is read at the moment of sharing; with none saved it is 0, which names
    // CatPhoto0.jpg.
    send("share", {photoPath(pw::profileStore().getInt(keys::PhotoId, 0))});
}
void GamePay::ShowFaceBook() {
    send("showfacebook");
}
void GamePay::RateGame() {
    send("comment");
}
void GamePay::IsNativeLoaded() {
    send("IsNativeShow");
}
void GamePay::ShowNativeAD() {
    send("showNativeAd");
}
void GamePay::HideNativeAD() {
    send("hideNativeAd");
}
void GamePay::MoreGame() {
    send("More");
}
void GamePay::ShowOffer() {
    send("showOffer");
}
void GamePay::GetPicturePath() {
    send("GetCapturePathe");
}
void GamePay::SyncPhoto(const std::string& path) {
    send("flushCameraEnviroment", {path});
}
void GamePay::ReturnGame() {
    send("onBackPressed");
}

// ---- incoming

void GamePay::IsHaveVideoCallBack(const std::string& str) {
    GameRoot* game = root();
    if (!game) return;
    // The network test comes first, so even "1" ends in PlayVideoLess when offline. Online, "1"
    // and "2" choose their own actions and any other text, the empty one included, counts as no
    // video.
    if (!pw::device::networkReachable())
        game->PlayVideoLess();
    else if (str == "1")
        game->magicPlayVideo();
    else if (str == "2")
        game->SuspendBtn2();
    else
        game->PlayVideoLess();
}

// Pays at once, unlike the suspend video below, which goes through a delayed call.
void GamePay::PlayVideoCallBack(const std::string&) {
    if (GameRoot* game = root()) game->videoDoublePrize();
}

void GamePay::PlayVideoSuspendCallback(const std::string&) {
    // invoke finds the method by name, so renaming PlayVideoSuspendGotItem means changing this
    // string and the reflection entry. No key is stored, so the reward can be earned again.
    invoke("PlayVideoSuspendGotItem", 1.0);
}

void GamePay::PlayVideoSuspendGotItem() {
    if (GameRoot* game = root()) game->ShowGotGoldBox(10, 0);
}

void GamePay::ShareCallBack(const std::string&) {
    // Spares the delayed call once the reward is taken. The key is written only on payment, so
    // ShareGotItem has to test it again.
    if (pw::profileStore().hasKey(keys::ShareReward)) return;
    invoke("ShareGotItem", 1.0);
}

void GamePay::ShareGotItem() {
    // Two answers in quick succession are both waiting: only the first pays.
    if (pw::profileStore().hasKey(keys::ShareReward)) return;
    if (GameRoot* game = root()) game->ShowGotGoldBox(150, 0);
    // Later checks ask whether the key exists, not what it holds. It is written before
    // ShareOrRateReward, so anything reading the store from there sees the reward as taken.
    pw::profileStore().setInt(keys::ShareReward, 1);
    if (GameRoot* game = root()) game->ShareOrRateReward();
}

// Follows the same two-step pattern as ShareCallBack but with its own key, so both rewards of 150
// can be earned, once each. The wait here is 2.0 instead of 1.0.
void GamePay::FaceBookCallBack(const std::string&) {
    if (pw::profileStore().hasKey(keys::RateReward)) return;
    invoke("FaceBookGotItem", 2.0);
}

void GamePay::FaceBookGotItem() {
    if (pw::profileStore().hasKey(keys::RateReward)) return;
    if (GameRoot* game = root()) game->ShowGotGoldBox(150, 0);
    pw::profileStore().setInt(keys::RateReward, 1);
}

void GamePay::IsNativeCallBack(const std::string& str) {
    GameRoot* game = root();
    // GameReturn can be null, or lack the script, when the answer arrives; both cases end in the
    // warning below.
    ReturnTTScript* dialog =
        game && game->GameReturn ? game->GameReturn->getComponent<ReturnTTScript>() : nullptr;
    if (!dialog) {
        PW_WARN_AT(owner(), "IsNativeCallBack(%s) before the return dialog was opened; ignored", str.c_str());
        return;
    }
    // The comparison is exact: "True" or an empty string selects the layout without the native
    // advert. On "true" the dialog is arranged before the advert is requested.
    if (str == "true") {
        dialog->SetNativePosition();
        ShowNativeAD();
    } else {
        dialog->NONativePosition();
    }
}

// The whole text must be one int. "50" pays 50; "50x" stops at the x and "+5" or " 5" fails at its
// first character, so those are logged and pay nothing, as does a number too large for int. An
// empty text is ignored without a log line.
void GamePay::OfferCallback(const std::string& str) {
    if (str.empty()) return;
    int value = 0;
    const char* end = str.data() + str.size();
    const auto [ptr, ec] = std::from_chars(str.data(), end, value);
    if (ec != std::errc() || ptr != end) {
        PW_WARN_AT(owner(), "OfferCallback(%s) is not a whole number of coins; nothing paid", str.c_str());
        return;
    }
    // Zero and negative numbers parse correctly, so they get past the warning and are dropped here
    // in silence.
    if (value > 0)
        if (GameRoot* game = root()) game->ShowGotGoldBox(value, 0);
}

// Copies the host's path into the PhotoShare beside GameRoot on "GameData"; without that component
// the path is dropped.
void GamePay::PicturePath(const std::string& str) {
    pw::GameObject* data = world().find("GameData");
    if (auto* photos = data ? data->getComponent<PhotoShare>() : nullptr) photos->PicturePath = str;
}

void GamePay::SyncPhotoCallback(const std::string&) {
    if (GameRoot* game = root()) game->SavedPhotoHint();
}

void GamePay::appquit(const std::string&) {
    PW_INFO_AT(owner(), "the host asks the game to quit");
    world().requestQuit();
}

// These four do nothing, but being listed in isMessage they are accepted without the warning for
// unknown messages.
void GamePay::loginedmessgae(const std::string&) {}
void GamePay::ShowLoading() {}
void GamePay::HideLoading() {}
void GamePay::GetADOne() {}

}  // namespace pawhouse
