#pragma once
// Export and import of the profile as the house's settings buttons use them.
// The file format lives with the runner; it installs these at start-up.
#include <functional>
#include <string>

namespace pawhouse {

struct ProgressTransfer {
    // Writes the running profile to `file`; false with a reason.
    std::function<bool(const std::string& file, std::string& error)> exportTo;
    // Checks `file` whole, sets the running profile aside, then writes the
    // file's profile into the running store in one batch; false with a reason
    // (nothing changed then).
    std::function<bool(const std::string& file, std::string& error)> importFrom;
};

ProgressTransfer& progressTransfer();

// The file the settings buttons use: "pawhouse-save.json" in the documents folder.
std::string progressFile();

// A message for the next house to show once it runs (after an import the
// house loads again to read the new profile).
void setPendingHouseNotice(std::string text);
std::string takePendingHouseNotice();

}  // namespace pawhouse
