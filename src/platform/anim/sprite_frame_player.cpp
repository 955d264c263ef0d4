/*
 * Turns the time since play() into a frame number and puts that sprite on the Image of the same
 * object. Enabling registers the player with the world's AnimatorSystem, which then calls
 * advance(); disabling or destroying it takes it off the list. The frame comes from the total
 * time, so a long delta skips frames instead of lagging.
 */
#include "platform/anim/sprite_frame_player.h"

#include <cmath>

#include "platform/anim/animator_system.h"
#include "platform/log/log.h"
#include "platform/scene/game_object.h"
#include "platform/scene/world.h"
#include "platform/ui/image.h"

namespace pw {

PW_REFLECT(SpriteFramePlayer) {
    r.field("sprites", &SpriteFramePlayer::sprites);
    r.field("framesPerSecond", &SpriteFramePlayer::framesPerSecond);
    r.field("loop", &SpriteFramePlayer::loop);
    r.field("playOnEnable", &SpriteFramePlayer::playOnEnable);
    r.readonly("playing", &SpriteFramePlayer::isPlaying);
    r.readonly("frame", &SpriteFramePlayer::frame);
    r.method("play", &SpriteFramePlayer::play);
    r.method("stop", &SpriteFramePlayer::stop);
}

SpriteFramePlayer::~SpriteFramePlayer() {
    if (system_) system_->remove(this);
}

void SpriteFramePlayer::onEnable() {
    system_ = &world().service<AnimatorSystem>();
    system_->add(this);
    if (playOnEnable) play();
}

void SpriteFramePlayer::onDisable() {
    if (system_) system_->remove(this);
}

void SpriteFramePlayer::play() {
    playing_ = !sprites.empty();
    elapsed_ = 0;
    show(0);
}

void SpriteFramePlayer::stop() {
    playing_ = false;
}

void SpriteFramePlayer::advance(float seconds) {
    if (!playing_ || !isActiveAndEnabled() || sprites.empty() || framesPerSecond <= 0) return;
    elapsed_ += seconds;
    const long long n = static_cast<long long>(sprites.size());
    // The small addition keeps a sum a hair below a frame boundary from showing the old frame. At
    // 12 frames per second, 0.25 s gives 3: with three sprites a loop wraps to 0, while a single
    // run holds 2 and stops.
    long long f = static_cast<long long>(std::floor(elapsed_ * framesPerSecond + 1e-6));
    if (loop) {
        f %= n;
    } else if (f >= n) {
        f = n - 1;
        playing_ = false;
    }
    if (f != frame_) show(static_cast<int>(f));
}

void SpriteFramePlayer::show(int frame) {
    // Stored before the checks, so without an Image advance() does not try again until the frame
    // number changes.
    frame_ = frame;
    if (frame < 0 || frame >= static_cast<int>(sprites.size())) return;
    Image* image = getComponent<Image>();
    if (!image) {
        if (!warned_) PW_ERROR_AT(owner(), "SpriteFramePlayer has no Image on its object to flip");
        warned_ = true;
        return;
    }
    image->sprite = sprites[static_cast<std::size_t>(frame)];
}

}  // namespace pw
