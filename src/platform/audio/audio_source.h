#pragma once
// A sound source on a game object: one clip at a time, looping or not, at a
// volume. A disabled source is silent and refuses to play; a source that goes
// (its object destroyed) stops its sound, which is how one-shot sound objects
// with a hold time cut their sound off.
#include <string>

#include "platform/reflect/reflect.h"
#include "platform/scene/component.h"

namespace pw {

class AudioSource : public Component {
    PW_COMPONENT(AudioSource)
public:
    std::string clip;  // a clip name ("click", "music_house"); empty for none
    bool loop = false;
    float volume = 1.0f;
    float pitch = 1.0f;  // kept for callers; clips play at their own pitch
    bool playOnAwake = false;

    void play();
    void stop();
    bool isPlaying() const;
    void setVolume(float v);
    // Plays a clip once on this source, replacing what it played.
    void playOneShot(const std::string& clipName, float volumeScale = 1.0f);

    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

private:
    int voice_ = -1;
};

}  // namespace pw
