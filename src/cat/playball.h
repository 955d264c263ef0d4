#pragma once
// The animation-event receiver on every cat model: the cat's voice, the ends of
// one-off animations, the moves in front of the camera, the prop animations the
// cat sets off, and the clothes each model wears.
#include <vector>

#include "platform/reflect/reflect.h"
#include "platform/scene/component.h"

namespace pw {
class GameObject;
class Collider;
}  // namespace pw

namespace pawhouse {

class CatController;

class playball : public pw::Component {
    PW_COMPONENT(playball)
public:
    CatController* catcon = nullptr;
    pw::GameObject* _GameData = nullptr;
    std::vector<pw::GameObject*> Hats;
    pw::GameObject* Shirts = nullptr;
    std::vector<pw::GameObject*> Glasses;
    pw::GameObject* Necklaces = nullptr;
    pw::GameObject* Shoes = nullptr;
    // The shoes of the other three paws, dressed with Shoes.
    std::vector<pw::GameObject*> OtherShoes;

    void awake() override;
    void onTriggerEnter(pw::Collider& other) override;

    // Ends of animations.
    void PlayIdle();
    void PlayIdle1();
    void PlayEndToIdle();
    void Action28b();
    // Level-up celebration.
    void Action41();
    void ContinueEffect();
    void Action41a();
    // Hats off and on again.
    void Action381();
    void Action382();
    // Props the cat sets off.
    void Action71();
    void Action71Get();
    void Action75();
    void WatchTV();
    void CloseTv();
    void WatchWeiBo();
    void CloseWeiBoLu();
    void OpenOtherCamera();
    void CloseOtherCamera();
    // Size and place.
    void CatToBig();
    void CatToSmall();
    void JumpToCamera();
    void DownOfCamera();
    // Behaviour events that belong to the controller.
    void tosofarest();
    void putfishbowl();
    void happyeatend();

    // The ball meets the cat's trigger (the ball game).
    void touchball();

    // Clothes.
    void OnLoadCloth();
    void ShirtsCtr(int id);
    void HatsCtr(int id);
    void NecklacesCtr(int id);
    void GlassesCtr(int id);
    void ShoesCtr(int id);

    // Sound-only events: cat sound N.
    template <int N>
    void catSound() {
        playCatSound(N);
    }

private:
    void playCatSound(int id);
    void playGameSound(int id);
    pw::GameObject* house(const char* path) const;
    void playOn(const char* path, const char* state, bool fromStart = false);
};

}  // namespace pawhouse
