#include "data/save_watch.h"

#include "core/game_root.h"
#include "data/progress_transfer.h"
#include "platform/log/log.h"
#include "platform/scene/game_object.h"
#include "platform/scene/world.h"
#include "platform/store/profile_store.h"

namespace pawhouse {

PW_REFLECT(SaveWatch) {
    r.field("retrySeconds", &SaveWatch::retrySeconds);
}

std::string SaveWatch::refusalText(bool diskFull, bool isChinese) {
    if (diskFull)
        return isChinese ? "无法保存进度：磁盘已满。" : "Progress cannot be saved: the disk is full.";
    return isChinese ? "目前无法保存进度。" : "Progress cannot be saved right now.";
}

// A message left by the house before this one (an import) is told once this
// one has started; the old house keeps running while this one loads.
void SaveWatch::start() {
    if (std::string notice = takePendingHouseNotice(); !notice.empty())
        if (GameRoot* root = getComponent<GameRoot>()) root->showTextHint(0, notice);
}

void SaveWatch::update() {
    pw::ProfileStore& store = pw::profileStore();
    if (store.saveState() == pw::SaveState::Saved) {
        told_ = false;  // a later refusal is told again
        sinceRetry_ = 0.0f;
        return;
    }
    if (!told_) {
        told_ = true;
        GameRoot* root = getComponent<GameRoot>();
        const bool full = store.saveState() == pw::SaveState::DiskFull;
        if (root) root->showTextHint(0, refusalText(full, root->IsChinese));
        PW_WARN("the player was told that progress cannot be saved%s", full ? " (the disk is full)" : "");
    }
    sinceRetry_ += static_cast<float>(world().time().deltaTime);
    if (sinceRetry_ < retrySeconds) return;
    sinceRetry_ = 0.0f;
    if (store.retryPending()) PW_INFO("progress is saved again");
}

}  // namespace pawhouse
