/*
 * Maps the health the profile store reports to one sentence for the player, in Chinese or English,
 * and leaves the store unchanged.
 */
#include "data/store_notice.h"

#include "platform/store/profile_store.h"

namespace pawhouse {

std::string storeNoticeText(const pw::ProfileStore& store, bool isChinese) {
    switch (store.health()) {
        case pw::StoreHealth::Clean:
            return {};
        case pw::StoreHealth::Restored:
            return isChinese ? "小猫的进度已从上次的备份中恢复。"
                             : "Your kitten's progress was restored from the last backup.";
        case pw::StoreHealth::Lost:
            return isChinese ? "无法读取保存的进度，新的游戏开始了。"
                             : "Your kitten's saved progress could not be read, so a new game begins.";
        case pw::StoreHealth::Unsaved:
            // Two causes share this state, and only the first is something the player can end by
            // closing the other window.
            if (store.heldByAnotherCopy())
                return isChinese
                           ? "游戏的另一个窗口已打开，这里的进度不会被保存。"
                           : "Another copy of the game is open; progress made in this one is not saved.";
            return isChinese ? "目前无法在此设备上保存进度。"
                             : "Progress cannot be saved on this device right now.";
    }
    // Reached only by a value outside the listed cases, which then shows no notice.
    return {};
}

}  // namespace pawhouse
