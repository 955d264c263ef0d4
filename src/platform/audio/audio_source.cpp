/*
 * Plays a component's clip through the one shared backend, using a single voice number per source.
 * The voice is taken at the first play, so a source that never sounds holds none. Disabling stops
 * the voice but keeps it for the next play, while destroying the source gives it back. Since
 * voice_ is -1 until that first play, each use tests it first.
 */
#include "platform/audio/audio_source.h"

#include "platform/audio/audio.h"
#include "platform/log/log.h"
#include "platform/scene/game_object.h"

namespace pw {

PW_REFLECT(AudioSource) {
    r.field("clip", &AudioSource::clip);
    r.field("loop", &AudioSource::loop);
    r.field("volume", &AudioSource::volume);
    r.field("pitch", &AudioSource::pitch);
    r.field("playOnAwake", &AudioSource::playOnAwake);
    r.method("Play", &AudioSource::play);
    r.method("Stop", &AudioSource::stop);
}

void AudioSource::onEnable() {
    if (playOnAwake && !clip.empty()) play();
}

void AudioSource::onDisable() {
    if (voice_ >= 0) audio::backend().stop(voice_);
}

// The reset to -1 keeps a freed number from being used again.
void AudioSource::onDestroy() {
    if (voice_ >= 0) audio::backend().freeVoice(voice_);
    voice_ = -1;
}

void AudioSource::play() {
    if (!isActiveAndEnabled()) {
        PW_DEBUG("%s: sound source is disabled; '%s' not played", gameObject().path().c_str(), clip.c_str());
        return;
    }
    if (clip.empty()) return;
    audio::Backend& b = audio::backend();
    if (voice_ < 0) voice_ = b.newVoice();
    b.play(voice_, clip, loop, volume);
}

void AudioSource::playOneShot(const std::string& clipName, float volumeScale) {
    if (!isActiveAndEnabled() || clipName.empty()) return;
    audio::Backend& b = audio::backend();
    if (voice_ < 0) voice_ = b.newVoice();
    // The scale multiplies the source's volume for this play only: 0.5 scaled by 0.5 plays at
    // 0.25, and volume stays 0.5.
    b.play(voice_, clipName, false, volume * volumeScale);
}

void AudioSource::stop() {
    if (voice_ >= 0) audio::backend().stop(voice_);
}

bool AudioSource::isPlaying() const {
    return voice_ >= 0 && audio::backend().playing(voice_);
}

void AudioSource::setVolume(float v) {
    volume = v;
    if (voice_ >= 0) audio::backend().setVolume(voice_, v);
}

}  // namespace pw
