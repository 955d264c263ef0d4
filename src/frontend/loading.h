#pragma once
// The start screen (scene "loading", on its "Canvas"): the start button, the
// music switch, the icon advertisement, the cat selection for a new player,
// and the hand-over to the loading scene.
#include "platform/reflect/reflect.h"
#include "platform/scene/component.h"
#include "platform/scene/handle.h"

namespace pw {
class Button;
class Image;
class Text;
}  // namespace pw

namespace pawhouse {

class LoadAudioController;

class loading : public pw::Component {
    PW_COMPONENT(loading)
public:
    pw::GameObject* UI_root = nullptr;
    pw::GameObject* StartGame = nullptr;
    pw::GameObject* LoadingGame = nullptr;
    pw::GameObject* SelectGame = nullptr;
    pw::Image* loadingimg = nullptr;
    pw::Text* fillmengtext = nullptr;
    pw::Button* select_cat_btn = nullptr;
    pw::Button* select_cat_btn_e = nullptr;
    int cat_id = 0;  // the cat centred in the carousel
    float lashenheight = 980.0f;
    bool IsStart = false;
    bool IsSelect = false;

    // Sets the screen up as soon as the scene is there, before any frame.
    void awake() override;
    void update() override;

    void SetIconAD(int w, int h);
    void OpenIconAD(const std::string& x, const std::string& y, const std::string& w, const std::string& h);
    void ShowMusic();
    void SetMusic();
    void testLangu();
    void start_game();
    void starttonext();
    void select_cat();
    void test();
    void SelectCatBtn();
    void MoreGame();
    void ShowOffer();

private:
    pw::GameObject* ui(const char* path) const;
    void show(const char* path, bool on) const;
    LoadAudioController* audio() const;
    void keepOneMusicObject();

    pw::Handle<pw::GameObject> music_;  // this scene's "GameMusic"
};

}  // namespace pawhouse
