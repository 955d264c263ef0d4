// Start-up of the saved progress, the documents and the device reports.
#include <filesystem>

#include "app/bootstrap.h"
#include "app/profile_transfer.h"
#include "data/config_reader.h"
#include "data/language.h"
#include "data/saved_keys.h"
#include "platform/anim/animation_document.h"
#include "platform/device/device.h"
#include "platform/document/document_source.h"
#include "platform/log/log.h"
#include "platform/scene/world.h"
#include "platform/store/profile_store.h"

namespace pawhouse::app {
namespace {

// The tutorial's finished value in keys::NewPlayStep.
constexpr int kTutorialFinished = 50;

// Documents, with --skip-tutorial applied each time the house is about to be
// built: after the cat selection has written a new game's step 0, and before
// any of the house's start-up reads it.
class StartContent : public pw::ContentSource {
public:
    StartContent(std::unique_ptr<pw::ContentSource> inner, bool skipTutorial)
        : inner_(std::move(inner)), skipTutorial_(skipTutorial) {}

    bool buildScene(pw::World& world, const std::string& name,
                    std::vector<std::unique_ptr<pw::GameObject>>& roots, std::string& error) override {
        if (skipTutorial_ && name == "house") skipTutorial();
        return inner_->buildScene(world, name, roots, error);
    }
    std::unique_ptr<pw::GameObject> buildResource(pw::World& world, const std::string& path,
                                                  std::string& error) override {
        return inner_->buildResource(world, path, error);
    }
    bool hasScene(const std::string& name) const override { return inner_->hasScene(name); }
    bool hasResource(const std::string& path) const override { return inner_->hasResource(path); }

private:
    static void skipTutorial() {
        pw::ProfileStore& store = pw::profileStore();
        // No cat chosen yet (the start screen was skipped): adopt the first one,
        // so the house opens on a new game's values rather than empty needs.
        if (!store.hasKey(keys::PlayerCat)) {
            keys::writeNewGame(store, 0);
            PW_INFO("--skip-tutorial: no cat chosen yet; a new game with the first cat");
        }
        if (store.getInt(keys::NewPlayStep, 0) >= kTutorialFinished) return;
        store.setInt(keys::NewPlayStep, kTutorialFinished);
        PW_INFO("--skip-tutorial: the tutorial is marked finished");
    }

    std::unique_ptr<pw::ContentSource> inner_;
    bool skipTutorial_;
};

}  // namespace

void installContent(const Options& o, pw::World& world, Runtime& rt) {
    pw::device::setDataDirOverride(rt.dataDir);
    pw::device::setScreenSize(world.screenSize.x, world.screenSize.y);
    pw::device::setNetworkReachable(true);
    setLanguageOverride(o.lang);

    pw::StoreOptions store;
    store.databasePath = rt.dataDir + "/profile.db";
    store.keyFilePath = rt.dataDir + "/profile.key";
    pw::setProfileStore(pw::ProfileStore::open(store));
    installProgressTransfer(rt.dataDir);
    pw::anim::setDocumentRoot(rt.assetsDir);
    // A tester's content folder brings its own configuration too.
    if (!o.assetsDir.empty()) setConfigPath(rt.assetsDir + "/config/config.xml");
    world.setContentSource(
        std::make_unique<StartContent>(std::make_unique<pw::DocumentSource>(rt.assetsDir), o.skipTutorial));
    PW_INFO("content from %s", rt.assetsDir.c_str());
}

}  // namespace pawhouse::app
