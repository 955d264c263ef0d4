/*
 * Answers questions about the user's machine from SDL, environment variables and a little
 * process-wide state that the setters change. The two folder functions work alike: an override
 * wins, then the environment, then a default, and the chosen folder is created at each call. A
 * folder that cannot be created is logged and its path still returned, so callers must expect
 * opening files there to fail.
 */
#include "platform/device/device.h"

#include <SDL.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/log/log.h"

namespace pw::device {
namespace {

struct State {
    std::string dataDir;
    bool reachable = true;
    int width = 1920;
    int height = 1080;
};

State& state() {
    static State s;
    return s;
}

}  // namespace

std::vector<std::string> preferredLocales() {
    std::vector<std::string> out;
    if (SDL_Locale* locales = SDL_GetPreferredLocales()) {
        // The list ends at an entry with a null language, and country may be null too. "zh" with
        // "CN" becomes "zh_CN"; "zh" alone stays "zh".
        for (SDL_Locale* l = locales; l->language; ++l) {
            std::string name = l->language;
            if (l->country) name += std::string("_") + l->country;
            out.push_back(std::move(name));
        }
        SDL_free(locales);
    }
    if (out.empty())
        if (const char* lang = std::getenv("LANG"); lang && *lang) out.emplace_back(lang);
    return out;
}

std::string persistentDataPath() {
    State& s = state();
    std::string dir = s.dataDir;
    if (dir.empty()) {
        const char* xdg = std::getenv("XDG_DATA_HOME");
        const char* home = std::getenv("HOME");
        // A relative XDG_DATA_HOME is ignored, as it would make the folder depend on the working
        // directory.
        if (xdg && *xdg == '/')
            dir = std::string(xdg) + "/pawhouse";
        else if (home && *home)
            dir = std::string(home) + "/.local/share/pawhouse";
        else
            dir = "./pawhouse-data";
    }
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec) PW_ERROR("device: cannot create the data folder %s: %s", dir.c_str(), ec.message().c_str());
    return dir;
}

void setDataDirOverride(std::string path) {
    state().dataDir = std::move(path);
}

namespace {

std::string& documentsOverride() {
    static std::string path;
    return path;
}

// XDG_DOCUMENTS_DIR="$HOME/Documents" from the user-dirs file, $HOME expanded.
std::string documentsFromUserDirs(const std::string& home) {
    const char* config = std::getenv("XDG_CONFIG_HOME");
    const std::string file =
        (config && *config == '/' ? std::string(config) : home + "/.config") + "/user-dirs.dirs";
    std::ifstream in(file);
    std::string line;
    while (std::getline(in, line)) {
        const std::string prefix = "XDG_DOCUMENTS_DIR=\"";
        // The prefix ends in the opening quote, so a line holding just the prefix also ends in a
        // quote. The size test skips it, which keeps the length on the next line from wrapping
        // below zero.
        if (line.rfind(prefix, 0) != 0 || line.size() < prefix.size() + 1 || line.back() != '"') continue;
        std::string value = line.substr(prefix.size(), line.size() - prefix.size() - 1);
        // The 5 is the length of "$HOME": with home "/home/u", "$HOME/Docs" becomes
        // "/home/u/Docs".
        if (value.rfind("$HOME", 0) == 0) value = home + value.substr(5);
        // A value that is still not absolute is passed over and the search goes on.
        if (!value.empty() && value.front() == '/') return value;
    }
    return {};
}

}  // namespace

std::string documentsPath() {
    std::string dir = documentsOverride();
    const char* homeEnv = std::getenv("HOME");
    const std::string home = homeEnv && *homeEnv ? homeEnv : ".";
    if (dir.empty())
        if (const char* xdg = std::getenv("XDG_DOCUMENTS_DIR"); xdg && *xdg == '/') dir = xdg;
    if (dir.empty()) dir = documentsFromUserDirs(home);
    if (dir.empty()) dir = home + "/Documents";
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec) PW_ERROR("device: cannot create the documents folder %s: %s", dir.c_str(), ec.message().c_str());
    return dir;
}

void setDocumentsOverride(std::string path) {
    documentsOverride() = std::move(path);
}

bool networkReachable() {
    return state().reachable;
}
void setNetworkReachable(bool reachable) {
    state().reachable = reachable;
}

int screenWidth() {
    return state().width;
}
int screenHeight() {
    return state().height;
}
// Both sizes change together or not at all: 800 by 0 leaves the previous width and height in
// place.
void setScreenSize(int width, int height) {
    if (width > 0 && height > 0) {
        state().width = width;
        state().height = height;
    }
}

}  // namespace pw::device
