#pragma once
// The start screen's sound: its music source and one effect channel with a
// bank of two (0 the start sound, 1 the button sound).
#include <string>
#include <vector>

#include "platform/audio/audio_source.h"
#include "platform/reflect/reflect.h"
#include "platform/scene/component.h"
#include "platform/scene/handle.h"

namespace pawhouse {

class LoadAudioController : public pw::Component {
    PW_COMPONENT(LoadAudioController)
public:
    std::vector<std::string> Sounds{"start", "click"};
    pw::Handle<pw::AudioSource> GameMusic;
    pw::Handle<pw::AudioSource> GameSound;

    // Entry `id` of Sounds on the effect channel, at volume 1 and pitch 1.
    void PlaySound(int id, bool loop);
    void SoundStop();
};

}  // namespace pawhouse
