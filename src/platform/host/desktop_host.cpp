// The host of a desktop: what a phone's activity does for ads, the gallery
// and leaving the app, done as far as a desktop honestly can.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/host/host.h"
#include "platform/log/log.h"
#include "platform/scene/world.h"

namespace pw {
namespace {

namespace fs = std::filesystem;

// A variable that is set but empty counts as unset.
std::string envOr(const char* name, const std::string& fallback) {
    const char* v = std::getenv(name);
    return v && *v ? std::string(v) : fallback;
}

// XDG_PICTURES_DIR from user-dirs.dirs ("$HOME/Pictures" style), else ~/Pictures.
std::string xdgPicturesDir() {
    // Without HOME the temporary directory stands in, so the result is still a full path.
    const std::string home = envOr("HOME", fs::temp_directory_path().string());
    const std::string config = envOr("XDG_CONFIG_HOME", home + "/.config");
    std::ifstream in(config + "/user-dirs.dirs");
    std::string line;
    // The first entry that ends up absolute wins; an empty or relative one is passed over. With
    // HOME=/home/u the line XDG_PICTURES_DIR="$HOME/Bilder" gives /home/u/Bilder. If the file
    // cannot be opened, the loop never runs and the default below is used.
    while (std::getline(in, line)) {
        const std::string key = "XDG_PICTURES_DIR=";
        if (line.rfind(key, 0) != 0) continue;
        std::string value = line.substr(key.size());
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
            value = value.substr(1, value.size() - 2);
        if (value.rfind("$HOME", 0) == 0) value = home + value.substr(5);
        if (!value.empty() && value.front() == '/') return value;
    }
    return home + "/Pictures";
}

// The extension the file's content has: photos are PNG whatever they are called.
std::string contentExtension(const fs::path& file) {
    // Reads up to four bytes and checks gcount() before trusting them, so a short or unreadable
    // file falls through to the extension in its name, which may be empty.
    std::ifstream in(file, std::ios::binary);
    unsigned char head[4] = {};
    in.read(reinterpret_cast<char*>(head), sizeof head);
    if (in.gcount() == 4 && head[0] == 0x89 && head[1] == 'P' && head[2] == 'N' && head[3] == 'G')
        return ".png";
    if (in.gcount() >= 2 && head[0] == 0xFF && head[1] == 0xD8) return ".jpg";
    return file.extension().string();
}

// Answers go through postHostMessage(), which queues them, so the game receives them after call()
// has returned.
class DesktopHost : public Host {
public:
    explicit DesktopHost(std::string picturesDir) : folder_(desktopPicturesFolder(picturesDir)) {}

    void call(const std::string& method, const std::vector<std::string>& args) override {
        if (method == "IsHaveVideo") {
            // No advertisements here: the refusal makes the game show its hint.
            postHostMessage("IsHaveVideoCallBack", "0");
        } else if (method == "flushCameraEnviroment") {
            // SyncPhotoCallback is posted only once the copy has succeeded; after a failure the
            // game gets no message and the reason is in the log.
            if (args.empty())
                PW_WARN("host: flushCameraEnviroment without a path");
            else if (copyToPictures(args.front()))
                postHostMessage("SyncPhotoCallback", "");
        } else if (method == "GetCapturePathe") {
            // Names the folder even if it does not exist yet; the first copied photo creates it.
            postHostMessage("PicturePath", folder_);
        } else if (method == "onBackPressed" || method == "appquit") {
            PW_INFO("host: %s, the game ends", method.c_str());
            if (World* w = World::current()) w->requestQuit();
        } else {
            std::string joined;
            for (const auto& a : args) joined += (joined.empty() ? "" : ", ") + a;
            PW_INFO("host call %s(%s): nothing to do on a desktop", method.c_str(), joined.c_str());
        }
    }
    std::string kind() const override { return "desktop"; }

private:
    // Uses the error_code forms of the file operations, so that a full disk or a missing right
    // ends in a logged error and false instead of a filesystem exception.
    bool copyToPictures(const std::string& source) {
        std::error_code ec;
        const fs::path from(source);
        if (!fs::is_regular_file(from, ec)) {
            PW_ERROR("host: the photo %s is not there to copy", source.c_str());
            return false;
        }
        // A folder that already exists is not an error here.
        fs::create_directories(folder_, ec);
        if (ec) {
            PW_ERROR("host: cannot create the pictures folder %s: %s", folder_.c_str(), ec.message().c_str());
            return false;
        }
        // Never over another picture (a second profile numbers from 1 again).
        const std::string stem = from.stem().string();
        // The stem comes from the name and the extension from the content: a PNG stored as
        // shot.jpg is saved as shot.png.
        const std::string ext = contentExtension(from);
        fs::path to = fs::path(folder_) / (stem + ext);
        // Numbering starts at 2: with cat.png and cat-2.png present, the copy becomes cat-3.png.
        for (int k = 2; fs::exists(to, ec); ++k)
            to = fs::path(folder_) / (stem + "-" + std::to_string(k) + ext);
        // Without an overwrite option copy_file fails if the target has appeared since the check,
        // so an existing picture is still kept.
        fs::copy_file(from, to, ec);
        if (ec) {
            PW_ERROR("host: cannot copy the photo to %s: %s", to.c_str(), ec.message().c_str());
            return false;
        }
        PW_INFO("host: photo saved as %s", to.c_str());
        return true;
    }

    // Worked out once at construction; later changes to the environment or user-dirs.dirs have no
    // effect on this host.
    std::string folder_;
};

}  // namespace

std::string desktopPicturesFolder(const std::string& picturesDir) {
    return (picturesDir.empty() ? xdgPicturesDir() : picturesDir) + "/Pawhouse";
}

std::unique_ptr<Host> makeDesktopHost(std::string picturesDir) {
    return std::make_unique<DesktopHost>(std::move(picturesDir));
}

}  // namespace pw
