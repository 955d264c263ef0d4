/*
 * Plays named clips on numbered voices through one current backend: a silent one that only keeps
 * books, or one on SDL_mixer channels. The mixer can open on a background thread while the silent
 * backend takes the calls; it comes into use only when finishInitialize() swaps it in, so that has
 * to be called after beginInitialize(). The swap keeps voice numbers and restarts running loops. A
 * reference from backend() must not be kept across initialization, the swap or shutdown, since
 * each can destroy the object behind it.
 */
#include "platform/audio/audio.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <future>
#include <map>
#include <set>
#include <utility>

#include "platform/audio/mixer_library.h"
#include "platform/log/log.h"

namespace pw::audio {

namespace {

std::string g_folder = std::string(PAWHOUSE_GENERATED_DIR) + "/sounds";
constexpr const char* kClipExtension = ".flac";

// Clip names are plain words: nothing that could leave the sound folder.
bool plainName(std::string_view name) {
    // Two dots in a row are refused anywhere in the name, so "a..b" fails too.
    return !name.empty() && name.find_first_of("/\\") == std::string_view::npos &&
           name.find("..") == std::string_view::npos;
}

// The clips in the folder, listed once: a headless run asks on every play,
// and a look at the disk each time would cost a path and a stat.
std::set<std::string, std::less<>> g_clips;
bool g_listed = false;

// The latest plays only (a long headless run plays sounds for hours); the
// room is taken once, so recording a play allocates nothing.
constexpr std::size_t kPlaysKept = 512;
std::vector<PlayRecord>& plays() {
    static std::vector<PlayRecord> log = [] {
        std::vector<PlayRecord> v;
        v.reserve(kPlaysKept);
        return v;
    }();
    return log;
}
void record(int voice, const std::string& clip, bool loop, float volume) {
    std::vector<PlayRecord>& log = plays();
    // At 512 entries the oldest 256 go in one step, so moving the rest down is paid once in 256
    // plays. The vector keeps its reserved capacity.
    if (log.size() == kPlaysKept) log.erase(log.begin(), log.begin() + kPlaysKept / 2);
    log.push_back({voice, clip, loop, volume});
}

class NullBackend : public Backend {
public:
    NullBackend() { voices_.reserve(256); }
    BackendKind kind() const override { return BackendKind::Null; }
    int newVoice() override {
        // The slot's index is the voice number. Freeing a voice therefore resets its slot but
        // never erases it, or the voices after it would change number.
        voices_.emplace_back().handedOut = true;
        return static_cast<int>(voices_.size()) - 1;
    }
    void freeVoice(int voice) override {
        if (Voice* v = find(voice)) *v = Voice{};
    }
    bool play(int voice, const std::string& clip, bool loop, float volume) override {
        if (!clipExists(clip)) {
            warnMissing(clip);
            return false;
        }
        // Only clips that were found reach the log, and only this backend writes to it.
        record(voice, clip, loop, volume);
        if (Voice* v = find(voice)) {
            v->playing = v->hasSound = true;
            v->sound.voice = voice;
            v->sound.clip = clip;  // reuses the voice's string
            v->sound.loop = loop;
            v->sound.volume = volume;
        }
        return true;
    }
    void stop(int voice) override {
        if (Voice* v = find(voice)) v->playing = false;
    }
    void setVolume(int voice, float volume) override {
        // Kept with the stored sound, so that install() restarts a loop at its latest volume and
        // not the one it began with.
        if (Voice* v = find(voice); v && v->hasSound) v->sound.volume = volume;
    }
    // Without a device nothing ever finishes on its own: a voice plays until stopped.
    bool playing(int voice) const override {
        const Voice* v = find(voice);
        return v && v->playing;
    }
    void pauseAll(bool) override {}

    // The voices handed out and not freed, and the looping sounds playing on them.
    std::vector<int> voices() const {
        std::vector<int> out;
        for (std::size_t i = 0; i < voices_.size(); ++i)
            if (voices_[i].handedOut) out.push_back(static_cast<int>(i));
        return out;
    }
    std::vector<PlayRecord> loopsPlaying() const {
        std::vector<PlayRecord> out;
        for (const Voice& v : voices_)
            if (v.hasSound && v.sound.loop && v.playing) out.push_back(v.sound);
        return out;
    }

private:
    // By voice number: voices are numbered from 0 and never reused.
    struct Voice {
        bool handedOut = false;
        bool playing = false;
        bool hasSound = false;
        PlayRecord sound{};  // the last sound the voice was given
    };
    const Voice* find(int voice) const {
        if (voice < 0 || static_cast<std::size_t>(voice) >= voices_.size()) return nullptr;
        const Voice& v = voices_[static_cast<std::size_t>(voice)];
        // A freed voice looks the same as a number that was never given out, so calls on it do
        // nothing.
        return v.handedOut ? &v : nullptr;
    }
    Voice* find(int voice) { return const_cast<Voice*>(std::as_const(*this).find(voice)); }
    void warnMissing(const std::string& clip) {
        // insert() reports true only for a new name, so each missing clip is warned about once.
        if (missing_.insert(clip).second) PW_WARN("no sound clip named '%s'", clip.c_str());
    }
    std::vector<Voice> voices_;
    std::set<std::string> missing_;
};

class MixerBackend : public Backend {
public:
    bool open(std::string& error) {
        mix_ = mixerLibrary(error);
        if (!mix_) return false;
        if (!SDL_WasInit(SDL_INIT_AUDIO) && SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            error = SDL_GetError();
            return false;
        }
        ownsSubsystem_ = true;
        if (mix_->OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
            error = SDL_GetError();
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            ownsSubsystem_ = false;
            return false;
        }
        opened_ = true;
        channels_ = mix_->AllocateChannels(16);
        // used_ must stay as long as channels_, because the range checks against channels_ are
        // what guard the indexing of used_.
        used_.assign(static_cast<std::size_t>(channels_), false);
        return true;
    }
    ~MixerBackend() override {
        // A mixer that never opened has no channels to halt (its library may hold a closed one's).
        if (!mix_ || !opened_) return;
        // The order matters: channels stop before the chunks they read are freed, and the chunks
        // go before the device closes.
        mix_->HaltChannel(-1);
        for (auto& [name, chunk] : chunks_)
            if (chunk) mix_->FreeChunk(chunk);
        mix_->CloseAudio();
        if (ownsSubsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    BackendKind kind() const override { return BackendKind::Mixer; }
    int newVoice() override {
        for (int i = 0; i < channels_; ++i)
            if (!used_[static_cast<std::size_t>(i)]) {
                used_[static_cast<std::size_t>(i)] = true;
                return i;
            }
        // Any number of one-shot sounds: grow the channel pool.
        channels_ = mix_->AllocateChannels(channels_ * 2);
        used_.resize(static_cast<std::size_t>(channels_), false);
        // With all 16 channels in use the pool grows to 32, and this second pass hands out voice
        // 16.
        return newVoice();
    }
    // Takes a voice handed out by the backend this one replaces.
    void claimVoice(int voice) {
        if (voice < 0) return;
        if (voice >= channels_) {
            // Doubles the pool, or goes further if the number needs it: from 16 channels, voice 20
            // gives 32 and voice 40 gives 41.
            channels_ = mix_->AllocateChannels(std::max(voice + 1, channels_ * 2));
            used_.resize(static_cast<std::size_t>(channels_), false);
        }
        if (voice < channels_) used_[static_cast<std::size_t>(voice)] = true;
    }
    void freeVoice(int voice) override {
        if (voice < 0 || voice >= channels_) return;
        // Halted first, or the old sound would run on in a channel that newVoice() may hand out
        // again.
        mix_->HaltChannel(voice);
        used_[static_cast<std::size_t>(voice)] = false;
    }
    bool play(int voice, const std::string& clip, bool loop, float volume) override {
        Mix_Chunk* chunk = load(clip);
        if (!chunk || voice < 0 || voice >= channels_) return false;
        // Set before the sound starts, so it does not begin at the volume the channel had before.
        // The mixer's scale ends at 128: 0.5 becomes 64, and anything above 1 becomes 128.
        mix_->Volume(voice, static_cast<int>(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
        // A loop count of -1 repeats without end and 0 plays once; the last -1 sets no time limit.
        if (mix_->PlayChannelTimed(voice, chunk, loop ? -1 : 0, -1) < 0) {
            PW_WARN("sound '%s' did not play: %s", clip.c_str(), SDL_GetError());
            return false;
        }
        return true;
    }
    void stop(int voice) override {
        if (voice >= 0 && voice < channels_) mix_->HaltChannel(voice);
    }
    void setVolume(int voice, float volume) override {
        if (voice >= 0 && voice < channels_)
            mix_->Volume(voice, static_cast<int>(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
    }
    bool playing(int voice) const override {
        return voice >= 0 && voice < channels_ && mix_->Playing(voice) != 0;
    }
    void pauseAll(bool paused) override {
        if (paused) {
            mix_->Pause(-1);
        } else {
            mix_->Resume(-1);
        }
    }

private:
    Mix_Chunk* load(const std::string& clip) {
        auto it = chunks_.find(clip);
        if (it != chunks_.end()) return it->second;
        Mix_Chunk* chunk = nullptr;
        // An empty path covers both a name that is not plain and a file that is not there. The 1
        // given to LoadWAV_RW below makes it close the file itself.
        const std::string path = clipPath(clip);
        if (path.empty()) {
            PW_WARN("no sound clip named '%s'", clip.c_str());
        } else if (!(chunk = mix_->LoadWAV_RW(SDL_RWFromFile(path.c_str(), "rb"), 1))) {
            PW_WARN("sound clip %s unreadable: %s", path.c_str(), SDL_GetError());
        }
        return chunks_[clip] = chunk;  // a failure is remembered, so it is logged once
    }
    const MixerLibrary* mix_ = nullptr;
    int channels_ = 0;
    std::vector<bool> used_;
    std::map<std::string, Mix_Chunk*> chunks_;
    bool ownsSubsystem_ = false;
    bool opened_ = false;
};

std::unique_ptr<Backend>& current() {
    static std::unique_ptr<Backend> b;
    return b;
}

struct Opened {
    std::unique_ptr<MixerBackend> mixer;
    std::string error;
};

// Valid only while an opening is under way or its result has not been collected; get() makes it
// invalid again.
std::future<Opened>& opening() {
    static std::future<Opened> f;
    return f;
}

// The opened mixer in place of the null backend that played meanwhile.
void install(std::unique_ptr<MixerBackend> mixer) {
    // Voice numbers held by callers must go on working, so the mixer claims the same ones. This
    // comes before the loops are played, since play() refuses a voice beyond the channel count.
    // Loops start again from their beginning; one-shot sounds are not repeated.
    if (auto* null = dynamic_cast<NullBackend*>(current().get())) {
        for (int voice : null->voices()) mixer->claimVoice(voice);
        for (const PlayRecord& r : null->loopsPlaying()) mixer->play(r.voice, r.clip, r.loop, r.volume);
    }
    current() = std::move(mixer);
}

}  // namespace

void initialize(BackendKind wanted) {
    // Settles a background opening first, so that its result cannot replace the backend chosen
    // here later on.
    finishInitialize(true);
    // Destroys an old mixer now, so its device is closed before the new one opens.
    current().reset();
    if (wanted == BackendKind::Mixer) {
        auto mixer = std::make_unique<MixerBackend>();
        std::string error;
        if (mixer->open(error)) {
            current() = std::move(mixer);
            return;
        }
        PW_WARN("no sound device (%s); playing on silently", error.c_str());
    }
    current() = std::make_unique<NullBackend>();
}

void beginInitialize(BackendKind wanted) {
    finishInitialize(true);
    if (wanted != BackendKind::Mixer) {
        initialize(wanted);
        return;
    }
    // Makes sure some backend takes the plays and hands out voices while the device opens.
    backend();
    // The task never touches current(): it only hands its result back through the future. Nothing
    // here locks, so finishInitialize() must be called on the thread that uses the backend.
    opening() = std::async(std::launch::async, [] {
        Opened o;
        o.mixer = std::make_unique<MixerBackend>();
        if (!o.mixer->open(o.error)) o.mixer.reset();
        return o;
    });
}

bool finishInitialize(bool wait) {
    std::future<Opened>& f = opening();
    // True means that nothing is pending, not that a device was found.
    if (!f.valid()) return true;
    // A wait of zero seconds only asks whether the task is done, so polling every frame does not
    // block.
    if (!wait && f.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return false;
    Opened o = f.get();
    if (o.mixer)
        install(std::move(o.mixer));
    else
        PW_WARN("no sound device (%s); playing on silently", o.error.c_str());
    return true;
}

void shutdown() {
    // Waits for a pending opening, so that its mixer is installed and then closed here and does
    // not turn up after the shutdown.
    finishInitialize(true);
    current().reset();
}

Backend& backend() {
    if (!current()) current() = std::make_unique<NullBackend>();
    return *current();
}

void setClipFolder(const std::string& folder) {
    // The list of clips belongs to the old folder, so it is dropped and the next clipExists()
    // reads the new one.
    g_folder = folder;
    g_clips.clear();
    g_listed = false;
}

std::string clipPath(std::string_view name) {
    if (!plainName(name)) return {};
    std::string path = g_folder + "/" + std::string(name) + kClipExtension;
    // With an error code given, a failed look at the disk counts as no file instead of throwing.
    std::error_code ec;
    return std::filesystem::is_regular_file(path, ec) ? path : std::string();
}

bool clipExists(std::string_view name) {
    if (!g_listed) {
        // Set before the folder is read: one that cannot be opened counts as empty and is not
        // tried again until setClipFolder(). Files added after the listing are not seen either.
        g_listed = true;
        std::error_code ec;
        for (const auto& entry : std::filesystem::directory_iterator(g_folder, ec)) {
            std::error_code typeError;
            // Stored without the extension, as callers name clips: "coin.flac" is listed as
            // "coin".
            if (entry.path().extension() == kClipExtension && entry.is_regular_file(typeError))
                g_clips.insert(entry.path().stem().string());
        }
    }
    return plainName(name) && g_clips.count(name) != 0;
}

const std::vector<PlayRecord>& playLog() {
    return plays();
}
void clearPlayLog() {
    plays().clear();
}

}  // namespace pw::audio
