#pragma once
// The interface language: Chinese when the system language is Chinese (any
// variant), English otherwise; --lang overrides. Longer texts exist twice in
// the interface and one twin of each pair is shown.
#include <string>
#include <string_view>
#include <vector>

namespace pw {
class GameObject;
}

namespace pawhouse {

// True for any Chinese locale name: "zh", "zh_CN", "zh-TW", "zh_Hant_HK",
// "zh_CN.UTF-8", "chinese"...
bool isChineseLocale(std::string_view locale);

// "zh" / "cn" / any Chinese locale name: Chinese; "en" or any other language:
// English; empty: follow the system (the most preferred locale).
bool decideChinese(std::string_view override, const std::vector<std::string>& systemLocales);

// The --lang value the runner was given (empty for the system language).
void setLanguageOverride(std::string lang);
const std::string& languageOverride();

// The choice for this device: the override, else the system's preferred locales.
bool systemIsChinese();

// One pair of twins: the Chinese node and its English counterpart.
struct LanguageTwin {
    const char* chinese;
    const char* english;
    bool underPhotoCanvas = false;  // paths under "CanvasPhoto" instead of "Canvas"
};
const std::vector<LanguageTwin>& languageTwins();

// Shows the Chinese twin and hides the English one of every pair (or the
// reverse), then hides "MainUI/SuspendAD". A missing node is logged by path;
// the others are still set.
void applyLanguageTwins(pw::GameObject* canvas, pw::GameObject* canvasPhoto, bool isChinese);

// The English twin's name of a Chinese node by the naming rule: "cn" -> "en",
// otherwise "_e" appended (pass suffix " (1)" for the buttons named that way).
std::string englishTwinName(std::string_view chineseName, std::string_view suffix = "_e");

}  // namespace pawhouse
