/*
 * Decides between Chinese and English and switches the paired interface nodes to match. A
 * non-empty override settles the choice alone; otherwise the first system locale does. The choice
 * is worked out again on every query and is not pushed to the interface, so after a change of
 * override applyLanguageTwins has to be called again with the new answer.
 */
#include "data/language.h"

#include <cctype>

#include "platform/device/device.h"
#include "platform/log/log.h"
#include "platform/scene/game_object.h"

namespace pawhouse {
namespace {

std::string lower(std::string_view s) {
    std::string out(s);
    // The cast matters: std::tolower is undefined for a negative char, which bytes above 127 can
    // be.
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

std::string& overrideValue() {
    static std::string v;
    return v;
}

}  // namespace

bool isChineseLocale(std::string_view locale) {
    const std::string l = lower(locale);
    // rfind from position 0 is a prefix test, so "Chinese_China.936" passes too.
    if (l.rfind("chinese", 0) == 0) return true;
    if (l.size() < 2 || l[0] != 'z' || l[1] != 'h') return false;
    // A separator must follow "zh", so "zh-TW" passes while a three-letter code such as "zha" does
    // not.
    return l.size() == 2 || l[2] == '_' || l[2] == '-' || l[2] == '.' || l[2] == '@';
}

bool decideChinese(std::string_view override, const std::vector<std::string>& systemLocales) {
    // "cn" counts only as an override; the same text as a system locale is not Chinese. With "fr"
    // the answer is English even on a Chinese system.
    if (!override.empty()) return lower(override) == "cn" || isChineseLocale(override);
    // Only the front entry counts: {"en_US", "zh_CN"} gives English, and so does an empty list.
    return !systemLocales.empty() && isChineseLocale(systemLocales.front());
}

void setLanguageOverride(std::string lang) {
    overrideValue() = std::move(lang);
}
// Refers to the stored string itself, so a later setLanguageOverride shows through a kept
// reference.
const std::string& languageOverride() {
    return overrideValue();
}

bool systemIsChinese() {
    return decideChinese(languageOverride(), pw::device::preferredLocales());
}

const std::vector<LanguageTwin>& languageTwins() {
    // Paths are relative to their canvas root. A third value of true looks the pair up under the
    // photo canvas.
    static const std::vector<LanguageTwin> twins = {
        {"LevelUp/level_bg/cn", "LevelUp/level_bg/en"},
        {"LevelUp/gotitem_bg/cn", "LevelUp/gotitem_bg/en"},
        {"LevelUp/gotitem_bg/Close", "LevelUp/gotitem_bg/Close_e"},
        {"LittleGame/Tittle", "LittleGame/Tittle_e"},
        {"Photo/share_btn", "Photo/share_btn_e"},
        {"Photo/save_btn", "Photo/save_btn_e"},
        {"Shopping/Gold_Btn0/gold", "Shopping/Gold_Btn0/gold_e"},
        {"Shopping/Food_Btn0/food", "Shopping/Food_Btn0/food_e"},
        {"Shopping/Toy_Btn0/toy", "Shopping/Toy_Btn0/toy_e"},
        {"Shopping/Tt/tt", "Shopping/Tt/tt_e"},
        {"Task/tt", "Task/tt_e"},
        {"UnlockHint/tittle", "UnlockHint/tittle_e"},
        {"UnlockHint/btn", "UnlockHint/btn_e"},
        {"Rate/butten/YES", "Rate/butten/YES (1)"},
        {"Rate/butten/NO", "Rate/butten/NO (1)"},
        {"Rate/Tittle", "Rate/Tittle_e"},
        {"Jigsaw/Jigsaw/ToNext/Finish/Finish", "Jigsaw/Jigsaw/ToNext/Finish/Finish_e"},
        {"Jigsaw/Jigsaw/ToNext/Next/Continue", "Jigsaw/Jigsaw/ToNext/Next/Continue_e"},
        {"MagicCat/LaHua/Tittle", "MagicCat/LaHua/Tittle_e"},
        {"GotShow/GotIt", "GotShow/GotIt_e"},
        {"Logo/Logo", "Logo/Logo_e", true},
        {"MainUI/SuspendAD/Icon1/cn", "MainUI/SuspendAD/Icon1/en"},
        {"MainUI/SuspendAD/Icon3/cn", "MainUI/SuspendAD/Icon3/en"},
        {"SignReward/dayicon", "SignReward/dayicon_e"},
        {"MagicCat/Btn/one/cn", "MagicCat/Btn/one/en"},
        {"MagicCat/Btn/double/cn", "MagicCat/Btn/double/en"},
        {"Fitting Room/tt", "Fitting Room/tt_e"},
    };
    return twins;
}

void applyLanguageTwins(pw::GameObject* canvas, pw::GameObject* canvasPhoto, bool isChinese) {
    // A null root takes the same path as a missing node: a warning, then the next one. rootName
    // serves only the log.
    auto set = [](pw::GameObject* root, const char* rootName, const char* path, bool active) {
        pw::GameObject* node = root ? root->find(path) : nullptr;
        if (!node) {
            PW_WARN("language: no interface node %s/%s", rootName, path);
            return;
        }
        node->setActive(active);
    };
    for (const LanguageTwin& t : languageTwins()) {
        pw::GameObject* root = t.underPhotoCanvas ? canvasPhoto : canvas;
        const char* rootName = t.underPhotoCanvas ? "CanvasPhoto" : "Canvas";
        set(root, rootName, t.chinese, isChinese);
        set(root, rootName, t.english, !isChinese);
    }
    set(canvas, "Canvas", "MainUI/SuspendAD", false);
}

std::string englishTwinName(std::string_view chineseName, std::string_view suffix) {
    // The suffix is ignored for "cn"; otherwise "YES" with " (1)" gives "YES (1)".
    if (chineseName == "cn") return "en";
    return std::string(chineseName) + std::string(suffix);
}

}  // namespace pawhouse
