#pragma once
// The one component through which the game talks to the host activity.
// Outgoing: a host method by name with string arguments, never waited on.
// Incoming: the host names one of the public messages below and passes one
// string; they arrive on the main thread between frames, in arrival order.
#include <string>

#include "platform/reflect/reflect.h"
#include "platform/scene/component.h"

namespace pw {
class Host;
}

namespace pawhouse {

class GameRoot;

class GamePay : public pw::Component {
    PW_COMPONENT(GamePay)
public:
    // The live bridge (the most recently started one), or null.
    static GamePay* GetInstance();

    // The host found at start-up; null without one (every call is then a no-op).
    pw::Host* activity = nullptr;

    void awake() override;
    void start() override;
    void onDestroy() override;
    void InitAndroid();

    // ---- outgoing
    void MyShowToast();
    void HideBannerAD();
    void MyShowDialog();
    void GetADTwo();
    void IsHaveVideo(const std::string& videoid);
    void PlayVideo();
    void PlayVideoSuspend();
    void Share();
    void ShowFaceBook();
    void RateGame();
    void IsNativeLoaded();
    void ShowNativeAD();
    void HideNativeAD();
    void MoreGame();
    void ShowOffer();
    void GetPicturePath();
    void SyncPhoto(const std::string& path);
    void ReturnGame();

    // ---- incoming
    void IsHaveVideoCallBack(const std::string& str);
    void PlayVideoCallBack(const std::string& str);
    void PlayVideoSuspendCallback(const std::string& str);
    void ShareCallBack(const std::string& str);
    void FaceBookCallBack(const std::string& str);
    void IsNativeCallBack(const std::string& str);
    void OfferCallback(const std::string& str);
    void PicturePath(const std::string& str);
    void SyncPhotoCallback(const std::string& str);
    void appquit(const std::string& str);
    void loginedmessgae(const std::string& str);
    void ShowLoading();
    void HideLoading();
    void GetADOne();

    // Delayed payments of the one-time and video rewards.
    void PlayVideoSuspendGotItem();
    void ShareGotItem();
    void FaceBookGotItem();

    // Whether the host may send this message (the incoming list above).
    static bool isMessage(const std::string& method);
    // The share path of photo number n: data folder + "/Screenshots/" + "/CatPhoto" + n + ".jpg".
    static std::string photoPath(int n);

private:
    void findHost();
    void send(const char* method, const std::vector<std::string>& args = {});
    GameRoot* root() const;
};

}  // namespace pawhouse
