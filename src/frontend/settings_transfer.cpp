// The settings panel's export and import buttons: the profile goes to or
// comes from "pawhouse-save.json" in the player's documents folder, and the
// hint box says what happened in the player's language. After an import the
// house loads again, so every part reads the imported profile.
#include <string>

#include "core/game_codes.h"
#include "core/game_root.h"
#include "data/progress_transfer.h"
#include "platform/log/log.h"
#include "platform/scene/game_object.h"
#include "platform/scene/world.h"
#include "platform/ui/text.h"

namespace pawhouse {

PW_REFLECT(GameRoot) {
    r.method("ExportProgress", &GameRoot::ExportProgress);
    r.method("ImportProgress", &GameRoot::ImportProgress);
}

// Called from syncSettingSwitches, so these two labels are rewritten with the rest of the panel on
// each opening and each switch.
void GameRoot::syncTransferButtons() {
    const bool cn = IsChinese;
    const struct {
        const char* path;
        const char* cn;
        const char* en;
    } labels[] = {{"Setting/card/transfer/export/Text", "导出进度", "Export progress"},
                  {"Setting/card/transfer/import/Text", "导入进度", "Import progress"}};
    for (const auto& l : labels) {
        pw::GameObject* g = UIRoot ? UIRoot->find(l.path) : nullptr;
        if (auto* t = g ? g->getComponent<pw::Text>() : nullptr) t->text = cn ? l.cn : l.en;
    }
}

// The outcome is told by the return value, and the error text is filled in through the reference.
// The profile and the scene stay as they are, whether it works or not.
void GameRoot::ExportProgress() {
    playGameSound(sound::Click);
    const std::string file = progressFile();
    std::string error;
    const ProgressTransfer& t = progressTransfer();
    // The first half of the test keeps an unset exportTo from being called. Both an unset function
    // and a refused export therefore end in the failure part below.
    if (t.exportTo && t.exportTo(file, error)) {
        PW_INFO("the profile was exported to %s", file.c_str());
        showTextHint(
            0, IsChinese ? "小猫的进度已保存到 " + file : "Your kitten's progress was saved to " + file);
        return;
    }
    // An unset function has had no chance to fill in the error, so a reason is supplied here for
    // the log and the hint.
    if (!t.exportTo) error = "not available in this run";
    PW_WARN("export to %s refused: %s", file.c_str(), error.c_str());
    showTextHint(0, IsChinese ? "无法导出进度：" + error : "Progress could not be exported: " + error);
}

// Mirrors ExportProgress up to the call, but success replaces the scene. On failure the player
// stays in the house and gets the reason in the hint box.
void GameRoot::ImportProgress() {
    playGameSound(sound::Click);
    const std::string file = progressFile();
    std::string error;
    const ProgressTransfer& t = progressTransfer();
    if (t.importFrom && t.importFrom(file, error)) {
        PW_INFO("the profile was imported from %s; the house starts again", file.c_str());
        // The message is left as a pending notice instead of shown at once, because the scene it
        // would appear in is about to be replaced. It is set before the load is requested, so it
        // is already there when the house starts again.
        setPendingHouseNotice(IsChinese ? "已从 " + file + " 导入小猫的进度。"
                                        : "Your kitten's progress was imported from " + file + ".");
        world().loadScene("StartLoading");
        return;
    }
    if (!t.importFrom) error = "not available in this run";
    PW_WARN("import from %s refused: %s", file.c_str(), error.c_str());
    showTextHint(0, IsChinese ? "无法导入进度：" + error : "Progress could not be imported: " + error);
}

}  // namespace pawhouse
