#pragma once
// A loading scene ("StartLoading", "LoadingMini"): loads `nextSceneName` in the
// background behind a percentage bar that climbs one percent per frame, so
// even a load that is done at once is seen filling up.
#include <memory>
#include <string>

#include "platform/reflect/reflect.h"
#include "platform/scene/component.h"

namespace pw {
class Image;
class Text;
struct AsyncLoad;
}  // namespace pw

namespace pawhouse {

class StartLoading : public pw::Component {
    PW_COMPONENT(StartLoading)
public:
    std::string nextSceneName;
    pw::Image* LoadingImage = nullptr;
    pw::Text* LoadingText = nullptr;
    // Seconds before the load begins.
    float startDelay = 0.5f;

    int displayProgress = 0;
    int toProgress = 0;

    void start() override;
    void update() override;
    void LoadNextScence();
    void SetLoadingPercentage(int p);

private:
    void showChosenCat();
    void showFailure();

    std::shared_ptr<pw::AsyncLoad> op_;
    bool fullShown_ = false;  // a frame has ended with the bar at 100
};

}  // namespace pawhouse
