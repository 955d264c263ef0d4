// The house's settings panel (panel 6): music and sound switches that are
// stored and take effect at once. The sound switch silences every effect and
// the cat's voice; the music switch the music channel.
#include <string>

#include "core/game_codes.h"
#include "core/game_root.h"
#include "data/saved_keys.h"
#include "frontend/audio_controller.h"
#include "platform/scene/game_object.h"
#include "platform/store/profile_store.h"
#include "platform/ui/text.h"

namespace pawhouse {

PW_REFLECT(GameRoot) {
    r.method("OpenSetting", &GameRoot::OpenSetting);
    r.method("CloseSetting", &GameRoot::CloseSetting);
    r.method("SetMusic", &GameRoot::SetMusic);
    r.method("SetSound", &GameRoot::SetSound);
    r.method("SwitchMusic", &GameRoot::SwitchMusic);
    r.method("SwitchSound", &GameRoot::SwitchSound);
}

// The switches are synced on each opening, so they show the current flags and language whatever
// changed while the panel was closed.
void GameRoot::OpenSetting() {
    ManagerUI(panel::Setting);
    syncSettingSwitches();
    // The red dot drew the eye to the panel; it has been seen.
    if (pw::GameObject* dot = UIRoot ? UIRoot->find("MainUI/cointool/setting/effect") : nullptr)
        dot->setActive(false);
    playGameSound(sound::PanelOpen);
}

void GameRoot::CloseSetting() {
    ManagerUI(panel::MainUI);
    playGameSound(sound::PanelClose);
}

// The flag has to be copied to the audio controller before its own SetMusic is called. Without a
// controller nothing is applied, though SwitchMusic has already stored the choice.
void GameRoot::SetMusic() {
    if (!audio_) return;
    audio_->ismusic = ismusic;
    audio_->SetMusic();
}

void GameRoot::SetSound() {
    if (!audio_) return;
    audio_->issound = issound;
    // Switching off also stops what is playing now; switching on restarts nothing.
    if (!issound) audio_->SoundStop();
}

void GameRoot::SwitchMusic() {
    ismusic = !ismusic;
    // The stored value is the reverse of the flag: 0 means on and 1 means off. Music switched off
    // is saved as 1, and code reading the key has to turn it round again. The sound key works the
    // same way.
    pw::profileStore().setInt(keys::SettingMusic, ismusic ? 0 : 1);
    SetMusic();
    syncSettingSwitches();
    playGameSound(sound::Click);
}

void GameRoot::SwitchSound() {
    issound = !issound;
    pw::profileStore().setInt(keys::SettingSound, issound ? 0 : 1);
    SetSound();
    syncSettingSwitches();
    playGameSound(sound::Click);
}

namespace {
// A missing root, node or text component is passed over, so an incomplete panel still gets its
// other labels.
void setText(pw::GameObject* root, const char* path, const char* text) {
    pw::GameObject* g = root ? root->find(path) : nullptr;
    if (auto* t = g ? g->getComponent<pw::Text>() : nullptr) t->text = text;
}
}  // namespace

// Only brings the view in line with ismusic, issound and IsChinese; it changes no setting. Call it
// after the flags have changed, as both switch methods do.
void GameRoot::syncSettingSwitches() {
    if (!UIRoot) return;
    const bool cn = IsChinese;
    setText(UIRoot, "Setting/card/title", cn ? "设置" : "Settings");
    setText(UIRoot, "Setting/card/music/label", cn ? "音乐" : "Music");
    setText(UIRoot, "Setting/card/sound/label", cn ? "音效" : "Sound");
    syncTransferButtons();
    for (const char* row : {"Setting/card/music/switch", "Setting/card/sound/switch"}) {
        setText(UIRoot, (std::string(row) + "/on/Text").c_str(), cn ? "开" : "On");
        setText(UIRoot, (std::string(row) + "/off/Text").c_str(), cn ? "关" : "Off");
    }
    const struct {
        const char* path;
        bool on;
    } switches[] = {{"Setting/card/music", ismusic}, {"Setting/card/sound", issound}};
    // Each row has an "on" and an "off" object, and the flag shows one and hides the other.
    for (const auto& s : switches) {
        pw::GameObject* row = UIRoot->find(s.path);
        if (!row) continue;
        if (pw::GameObject* on = row->find("switch/on")) on->setActive(s.on);
        if (pw::GameObject* off = row->find("switch/off")) off->setActive(!s.on);
    }
}

}  // namespace pawhouse
