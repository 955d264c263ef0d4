#pragma once
// What the game asks of the device: its language, the persistent data folder,
// network reachability and the screen size.
#include <string>
#include <vector>

namespace pw::device {

// The user's preferred locales, most preferred first ("zh_CN", "en-US", ...):
// SDL's preferred locales, or LANG when SDL reports none.
std::vector<std::string> preferredLocales();

// The folder where saved progress, photos and the log live: --data-dir when
// given, else $XDG_DATA_HOME/pawhouse (~/.local/share/pawhouse). Created on demand.
std::string persistentDataPath();
void setDataDirOverride(std::string path);

// The player's documents folder (where a profile is exported to and imported
// from): $XDG_DOCUMENTS_DIR, else the one named in user-dirs.dirs, else
// ~/Documents. Created on demand.
std::string documentsPath();
void setDocumentsOverride(std::string path);

// Whether the network is reachable; desktops report what they were told
// (true by default, tests and the host set it).
bool networkReachable();
void setNetworkReachable(bool reachable);

// The size of the game's screen in pixels (the window or the headless frame).
int screenWidth();
int screenHeight();
void setScreenSize(int width, int height);

}  // namespace pw::device
