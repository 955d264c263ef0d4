// The settings panel's export and import buttons in the real house, with the
// profile on disk: the file in the documents folder, the hint box in the
// player's language, and the house started again on the imported profile.
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "app/profile_transfer.h"
#include "game/house_fixture.h"
#include "platform/device/device.h"

namespace {

namespace fs = std::filesystem;

// Gives each test a throwaway folder holding both the profile store and the documents folder, then
// loads the house on a seeded cat with 777 golds. The tests press the settings buttons or call the
// root directly, and check the outcome in three places: the store, the save file and the hint box.
class SettingsTransfer : public HouseFixture {
protected:
    std::string dir;
    void SetUp() override {
        HouseFixture::SetUp();
        char tmpl[] = "/tmp/pawhouse-settings-transfer-XXXXXX";
        // mkdtemp writes the unique name over the X's in place, so the template has to be a
        // writable array, not a string literal.
        dir = ::mkdtemp(tmpl);
        pw::setProfileStore(pw::ProfileStore::open(pw::StoreOptions::inFolder(dir + "/data")));
        pw::device::setDocumentsOverride(dir + "/docs");
        pawhouse::app::installProgressTransfer(dir + "/data");
        seedCat();
        store().setInt("cat1_coin_golds", 777);
        loadHouse();
    }
    // The store and the documents override outlive the fixture object, so both are reset before
    // their folder is deleted.
    void TearDown() override {
        HouseFixture::TearDown();
        pw::setProfileStore(nullptr);
        pw::device::setDocumentsOverride("");
        fs::remove_all(dir);
    }
    std::string hint() { return text("Canvas/TextHint/TextHint/box/boxtext"); }
    std::string file() const { return dir + "/docs/pawhouse-save.json"; }
};

TEST_F(SettingsTransfer, ExportThenImportBringsTheProfileBackAndSaysSo) {
    root().IsChinese = false;
    click("Canvas/MainUI/cointool/setting");
    EXPECT_EQ(text("Canvas/Setting/card/transfer/export/Text"), "Export progress");
    click("Canvas/Setting/card/transfer/export");
    ASSERT_TRUE(fs::exists(file()));
    EXPECT_EQ(hint(), "Your kitten's progress was saved to " + file());

    // Overwrites the exported amount, so the 777 checked below can only have come from the file.
    store().setInt("cat1_coin_golds", 1);
    root().ImportProgress();
    runSeconds(6);  // the house starts again behind the loading bar
    ASSERT_NE(find("GameData"), nullptr);
    EXPECT_EQ(store().getInt("cat1_coin_golds"), 777);
    EXPECT_EQ(text("Canvas/MainUI/gold/Text"), "777");
    EXPECT_TRUE(shown("Canvas/TextHint"));
    EXPECT_EQ(hint(), "Your kitten's progress was imported from " + file() + ".");
    int asides = 0;
    // Each file name containing "before-import" adds one, so a single import must leave exactly
    // one such file beside the profile.
    for (const auto& e : fs::directory_iterator(dir + "/data"))
        asides += e.path().filename().string().find("before-import") != std::string::npos;
    EXPECT_EQ(asides, 1);
}

TEST_F(SettingsTransfer, DamagedFileIsRefusedInThePlayersLanguage) {
    root().IsChinese = true;
    // Nothing was exported in this test, and ofstream does not create missing folders.
    fs::create_directories(dir + "/docs");
    // The JSON stops with both braces still open. The temporary stream closes at the end of the
    // statement, so the text is on disk before the click.
    std::ofstream(file()) << "{\"format\": 1, \"profile\": {";
    click("Canvas/MainUI/cointool/setting");
    EXPECT_EQ(text("Canvas/Setting/card/transfer/import/Text"), "导入进度");
    click("Canvas/Setting/card/transfer/import");
    // Searching back from position 0 can only match at the start, so this checks the prefix and
    // leaves the reason after it free.
    EXPECT_EQ(hint().rfind("无法导入进度：", 0), 0u) << hint();
    EXPECT_EQ(store().getInt("cat1_coin_golds"), 777);
    EXPECT_TRUE(shown("Canvas/Setting"));
}

}  // namespace
