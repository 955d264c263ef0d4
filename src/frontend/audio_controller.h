#pragma once
// The house's sound: one music track at a time on the "GameMusic" object, one
// looping effect channel for long sounds (the shower), the cat's voice on
// "CatSound", and any number of one-shot effects, each on its own short-lived
// object under "GameMusic". Everything is addressed by number.
#include <string>
#include <vector>

#include "platform/audio/audio_source.h"
#include "platform/reflect/reflect.h"
#include "platform/scene/component.h"
#include "platform/scene/handle.h"

namespace pawhouse {

class GameSound;

class AudioController : public pw::Component {
    PW_COMPONENT(AudioController)
public:
    AudioController();

    std::vector<std::string> Musics;  // 0 the house, 1 play and the mini-games
    std::vector<std::string> Sounds;  // the looping channel's bank: 0 the shower's water
    pw::Handle<pw::AudioSource> GameMusic;
    pw::Handle<pw::AudioSource> GameSound;
    pw::Handle<::pawhouse::GameSound> CatSound;
    // Music on; GameRoot.Setting copies the stored setting here before SetMusic.
    bool ismusic = true;
    // Effects and the cat's voice on; off, they are counted but not played.
    bool issound = true;

    void awake() override;

    // hold: seconds the sound's object is kept (the sound stops then); loop: repeat until then.
    void PlayGameSound(int id, float hold = 5.0f, bool loop = false);
    void PlayCatSound(int id);
    // Replaces the track: Musics[id], looping, at `volume`.
    void PlayMusic(int id, float volume = 1.0f);
    void PlaySound(int id, bool loop);
    void SoundStop();
    // The music source is enabled unless the music is switched off.
    void SetMusic();

    // The last sound asked for (tests follow the sounds through it).
    int lastGameSound = 0;
    int gameSoundCount = 0;
    int lastCatSound = 0;
    int lastMusic = -1;

private:
    pw::GameObject* musicObject();
};

}  // namespace pawhouse
