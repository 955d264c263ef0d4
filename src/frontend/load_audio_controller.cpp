/*
 * Plays and stops the start screen's numbered effects on one source; loading::keepOneMusicObject
 * fills both source handles.
 */
#include "frontend/load_audio_controller.h"

#include "frontend/sound_bank.h"
#include "platform/log/log.h"

namespace pawhouse {

PW_REFLECT(LoadAudioController) {
    r.field("Sounds", &LoadAudioController::Sounds);
    r.field("GameMusic", &LoadAudioController::GameMusic);
    r.field("GameSound", &LoadAudioController::GameSound);
    r.method("SoundStop", &LoadAudioController::SoundStop);
}

void LoadAudioController::PlaySound(int id, bool loop) {
    if (!playOnSource(GameSound.get(), Sounds, id, loop))
        PW_WARN_AT(owner(), "no start-screen sound number %d", id);
}

void LoadAudioController::SoundStop() {
    // The handle is null when the scene's "GameMusic" has no "Effects" child with a source.
    if (GameSound) GameSound->stop();
}

}  // namespace pawhouse
