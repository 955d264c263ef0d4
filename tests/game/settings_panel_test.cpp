// The house's settings panel: the button opens it, the switches are stored,
// take effect at once and hold at the next start.
#include "data/saved_keys.h"
#include "house_fixture.h"
#include "platform/audio/audio_source.h"

namespace {

class SettingsPanel : public HouseFixture {
protected:
    bool musicEnabled() { return audio().GameMusic && audio().GameMusic->enabled(); }
};

TEST_F(SettingsPanel, TheSwitchesAreStoredAndHeardAtOnce) {
    seedCat();
    loadHouse();
    runFrames(1);
    click("Canvas/MainUI/cointool/setting");
    ASSERT_TRUE(shown("Canvas/Setting"));
    EXPECT_TRUE(shown("Canvas/Setting/card/music/switch/on"));
    EXPECT_TRUE(musicEnabled());

    click("Canvas/Setting/card/music/switch");
    EXPECT_EQ(store().getInt(pawhouse::keys::SettingMusic, -1), 1);
    EXPECT_FALSE(musicEnabled());
    EXPECT_TRUE(shown("Canvas/Setting/card/music/switch/off"));

    click("Canvas/Setting/card/sound/switch");
    EXPECT_EQ(store().getInt(pawhouse::keys::SettingSound, -1), 1);
    EXPECT_TRUE(shown("Canvas/Setting/card/sound/switch/off"));
    // Silenced: an effect makes no sound object.
    pw::GameObject* music = find("GameMusic");
    ASSERT_NE(music, nullptr);
    const std::size_t before = music ? music->children().size() : 0;
    root().playGameSound(70);
    EXPECT_EQ(music ? music->children().size() : 0, before);

    click("Canvas/Setting/card/Close");
    EXPECT_FALSE(shown("Canvas/Setting"));

    // The next start reads them back.
    loadHouse();
    EXPECT_FALSE(musicEnabled());
    EXPECT_FALSE(audio().issound);
    EXPECT_FALSE(root().ismusic);

    root().OpenSetting();
    click("Canvas/Setting/card/music/switch");
    click("Canvas/Setting/card/sound/switch");
    EXPECT_EQ(store().getInt(pawhouse::keys::SettingMusic, -1), 0);
    EXPECT_EQ(store().getInt(pawhouse::keys::SettingSound, -1), 0);
    EXPECT_TRUE(musicEnabled());
    EXPECT_TRUE(audio().issound);
}

}  // namespace
