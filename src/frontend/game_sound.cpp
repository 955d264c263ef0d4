/*
 * Turns effect numbers into clip names and plays them. GameSound holds the bank and plays the
 * cat's voice on its own source. ShowSound has no bank: it looks up the GameSound on "CatSound"
 * when asked to play, takes the clip from clipFor and plays it on its own source. Both add an
 * AudioSource in awake if none was given.
 */
#include "frontend/game_sound.h"

#include <set>

#include "frontend/sound_bank.h"
#include "platform/log/log.h"
#include "platform/scene/game_object.h"
#include "platform/scene/world.h"

namespace pawhouse {

PW_REFLECT(GameSound) {
    r.field("Sounds", &GameSound::Sounds);
    r.field("AS", &GameSound::AS);
    // Set through setBank, so naming a bank also replaces Sounds. When a document gives both,
    // whichever is applied last decides the clips.
    r.property("bank", &GameSound::bank, &GameSound::setBank);
    r.method("CatSound", &GameSound::CatSound);
}

PW_REFLECT(ShowSound) {
    r.field("AS", &ShowSound::AS);
    r.method("CatSound", &ShowSound::CatSound);
}

namespace {

// A source on the object itself, added when the document gave none.
pw::Handle<pw::AudioSource> ownSource(pw::Component& c) {
    auto* source = c.gameObject().getComponent<pw::AudioSource>();
    if (!source) source = c.gameObject().addComponent<pw::AudioSource>();
    return pw::Handle<pw::AudioSource>(source);
}

}  // namespace

GameSound::GameSound() : Sounds(houseEffectBank()) {}

// An unknown name changes nothing, so bank_ and Sounds stay in step.
void GameSound::setBank(const std::string& name) {
    const std::vector<std::string>* named = effectBankNamed(name);
    if (!named) {
        PW_WARN("no sound bank named \"%s\"; keeping \"%s\"", name.c_str(), bank_.c_str());
        return;
    }
    bank_ = name;
    Sounds = *named;
}

void GameSound::awake() {
    if (!AS) AS = ownSource(*this);
}

std::string GameSound::clipFor(int id) const {
    std::string clip = clipOf(Sounds, id);
    if (clip.empty()) {
        // Shared by all GameSound objects: a number reported for one bank is not reported again
        // for another.
        static std::set<int> told;
        if (told.insert(id).second)
            PW_WARN_AT(owner(), "no sound number %d in this bank of %zu", id, Sounds.size());
    }
    return clip;
}

void GameSound::CatSound(int id) {
    const std::string clip = clipFor(id);
    if (clip.empty() || !AS) return;
    AS->pitch = 1.0f;
    AS->playOneShot(clip);
}

void ShowSound::awake() {
    if (!AS) AS = ownSource(*this);
}

GameSound* ShowSound::bank() const {
    pw::GameObject* holder = world().find("CatSound");
    GameSound* sounds = holder ? holder->getComponent<GameSound>() : nullptr;
    if (!sounds) PW_WARN_AT(owner(), "there is no \"CatSound\" bank to play from");
    return sounds;
}

void ShowSound::GameSoundController(int id, float staytime, bool isloop) {
    if (GameSound* sounds = bank(); sounds && AS) {
        const std::string clip = sounds->clipFor(id);
        if (!clip.empty()) {
            AS->clip = clip;
            AS->loop = isloop;
            AS->play();
        }
    }
    // Outside the clip test on purpose of cleanup: an object whose number has no clip still goes
    // after staytime. With staytime of 0 or less nothing is scheduled and the object stays.
    if (staytime > 0.0f) world().destroy(&gameObject(), staytime);
}

// Unlike GameSoundController, this leaves the object's lifetime alone.
void ShowSound::CatSound(int id) {
    GameSound* sounds = bank();
    if (!sounds || !AS) return;
    const std::string clip = sounds->clipFor(id);
    if (!clip.empty()) AS->playOneShot(clip);
}

}  // namespace pawhouse
