#pragma once
// The photo booth on "GameData": a second camera placed at the main camera
// renders the house into a picture, shown on the photo panel, saved as the
// next numbered file under the data folder and handed to the host's gallery.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/reflect/reflect.h"
#include "platform/scene/component.h"

namespace pw {
class Camera;
class Image;
}  // namespace pw

namespace pawhouse {

class PhotoShare : public pw::Component {
    PW_COMPONENT(PhotoShare)
public:
    pw::Camera* maincamera = nullptr;
    pw::Camera* photocamera = nullptr;  // inactive except while capturing
    pw::Image* showphoto = nullptr;     // the picture view of the photo panel
    pw::GameObject* _GameDate = nullptr;
    pw::GameObject* _UIRoot = nullptr;
    pw::GameObject* PhotoUI = nullptr;
    // The folder of the last save (or what the host named as its picture folder).
    std::string PicturePath;
    std::vector<std::uint8_t> Picturebyte;  // the last picture, PNG

    void awake() override;
    // The take-a-picture button.
    void Photo3();
    // Runs once the frame's updates are done: render, show, save.
    void CaptureByCamera();
    void SavePhoto();
    void ClosePhoto();
    // The name the photos are saved under: "Photo/last" in the sprite library.
    static constexpr const char* kPhotoSprite = "Photo/last";
};

}  // namespace pawhouse
