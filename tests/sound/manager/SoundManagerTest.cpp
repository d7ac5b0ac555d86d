// The sound manager over the shipped sound infos: registry, one-shots, loops and the switches.
#include <gtest/gtest.h>

#include "flow/CommonGameData.h"
#include "flow/ContentCatalogue.h"
#include "platform/device/Haptics.h"
#include "platform/prefs/Prefs.h"
#include "sound/HapticSoundController.h"
#include "sound/SoundManager.h"
#include "tests/support/EngineTest.h"

using Audio::SoundManager;
using SoundType = SoundManager::SoundType;

namespace {

// Gives each test a loaded sound manager whose home music is already looping, so counts of loops
// start at 1 and not at 0.
class SoundManagerTest : public testing_support::EngineTest {
protected:
    void SetUp() override
    {
        // The base comes first because it resets the engine; objects created before it would be
        // lost.
        EngineTest::SetUp();
        // Keeps the stored switches in memory, so no test depends on settings saved on the machine
        // or changes them.
        engine::Prefs::UseInMemory();
        ASSERT_TRUE(Manager::LoadContentCatalogue());
        sound = &engine::GameObject::Create("SoundManager").AddComponent<SoundManager>();
        Frames(4);  // the sound infos arrive in a later frame
        // A fatal failure in SetUp makes gtest skip the test body, so no test goes on with a
        // manager that has no sounds.
        ASSERT_TRUE(sound->loaded());
    }

    // Counts the sources really playing this id, one-shots and loops together. Being listed is not
    // enough, as a source can be stopped while its entry remains.
    int Sounding(const std::string& id) const
    {
        int n = 0;
        for (auto* list : {&sound->playingAudioSources, &sound->loopingAudioSources})
            for (const auto& p : *list) n += p.soundInfo->id == id && p.audioSource && p.audioSource->isPlaying();
        return n;
    }

    // Not owned: the component belongs to the game object created in SetUp.
    SoundManager* sound = nullptr;
};

TEST_F(SoundManagerTest, EverySoundIdOfTheGameIsRegisteredAndTheHomeMusicLoops)
{
    for (const char* id :
         {"HomeBg", "Click", "CarDrift", "CarEngine", "CarHitDefault", "CarHit 0", "CarHit 1", "CarHit 2", "CarHit 3", "CarHit 4",
          "CarHorn", "CarExit 0", "CarExit 1", "BoyHit", "LevelComplete", "GameOver", "CoinWin", "EventSound"})
        EXPECT_NE(sound->Get_Clip(id), nullptr) << id;
    EXPECT_TRUE(sound->Is_Playing_Music("HomeBg"));
    // No test code has called Play yet, so the one loop is the home music the manager started
    // itself.
    EXPECT_EQ(sound->loopingAudioSources.size(), 1u);
}

TEST_F(SoundManagerTest, AskingForTheHomeMusicAgainRestartsIt)
{
    // Moves the music away from its beginning; otherwise a time of 0 below would prove nothing
    // about a restart.
    RunFor(1.f);
    sound->Play("HomeBg", true, 0.f);
    EXPECT_EQ(sound->loopingAudioSources.size(), 1u);
    EXPECT_NEAR(sound->loopingAudioSources.front().audioSource->time(), 0.f, 1e-4f);
}

TEST_F(SoundManagerTest, OneShotsOverlapAndAreSweptWhenTheyEnd)
{
    sound->Play("Click");
    sound->Play("Click");
    EXPECT_EQ(sound->playingAudioSources.size(), 2u);
    EXPECT_EQ(Sounding("Click"), 2);
    // The extra tenth of a second leaves room for a frame after the clip's end, in which the
    // finished entries are removed.
    RunFor(sound->Get_Clip("Click")->length() + 0.1f);
    EXPECT_TRUE(sound->playingAudioSources.empty());
}

TEST_F(SoundManagerTest, SwitchesDecideWhatStartsAndStopWhatIsSwitchedOff)
{
    sound->Play("CarEngine", true, 0.f);
    sound->SetSoundTypeOnOff(SoundType::SoundEffect, false);
    EXPECT_EQ(Sounding("CarEngine"), 0) << "switching effects off stops the engine loop";
    EXPECT_TRUE(sound->Is_Playing_Music("HomeBg")) << "music is unaffected";
    sound->Play("Click");
    EXPECT_TRUE(sound->playingAudioSources.empty());
    // The fallback 7 is neither on nor off, so reading 0 proves that the switch was really
    // written.
    EXPECT_EQ(engine::Prefs::Store().GetInt("isSoundEffectsOn", 7), 0);

    sound->SetSoundTypeOnOff(SoundType::SoundEffect, true);
    sound->SetSoundTypeOnOff(SoundType::Music, true);  // already on: not even a restart
    // One loop means two things: the engine loop does not come back with its switch, and the music
    // was not added a second time.
    EXPECT_EQ(sound->loopingAudioSources.size(), 1u);

    sound->SetSoundTypeOnOff(SoundType::Music, false);
    EXPECT_FALSE(sound->Is_Playing_Music("HomeBg"));
    sound->SetSoundTypeOnOff(SoundType::Music, true);
    EXPECT_TRUE(sound->Is_Playing_Music("HomeBg"));

    sound->PlayMusic(false);
    EXPECT_FALSE(sound->Is_Playing_Music("HomeBg"));
    // PlayMusic silences or resumes the music for now, while SetSoundTypeOnOff is what changes the
    // player's stored choice.
    EXPECT_TRUE(SoundManager::isMusicOn()) << "PlayMusic leaves the stored flag";
    sound->PlayMusic(true);
    EXPECT_TRUE(sound->Is_Playing_Music("HomeBg"));
}

TEST_F(SoundManagerTest, AListedSoundCountsAsPlayingEvenWhenStoppedByOtherMeans)
{
    EXPECT_FALSE(sound->Get_Is_Playing_Sound("CarEngine"));
    sound->Play("CarEngine", true, 0.f);
    // Stops the source behind the manager's back. The entry stays in the list, and
    // Get_Is_Playing_Sound goes by the list; Stop with the id is what removes it.
    sound->loopingAudioSources.back().audioSource->Stop();
    EXPECT_TRUE(sound->Get_Is_Playing_Sound("CarEngine"));
    sound->Stop("CarEngine");
    EXPECT_FALSE(sound->Get_Is_Playing_Sound("CarEngine"));
    sound->Stop("CarHorn");  // nothing playing: nothing happens
    EXPECT_FALSE(sound->Get_Is_Playing_Sound("NoSuchSound"));
}

TEST_F(SoundManagerTest, AnUnknownIdLogsTheErrorLineAndPlaysNothing)
{
    // The registered hits end at "CarHit 4", so this id looks right but has no sound info.
    sound->Play("CarHit 7");
    EXPECT_EQ(log.Count("[SoundManager] There is no Sound Info with the given id: CarHit 7"), 1);
    EXPECT_TRUE(sound->playingAudioSources.empty());
}

TEST_F(SoundManagerTest, HapticPulsesFollowTheStoredSwitch)
{
    auto& haptics = engine::GameObject::Create("Haptics").AddComponent<Audio::HapticSoundController>();
    engine::Haptics::ClearRecord();
    haptics.HapticSoundMedium();
    haptics.HapticSoundMedium();
    haptics.HapticSoundHeavy();
    // Has to be fatal, because the lines below index the pulses up to number 2.
    ASSERT_EQ(engine::Haptics::pulses().size(), 3u);
    EXPECT_FLOAT_EQ(engine::Haptics::pulses()[0].amplitude, 0.5f);
    EXPECT_FLOAT_EQ(engine::Haptics::pulses()[2].amplitude, 1.0f);
    Manager::CommonGameData::SetIsHapticVibrationOn(false);
    haptics.HapticSoundLow();
    // Still the three from before: with the switch off the low pulse is not even recorded.
    EXPECT_EQ(engine::Haptics::pulses().size(), 3u);
}

}  // namespace

#include "platform/ui/Button.h"
#include "sound/ButtonSound.h"

namespace {

TEST_F(SoundManagerTest, AButtonWithAButtonSoundClicks)
{
    auto& go = engine::GameObject::Create("Close");
    auto& button = go.AddComponent<engine::ui::Button>();
    go.AddComponent<Audio::ButtonSound>();
    // No frame runs between adding ButtonSound and this click, so it must be listening as soon as
    // it is added.
    ASSERT_TRUE(button.Click());
    EXPECT_EQ(Sounding("Click"), 1);
}

}  // namespace
