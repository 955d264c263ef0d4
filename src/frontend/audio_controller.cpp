#include "frontend/audio_controller.h"

#include "platform/log/log.h"

namespace pawhouse {

PW_REFLECT(AudioController) {
    r.field("ismusic", &AudioController::ismusic);
    r.field("lastGameSound", &AudioController::lastGameSound);
    r.field("gameSoundCount", &AudioController::gameSoundCount);
    r.field("lastCatSound", &AudioController::lastCatSound);
    r.field("lastMusic", &AudioController::lastMusic);
    r.method("PlayCatSound", &AudioController::PlayCatSound);
    r.method("SetMusic", &AudioController::SetMusic);
    r.method("SoundStop", &AudioController::SoundStop);
}

void AudioController::PlayGameSound(int id, float hold, bool loop) {
    lastGameSound = id;
    ++gameSoundCount;
    PW_DEBUG("game sound %d (hold %.1f s%s)", id, hold, loop ? ", looping" : "");
}

void AudioController::PlayCatSound(int id) {
    lastCatSound = id;
    PW_DEBUG("cat sound %d", id);
}

void AudioController::PlayMusic(int id, float volume) {
    lastMusic = id;
    PW_DEBUG("music %d at volume %.2f", id, volume);
}

void AudioController::SetMusic() {
    PW_DEBUG("music %s", ismusic ? "on" : "off");
}

void AudioController::SoundStop() {
    PW_DEBUG("looping sound stopped");
}

}  // namespace pawhouse
