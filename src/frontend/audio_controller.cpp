/*
 * Plays the house's music, looping sounds, one-shot effects and cat voice, each picked by number.
 * awake fills the handles the scene left empty, and the play methods then work through them. A
 * one-shot effect is spawned under the music object and handed to ShowSound, which reads its clip
 * from the "CatSound" bank that awake makes sure exists. The two switches work differently:
 * issound is tested on each request, while ismusic has no effect until SetMusic copies it to the
 * source.
 */
#include "frontend/audio_controller.h"

#include "frontend/game_sound.h"
#include "frontend/sound_bank.h"
#include "platform/log/log.h"
#include "platform/scene/game_object.h"
#include "platform/scene/world.h"

namespace pawhouse {

PW_REFLECT(AudioController) {
    r.field("Musics", &AudioController::Musics);
    r.field("Sounds", &AudioController::Sounds);
    r.field("GameMusic", &AudioController::GameMusic);
    r.field("GameSound", &AudioController::GameSound);
    r.field("CatSound", &AudioController::CatSound);
    r.field("ismusic", &AudioController::ismusic);
    r.field("issound", &AudioController::issound);
    r.field("lastGameSound", &AudioController::lastGameSound);
    r.field("gameSoundCount", &AudioController::gameSoundCount);
    r.field("lastCatSound", &AudioController::lastCatSound);
    r.field("lastMusic", &AudioController::lastMusic);
    r.method("PlayCatSound", &AudioController::PlayCatSound);
    r.method("SetMusic", &AudioController::SetMusic);
    r.method("SoundStop", &AudioController::SoundStop);
}

AudioController::AudioController() : Musics(houseMusicBank()), Sounds(houseLoopBank()) {}

// Finds the music object by name before making one, so an object kept from an earlier scene is
// reused and its track is not doubled.
pw::GameObject* AudioController::musicObject() {
    pw::World& w = world();
    if (pw::GameObject* g = w.find("GameMusic")) return g;
    // The start screen makes "GameMusic"; a house opened straight away (a test,
    // --scene house) makes its own so it still has music and effects.
    pw::GameObject* g = nullptr;
    if (w.contentSource() && w.contentSource()->hasResource("GameMusic")) g = w.instantiate("GameMusic");
    if (!g) {
        g = w.createObject("GameMusic");
        auto* source = g->addComponent<pw::AudioSource>();
        source->loop = true;
        source->playOnAwake = true;
    }
    // The find above goes by this exact name; without it the next call could miss this object and
    // make another.
    g->setName("GameMusic");
    w.dontDestroyOnLoad(g);
    return g;
}

void AudioController::awake() {
    if (!GameMusic)
        if (pw::GameObject* g = musicObject())
            GameMusic = pw::Handle<pw::AudioSource>(g->getComponent<pw::AudioSource>());
    if (!GameSound) {
        auto* source = gameObject().getComponent<pw::AudioSource>();
        if (!source) source = gameObject().addComponent<pw::AudioSource>();
        GameSound = pw::Handle<pw::AudioSource>(source);
    }
    if (!CatSound) {
        pw::GameObject* voice = world().find("CatSound");
        if (!voice) {
            PW_WARN_AT(owner(), "the scene has no \"CatSound\"; the cat's voice gets its own object");
            voice = world().createObject("CatSound");
        }
        // The class needs its full name here because the member handle GameSound hides it inside
        // AudioController.
        auto* bank = voice->getComponent<::pawhouse::GameSound>();
        if (!bank) bank = voice->addComponent<::pawhouse::GameSound>();
        CatSound = pw::Handle<::pawhouse::GameSound>(bank);
    }
}

void AudioController::PlayGameSound(int id, float hold, bool loop) {
    // Recorded before the switch is tested: with issound off, PlayGameSound(3) still sets
    // lastGameSound to 3 and raises the count, but creates no object.
    lastGameSound = id;
    ++gameSoundCount;
    if (!issound) return;
    pw::GameObject* sound = world().instantiate("GameSound", musicObject());
    auto* player = sound ? sound->getComponent<ShowSound>() : nullptr;
    if (!player) {
        PW_WARN_AT(owner(), "game sound %d: the one-shot resource \"GameSound\" has no ShowSound", id);
        // Removal is normally scheduled by ShowSound, so an instance without one has to be
        // destroyed here or it would stay.
        if (sound) world().destroy(sound);
        return;
    }
    player->GameSoundController(id, hold, loop);
}

void AudioController::PlayCatSound(int id) {
    lastCatSound = id;
    if (issound && CatSound) CatSound->CatSound(id);
}

void AudioController::PlayMusic(int id, float volume) {
    lastMusic = id;
    const std::string clip = clipOf(Musics, id);
    // An unknown number leaves the current track playing, although lastMusic already holds the
    // number asked for.
    if (clip.empty()) {
        PW_WARN_AT(owner(), "no music number %d", id);
        return;
    }
    if (!GameMusic) return;
    GameMusic->pitch = 1.0f;
    GameMusic->setVolume(volume);
    GameMusic->loop = true;
    GameMusic->stop();
    GameMusic->clip = clip;
    GameMusic->play();  // a disabled source keeps the clip and plays it when switched on
}

void AudioController::PlaySound(int id, bool loop) {
    // With effects off the bank is not consulted, so a wrong number goes unreported.
    if (!issound) return;
    if (!playOnSource(GameSound.get(), Sounds, id, loop))
        PW_WARN_AT(owner(), "no looping sound number %d", id);
}

void AudioController::SoundStop() {
    // Stops the looping channel alone; one-shot effects have their own sources and end with their
    // objects.
    if (GameSound) GameSound->stop();
}

void AudioController::SetMusic() {
    if (GameMusic) GameMusic->setEnabled(ismusic);
}

}  // namespace pawhouse
