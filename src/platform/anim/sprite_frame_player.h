#pragma once
// Flips an interface image through a list of sprites at a fixed rate, looping or
// once, by setting the sprite of the image on the same object. It plays from its
// first frame whenever its object is shown (when playOnEnable is set), so showing
// an effect restarts it. Advanced with the animators, in the Animation phase.
//
//   <SpriteFramePlayer sprites="fx/coin_0;fx/coin_1;fx/coin_2" framesPerSecond="12" loop="false"/>
#include <string>
#include <vector>

#include "platform/reflect/reflect.h"
#include "platform/scene/component.h"
#include "platform/scene/handle.h"

namespace pw {

class AnimatorSystem;

class SpriteFramePlayer : public Component {
    PW_COMPONENT(SpriteFramePlayer)
public:
    ~SpriteFramePlayer() override;

    std::vector<std::string> sprites;
    float framesPerSecond = 12.0f;
    bool loop = true;
    bool playOnEnable = true;

    // From the first frame.
    void play();
    // Stays on the frame on show.
    void stop();
    bool isPlaying() const { return playing_; }
    int frame() const { return frame_; }

    void advance(float seconds);

    void onEnable() override;
    void onDisable() override;

private:
    void show(int frame);

    bool playing_ = false;
    int frame_ = 0;
    double elapsed_ = 0;
    bool warned_ = false;
    AnimatorSystem* system_ = nullptr;
};

}  // namespace pw
