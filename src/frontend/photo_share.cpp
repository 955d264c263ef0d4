// The photo booth, sharing, the rating prompt and the social-page button.
#include "frontend/photo_share.h"

#include <filesystem>

#include "core/game_codes.h"
#include "core/game_root.h"
#include "data/saved_keys.h"
#include "frontend/game_pay.h"
#include "platform/device/device.h"
#include "platform/log/log.h"
#include "platform/render/capture.h"
#include "platform/render/sprite_library.h"
#include "platform/scene/camera.h"
#include "platform/scene/game_object.h"
#include "platform/scene/lookup.h"
#include "platform/scene/world.h"
#include "platform/store/profile_store.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace pawhouse {

// Photo3 schedules CaptureByCamera through its name as a string, so the string registered here and
// the one passed to invoke must be changed together.
PW_REFLECT(PhotoShare) {
    r.field("maincamera", &PhotoShare::maincamera);
    r.field("photocamera", &PhotoShare::photocamera);
    r.field("showphoto", &PhotoShare::showphoto);
    r.field("_GameDate", &PhotoShare::_GameDate);
    r.field("PicturePath", &PhotoShare::PicturePath);
    r.method("Photo3", &PhotoShare::Photo3);
    r.method("CaptureByCamera", &PhotoShare::CaptureByCamera);
    r.method("SavePhoto", &PhotoShare::SavePhoto);
    r.method("ClosePhoto", &PhotoShare::ClosePhoto);
}

// GameRoot is registered in pieces: this block names only methods defined further down, and the
// return dialog and the settings files have their own blocks for the same class.
PW_REFLECT(GameRoot) {
    r.method("ClosePhoto", &GameRoot::ClosePhoto);
    r.method("Share", &GameRoot::Share);
    r.method("ShareOrRateReward", &GameRoot::ShareOrRateReward);
    r.method("ShowRate", &GameRoot::ShowRate);
    r.method("Rate", &GameRoot::Rate);
    r.method("CloseRate", &GameRoot::CloseRate);
    r.method("FaceBook", &GameRoot::FaceBook);
    r.method("FaceBookNo", &GameRoot::FaceBookNo);
    r.method("SavedPhotoHint", &GameRoot::SavedPhotoHint);
}

namespace {
// Gives null when the data object is missing or carries no GameRoot. Callers then leave out the
// sound or the panel's label and reward mark, but the picture is still taken, shown and saved.
GameRoot* rootOf(pw::GameObject* data) {
    return data ? data->getComponent<GameRoot>() : nullptr;
}
}  // namespace

void PhotoShare::awake() {
    _UIRoot = world().find("Canvas");
    PhotoUI = _UIRoot ? _UIRoot->find("Photo") : nullptr;
    // A reference already set on the component wins; the lookup by name is only a fallback.
    if (!_GameDate) _GameDate = world().find("GameData");
    pw::ProfileStore& store = pw::profileStore();
    // The counter holds the last number used, so it begins at 0 and the first photo is number 1.
    if (!store.hasKey(keys::PhotoId)) store.setInt(keys::PhotoId, 0);
}

void PhotoShare::Photo3() {
    if (!photocamera || !maincamera) {
        PW_ERROR_AT(owner(), "the photo booth has no camera");
        return;
    }
    // The photo camera is switched on here and off again in CaptureByCamera. Position, rotation
    // and field of view are copied at each press, because the main camera may have changed since
    // the last picture.
    photocamera->gameObject().setActive(true);
    pw::Transform& to = photocamera->gameObject().transform();
    const pw::Transform& from = maincamera->gameObject().transform();
    to.setPosition(from.position());
    to.setRotation(from.rotation());
    photocamera->fieldOfView = maincamera->fieldOfView;
    // The picture is taken once this frame's updates have moved everything.
    invoke("CaptureByCamera", 0.0);
    if (GameRoot* root = rootOf(_GameDate)) root->playGameSound(sound::PhotoTaken);
}

void PhotoShare::CaptureByCamera() {
    if (!photocamera) return;
    const glm::ivec2 screen = world().screenSize;
    pw::render::Image image;
    std::string error;
    const bool taken = pw::render::captureCameraImage(*photocamera, {0, 0, screen.x, screen.y}, image, error);
    // Switched off before the result is checked, so a failed capture does not leave the second
    // camera active.
    photocamera->gameObject().setActive(false);
    if (!taken) {
        PW_ERROR_AT(owner(), "the photo could not be taken: %s", error.c_str());
        return;
    }
    // Encoding has to come before the next line, which moves the pixels out of the image. A failed
    // capture has already returned above, so Picturebyte then still holds the previous picture.
    Picturebyte = pw::render::encodePng(image);
    pw::render::sprites().setImage(kPhotoSprite, std::move(image));
    if (showphoto) showphoto->sprite = kPhotoSprite;
    setActive(PhotoUI, true);
    if (GameRoot* root = rootOf(_GameDate)) {
        if (pw::GameObject* label = PhotoUI ? PhotoUI->find("facebook/Text") : nullptr)
            if (auto* text = label->getComponent<pw::Text>())
                text->text = root->IsChinese ? "关注我们" : "Follow us";
        root->ShareOrRateReward();
    }
    SavePhoto();
}

// Writes whatever bytes Picturebyte holds and takes no picture itself, so calling it twice saves
// the same picture under two numbers.
void PhotoShare::SavePhoto() {
    if (Picturebyte.empty()) {
        PW_WARN_AT(owner(), "no picture to save yet");
        return;
    }
    const std::string folder = pw::device::persistentDataPath() + "/Screenshots/";
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    // A folder that already exists is not an error for create_directories, so the test is on ec
    // and not on the return value, which is false in that case too.
    if (ec) {
        PW_ERROR_AT(owner(), "cannot create the photo folder %s: %s", folder.c_str(), ec.message().c_str());
        return;
    }
    PicturePath = folder;
    pw::ProfileStore& store = pw::profileStore();
    const int n = store.getInt(keys::PhotoId, 0) + 1;
    const std::string path = folder + "/CatPhoto" + std::to_string(n) + ".jpg";
    // The number is stored before the write, so a failed write uses it up. With 4 stored this
    // photo is number 5, and the next is 6 even if 5 could not be written.
    store.setInt(keys::PhotoId, n);
    std::string error;
    if (!pw::render::writeFile(path, Picturebyte, error)) {
        PW_ERROR_AT(owner(), "cannot write the photo %s: %s", path.c_str(), error.c_str());
        return;
    }
    PW_INFO_AT(owner(), "photo %d saved as %s", n, path.c_str());
    // Reached only after a successful write, so the host is not handed the path of a photo that
    // failed to save.
    if (GamePay* pay = GamePay::GetInstance()) pay->SyncPhoto(path);
    if (GameRoot* root = rootOf(_GameDate)) root->playGameSound(sound::Click);
}

void PhotoShare::ClosePhoto() {
    setActive(PhotoUI, false);
}

// ---- GameRoot: the photo panel's buttons, the rating prompt, the social page

void GameRoot::ClosePhoto() {
    // The size check guards the index in case the panel list is too short. PhotoShare::ClosePhoto
    // hides the panel through its own reference and plays no sound.
    setActive(UI_Interface.size() > panel::Photo ? UI_Interface[panel::Photo] : nullptr, false);
    playGameSound(sound::PanelClose);
}

void GameRoot::Share() {
    if (GamePay* pay = GamePay::GetInstance()) pay->Share();
    playGameSound(sound::Click);
}

// The mark on the photo panel depends on the share key being present, not on its value. The one on
// the rating prompt is hidden either way.
void GameRoot::ShareOrRateReward() {
    const bool paid = pw::profileStore().hasKey(keys::ShareReward);
    setActive(UIRoot ? UIRoot->find("Photo/reward") : nullptr, !paid);
    setActive(UIRoot ? UIRoot->find("Rate/reward") : nullptr, false);
}

// The banner is hidden while the prompt is up and CloseRate shows it again, so the two calls must
// stay paired.
void GameRoot::ShowRate() {
    setActive(UIRoot ? UIRoot->find("Rate") : nullptr, true);
    ShareOrRateReward();
    hideBanner();
}

void GameRoot::Rate() {
    if (GamePay* pay = GamePay::GetInstance()) pay->RateGame();
    playGameSound(sound::Click);
}

void GameRoot::CloseRate() {
    setActive(UIRoot ? UIRoot->find("Rate") : nullptr, false);
    showBanner();
    playGameSound(sound::PanelClose);
}

void GameRoot::FaceBook() {
    if (pw::profileStore().hasKey(keys::RateReward)) {
        FaceBookNo();
    } else if (GamePay* pay = GamePay::GetInstance()) {
        pay->ShowFaceBook();
    }
    playGameSound(sound::Click);
}

void GameRoot::FaceBookNo() {
    showTextHint(0, IsChinese ? "没有数据！" : "NO Social Data！");
}

void GameRoot::SavedPhotoHint() {
    showTextHint(0, IsChinese ? "你创建的照片已被保存到相册！"
                              : "Succeeded! The created picture has been added into your Photos Album!");
}

}  // namespace pawhouse
