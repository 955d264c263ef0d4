#pragma once
// Sound output behind one small interface: SDL2_mixer on a real device, or a
// null backend for headless runs and machines without sound (it records what
// would have played, which tests read). Clips are named ("click",
// "music_house") and come from the generated sound folder.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace pw::audio {

enum class BackendKind { Null, Mixer };

// What a backend was asked to play; the null backend keeps these.
struct PlayRecord {
    int voice;
    std::string clip;
    bool loop;
    float volume;
};

class Backend {
public:
    virtual ~Backend() = default;
    virtual BackendKind kind() const = 0;
    // A voice is one playing sound at a time (a source owns one).
    virtual int newVoice() = 0;
    virtual void freeVoice(int voice) = 0;
    // False when the clip cannot be found or read (logged once per clip).
    virtual bool play(int voice, const std::string& clip, bool loop, float volume) = 0;
    virtual void stop(int voice) = 0;
    virtual void setVolume(int voice, float volume) = 0;
    virtual bool playing(int voice) const = 0;
    virtual void pauseAll(bool paused) = 0;
};

// Starts sound. Mixer falls back to Null (one log line) when no device opens.
// Calling it again replaces the backend (voices in use are stopped).
void initialize(BackendKind wanted);
// The same, with the device opened on a worker thread: a slow or missing sound
// device does not hold up the first frame. The null backend plays meanwhile;
// finishInitialize, called between frames, puts the opened backend in its
// place, where the voices handed out meanwhile keep their numbers and the
// looping sounds (music) go on playing.
void beginInitialize(BackendKind wanted);
// True once nothing is left to install; wait blocks until the device is open.
bool finishInitialize(bool wait = false);
void shutdown();
// The backend in use; Null when initialize was never called.
Backend& backend();

// The clip's file, or empty when there is no such clip.
std::string clipPath(std::string_view name);
// The same answer, remembered per name until the clip folder changes.
bool clipExists(std::string_view name);
// Where clips are read from (the generated folder unless changed, for tests).
void setClipFolder(const std::string& folder);

// The null backend's record of plays since the last clear, the latest few
// hundred (empty for Mixer).
const std::vector<PlayRecord>& playLog();
void clearPlayLog();

}  // namespace pw::audio
