#include "platform/device/device.h"

#include <SDL.h>

#include <cstdlib>
#include <filesystem>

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
void setScreenSize(int width, int height) {
    if (width > 0 && height > 0) {
        state().width = width;
        state().height = height;
    }
}

}  // namespace pw::device
