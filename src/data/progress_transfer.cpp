/*
 * Keeps the process-wide transfer functions and a one-shot notice, and builds the save file's
 * path.
 */
#include "data/progress_transfer.h"

#include "platform/device/device.h"

namespace pawhouse {

ProgressTransfer& progressTransfer() {
    static ProgressTransfer transfer;
    return transfer;
}

std::string progressFile() {
    return pw::device::documentsPath() + "/pawhouse-save.json";
}

namespace {
std::string& pending() {
    static std::string text;
    return text;
}
}  // namespace

void setPendingHouseNotice(std::string text) {
    pending() = std::move(text);
}

std::string takePendingHouseNotice() {
    std::string text = std::move(pending());
    // A moved-from string has unspecified content; clearing it makes the next take return empty.
    pending().clear();
    return text;
}

}  // namespace pawhouse
