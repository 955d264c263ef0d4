// The house's sound by number: one-shot objects under "GameMusic", the cat's
// voice, the music and looping channels, and the stored music setting.
#include <set>

#include "frontend/game_sound.h"
#include "frontend/sound_bank.h"
#include "game/house_fixture.h"
#include "platform/audio/audio.h"
#include "platform/audio/audio_source.h"

namespace {

// These tests ask the house's audio controller for sounds by number and check the result on both
// sides: the objects and sources in the scene, and the play log and voices of the null audio
// backend. The log gives each play a voice number, which shows whether two sounds overlap or one
// replaces the other. Sounds take separate routes, so one-shots, the cat's voice, the loop and the
// music are each checked for not disturbing the others. The null backend has to be started before
// the house loads, because opening the house already plays music.
class HouseAudio : public HouseFixture {
protected:
    void SetUp() override {
        HouseFixture::SetUp();
        pw::audio::initialize(pw::audio::BackendKind::Null);
        pw::audio::clearPlayLog();
    }
    // Gives the live one-shots in child order, oldest first, and an empty list when there is no
    // "GameMusic". The pointers are borrowed: an object goes away at the end of its hold time, so
    // ask again after running time.
    std::vector<pw::GameObject*> oneShots() {
        std::vector<pw::GameObject*> out;
        if (pw::GameObject* music = find("GameMusic"))
            for (const auto& child : music->children())
                if (child->name() == "GameSound") out.push_back(child.get());
        return out;
    }
    // Filters by clip because the house music lands in the same log. The records are copies and
    // stay usable when the log changes.
    std::vector<pw::audio::PlayRecord> playsOf(const std::string& clip) {
        std::vector<pw::audio::PlayRecord> out;
        for (const auto& p : pw::audio::playLog())
            if (p.clip == clip) out.push_back(p);
        return out;
    }
};

TEST_F(HouseAudio, EveryBankNumberHasAGeneratedClip) {
    const auto& bank = pawhouse::houseEffectBank();
    ASSERT_EQ(bank.size(), 104u);
    for (std::size_t id = 0; id < bank.size(); ++id)
        EXPECT_TRUE(pw::audio::clipExists(bank[id])) << "sound " << id << ": " << bank[id];
    for (const auto* other :
         {&pawhouse::houseMusicBank(), &pawhouse::houseLoopBank(), &pawhouse::shooterEffectBank()})
        for (const std::string& clip : *other) EXPECT_TRUE(pw::audio::clipExists(clip)) << clip;
    for (const char* clip : {"start", "click", "music_start"})
        EXPECT_TRUE(pw::audio::clipExists(clip)) << clip;
    // Effects and voices that mean different things do not share a clip.
    EXPECT_NE(bank[70], bank[20]);
    EXPECT_NE(bank[10], bank[11]);
    EXPECT_NE(bank[4], bank[5]);

    // A scene names its bank: the shooter's has its own nine effects.
    pawhouse::GameSound sounds;
    sounds.setBank("shooter");
    EXPECT_EQ(sounds.Sounds, pawhouse::shooterEffectBank());
    // An unknown name must leave the previous bank in place rather than empty it.
    sounds.setBank("no_such_bank");
    EXPECT_EQ(sounds.bank(), "shooter");
    // With nine effects the valid numbers are 0 to 8, so 9 is the first one past the end and gives
    // an empty name.
    EXPECT_EQ(sounds.clipFor(9), "");
}

TEST_F(HouseAudio, TwoClicksMakeTwoOverlappingOneShots) {
    seedCat();
    loadHouse();
    audio().PlayGameSound(70, 5.0f, false);
    audio().PlayGameSound(70, 5.0f, false);
    ASSERT_EQ(oneShots().size(), 2u);
    const auto clicks = playsOf("click");
    ASSERT_EQ(clicks.size(), 2u);
    // Different voices mean the second click does not cut off the first.
    EXPECT_NE(clicks[0].voice, clicks[1].voice);
    for (pw::GameObject* shot : oneShots()) EXPECT_TRUE(shot->getComponent<pw::AudioSource>()->isPlaying());
    EXPECT_EQ(audio().gameSoundCount, 2);
    EXPECT_EQ(audio().lastGameSound, 70);
}

TEST_F(HouseAudio, AOneShotIsCutAtItsHoldTime) {
    seedCat();
    loadHouse();
    // The magic hat's long shimmer held 1 s, and a looping water sound held 5 s.
    audio().PlayGameSound(76, 1.0f, false);
    audio().PlayGameSound(0, 5.0f, true);
    ASSERT_EQ(oneShots().size(), 2u);
    pw::AudioSource* shimmer = oneShots()[0]->getComponent<pw::AudioSource>();
    pw::AudioSource* looped = oneShots()[1]->getComponent<pw::AudioSource>();
    EXPECT_TRUE(looped->loop);
    // The voice number is saved now because the source disappears with its object after one
    // second. From then on only the backend can tell whether the sound stopped, and the shimmer
    // pointer must not be used.
    const int shimmerVoice = playsOf("magic").at(0).voice;
    runSeconds(0.9);
    EXPECT_TRUE(shimmer->isPlaying());
    runSeconds(0.2);
    ASSERT_EQ(oneShots().size(), 1u);
    EXPECT_FALSE(pw::audio::backend().playing(shimmerVoice));
    EXPECT_TRUE(looped->isPlaying());
    // That makes 0.9 + 0.2 + 4.0 = 5.1 seconds, just past the 5 second hold. The hold time ends a
    // looping sound too, which would otherwise never finish.
    runSeconds(4.0);
    EXPECT_TRUE(oneShots().empty());
}

TEST_F(HouseAudio, TheCatsVoiceReplacesItselfOnItsOwnChannel) {
    seedCat();
    loadHouse();
    // Loading the house has logged its music, so the log is emptied to make the exact count of two
    // below hold.
    pw::audio::clearPlayLog();
    audio().PlayCatSound(68);
    audio().PlayCatSound(71);
    const auto& log = pw::audio::playLog();
    ASSERT_EQ(log.size(), 2u);
    // One shared voice is what makes the second sound replace the first.
    EXPECT_EQ(log[0].voice, log[1].voice);
    EXPECT_EQ(log[0].clip, pawhouse::houseEffectBank()[68]);
    EXPECT_EQ(log[1].clip, pawhouse::houseEffectBank()[71]);
    EXPECT_TRUE(oneShots().empty());
    EXPECT_EQ(audio().lastCatSound, 71);
    // A number outside the bank is logged and plays nothing.
    audio().PlayCatSound(500);
    audio().PlayGameSound(-1, 5.0f, false);
    EXPECT_EQ(pw::audio::playLog().size(), 2u);
    // Runs past the 5 second hold, so nothing made for the bad number may linger.
    runSeconds(5.1);
    EXPECT_TRUE(oneShots().empty());
}

TEST_F(HouseAudio, MusicAndTheLoopingChannel) {
    seedCat();
    loadHouse();
    auto* music = component<pw::AudioSource>("GameMusic");
    ASSERT_NE(music, nullptr);
    EXPECT_EQ(music->clip, "music_house");  // the house opened with music 0
    EXPECT_TRUE(music->isPlaying());
    // The same source gets the new clip, so the pointer taken above stays good and the old track
    // cannot play on beneath it.
    audio().PlayMusic(1, 1.0f);
    EXPECT_EQ(music->clip, "music_play");
    EXPECT_TRUE(music->loop);
    EXPECT_TRUE(music->isPlaying());

    audio().PlaySound(0, true);
    const auto water = playsOf("water");
    ASSERT_EQ(water.size(), 1u);
    EXPECT_TRUE(water[0].loop);
    EXPECT_TRUE(pw::audio::backend().playing(water[0].voice));
    // Stops the looping channel only; the music has its own source and must keep playing.
    audio().SoundStop();
    EXPECT_FALSE(pw::audio::backend().playing(water[0].voice));
    EXPECT_TRUE(music->isPlaying());
}

TEST_F(HouseAudio, TheStoredMusicSettingSwitchesTheHouseMusic) {
    // The stored value is inverted: 1 means music off and 0 means on. The house is loaded anew for
    // each value, so the source is looked up again in each pass.
    for (int setting : {1, 0}) {
        SCOPED_TRACE(setting);
        seedCat();
        store().setInt("cat1_setting_music", setting);
        loadHouse();
        auto* music = component<pw::AudioSource>("GameMusic");
        ASSERT_NE(music, nullptr);
        EXPECT_EQ(music->enabled(), setting == 0);
        EXPECT_EQ(music->isPlaying(), setting == 0);
        // Effects play whatever the music does.
        audio().PlayGameSound(70, 5.0f, false);
        EXPECT_TRUE(oneShots().back()->getComponent<pw::AudioSource>()->isPlaying());
    }
}

}  // namespace
