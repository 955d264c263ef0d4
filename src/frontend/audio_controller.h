#pragma once
// Game sounds and music by number. Nothing plays yet: every request is logged
// at debug level so a tester can follow what would sound.
#include "platform/reflect/reflect.h"
#include "platform/scene/component.h"

namespace pawhouse {

class AudioController : public pw::Component {
    PW_COMPONENT(AudioController)
public:
    bool ismusic = true;

    // hold: seconds the sound's player is kept; loop: play until stopped.
    void PlayGameSound(int id, float hold = 5.0f, bool loop = false);
    void PlayCatSound(int id);
    void PlayMusic(int id, float volume = 1.0f);
    void SetMusic();
    void SoundStop();

    // The last sound asked for (tests follow the sounds through it).
    int lastGameSound = 0;
    int gameSoundCount = 0;
    int lastCatSound = 0;
    int lastMusic = -1;
};

}  // namespace pawhouse
