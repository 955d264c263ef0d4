#pragma once
// The effect bank and the players that draw from it. GameSound sits on the
// scene object "CatSound": its bank serves every one-shot effect and, on its
// own source, the cat's voice. ShowSound is the one-shot sound object (the
// resource "GameSound"): it plays one clip and removes itself after its hold
// time, so effects overlap freely and a long one is cut off.
#include <string>
#include <vector>

#include "platform/audio/audio_source.h"
#include "platform/reflect/reflect.h"
#include "platform/scene/component.h"
#include "platform/scene/handle.h"

namespace pawhouse {

class GameSound : public pw::Component {
    PW_COMPONENT(GameSound)
public:
    GameSound();
    // Clip names by number; the house bank unless the scene gives its own.
    std::vector<std::string> Sounds;
    pw::Handle<pw::AudioSource> AS;
    // A named bank in place of Sounds: "house" (the default) or "shooter".
    const std::string& bank() const { return bank_; }
    void setBank(const std::string& name);

    void awake() override;
    // Plays clip `id` once on this object's source (a new voice replaces the last).
    void CatSound(int id);
    // The clip of number `id`, or empty (logged once per number) when the bank has none.
    std::string clipFor(int id) const;

private:
    std::string bank_ = "house";
};

class ShowSound : public pw::Component {
    PW_COMPONENT(ShowSound)
public:
    pw::Handle<pw::AudioSource> AS;

    void awake() override;
    // Plays clip `id` of the "CatSound" bank; with staytime > 0 the object goes
    // after that many seconds, and its sound with it.
    void GameSoundController(int id, float staytime, bool isloop);
    void CatSound(int id);

private:
    GameSound* bank() const;
};

}  // namespace pawhouse
