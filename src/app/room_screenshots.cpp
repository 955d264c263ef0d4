// --screenshot-rooms DIR: the house loaded headless and each room entered in
// turn, as the room buttons would, with one PNG written per room from its
// fixed view, so anyone can look at the rooms without playing.
#include <filesystem>
#include <string>

#include "app/window_runner.h"
#include "data/saved_keys.h"
#include "platform/log/log.h"
#include "platform/reflect/reflect.h"
#include "platform/render/capture.h"
#include "platform/scene/game_object.h"
#include "platform/scene/world.h"
#include "platform/store/profile_store.h"

namespace pawhouse::app {

namespace {
struct Shot {
    const char* file;
    const char* type;   // the component on "GameData" that enters the room
    const char* enter;  // its method, "" for the start-up view
};
constexpr Shot kShots[] = {
    {"0_living_room.png", "GameRoot", ""},
    {"1_kitchen.png", "GameRoot", "GoToEatingRoom"},
    {"2_bedroom.png", "GameRoot", "GoToSleepRoom"},
    {"3_bathroom.png", "GameRoot", "GoToWcRoom"},
    {"30_bathtub.png", "CatController", "bathStart"},  // as a tap on the bathtub starts the bath
    {"4_play_room.png", "GameRoot", "BatheToWC"},
    {"4_play_room.png", "GameRoot", "WaitGoToPlayRoom"},
};
}  // namespace

int shootRooms(pw::World& world, const std::string& dir, glm::ivec2 size, const std::string& prefix) {
    // A cat of the pictures' own, in memory: the same pictures on every machine,
    // and the player's saved progress never touched.
    pw::setProfileStore(pw::ProfileStore::inMemory());
    pw::ProfileStore& store = pw::profileStore();
    store.setString(keys::PlayerCat, keys::PlayerCatValue);
    store.setInt(keys::PlayerCatId, 0);
    store.setInt(keys::NewPlayStep, 50);
    store.setInt(keys::PropertyLevel, 1);
    for (const char* key :
         {keys::StatePlay, keys::StateEat, keys::StateShit, keys::StateBathe, keys::StateSleep})
        store.setInt(key, 80);
    // The four-hourly gift box is not due in the pictures: it would stand in front of every view,
    store.setInt(keys::RewardsTime, 2'000'000'000);
    store.setInt(keys::ChristmasGot, 1);  // nor the seasonal one in late December
    if (!world.loadSceneNow("house")) {
        PW_ERROR("the house scene cannot be loaded");
        return 1;
    }
    pw::GameObject* data = world.find("GameData");
    if (!data || !data->getComponent("GameRoot")) {
        PW_ERROR("the house has no GameRoot");
        return 1;
    }
    // Whatever opens by itself at start-up (the day's sign-in) is closed as the player would.
    for (int f = 0; f < 5; ++f) world.step(1.0 / 60.0);
    if (pw::Component* root = data->getComponent("GameRoot")) pw::reflect::call(*root, "CloseSignReward");
    int failures = 0;
    for (std::size_t i = 0; i < std::size(kShots); ++i) {
        const Shot& shot = kShots[i];
        if (*shot.enter)
            if (pw::Component* c = data->getComponent(shot.type)) pw::reflect::call(*c, shot.enter);
        // Leaving the bathtub takes its three seconds; only the room after it is shot.
        if (i + 1 < std::size(kShots) && std::string(kShots[i + 1].file) == shot.file) {
            for (int f = 0; f < 200; ++f) world.step(1.0 / 60.0);
            continue;
        }
        // Let the cat settle into its room.
        for (int i = 0; i < 30; ++i) world.step(1.0 / 60.0);
        const std::string file = (std::filesystem::path(dir) / (prefix + shot.file)).string();
        std::string error;
        if (!pw::render::captureScreenshot(world, file, size, error)) {
            PW_ERROR("screenshot %s failed: %s", file.c_str(), error.c_str());
            ++failures;
            continue;
        }
        PW_INFO("room screenshot written to %s", file.c_str());
    }
    // Back to the living room, as the pictures after these expect.
    if (pw::Component* c = data->getComponent("GameRoot")) pw::reflect::call(*c, "GoToLivingRoom");
    for (int f = 0; f < 200; ++f) world.step(1.0 / 60.0);
    return failures == 0 ? 0 : 1;
}

int runRoomScreenshots(const Options& options, pw::World& world) {
    const glm::ivec2 size{options.width > 0 ? options.width : 1280,
                          options.height > 0 ? options.height : 720};
    world.screenSize = size;
    std::error_code ec;
    std::filesystem::create_directories(options.screenshotRooms, ec);
    if (ec) {
        PW_ERROR("cannot make the folder %s: %s", options.screenshotRooms.c_str(), ec.message().c_str());
        return 1;
    }
    return shootRooms(world, options.screenshotRooms, size, "");
}

}  // namespace pawhouse::app
