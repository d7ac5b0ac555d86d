// The sound card side, on SDL's dummy driver: sources mirrored onto mixer channels, the
// listener on the master volume, and a game that stays silent but running without a device.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "platform/audio/Audio.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "tests/support/EngineTest.h"

using namespace engine;

namespace {

ClipPtr Clip(double seconds)
{
    return AudioClip::FromSamples("beep", std::vector<float>(static_cast<std::size_t>(seconds * 44100), 0.2f), 44100);
}

// Sets an environment variable for the scope and puts the old value back.
class ScopedEnv {
public:
    // Only the pointer to the name is kept, so the name must outlive the object, as a string
    // literal does.
    ScopedEnv(const char* name, const char* value) : name_(name)
    {
        // The old value is copied before setenv runs, since the pointer from getenv may not
        // survive the change.
        if (const char* old = std::getenv(name)) previous_ = old;
        // Kept apart from the text so that a variable set to nothing is put back as such and not
        // removed.
        had_ = std::getenv(name) != nullptr;
        ::setenv(name, value, 1);
    }
    ~ScopedEnv()
    {
        if (had_) ::setenv(name_, previous_.c_str(), 1);
        else ::unsetenv(name_);
    }
    // A copy would restore the variable a second time, possibly after someone else had changed it.
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    const char* name_;
    std::string previous_;
    bool had_ = false;
};

class AudioDeviceTest : public testing_support::EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        ::setenv("SDL_AUDIODRIVER", "dummy", 0);  // never a real sound card in a test
        ASSERT_EQ(Audio::Open(AudioBackend::Device), AudioBackend::Device) << (log.lines().empty() ? "" : log.lines().back());
        Frames(1);  // the first frame's time is zero; from here on a frame is a frame of game time
        // Opening the device writes to the log, so it is emptied for tests that count lines.
        log.Clear();
    }
    void TearDown() override
    {
        // The device closes while the engine is still set up, the reverse of the order in SetUp.
        Audio::Close();
        EngineTest::TearDown();
    }

    // Each source gets its own object. When a shared clip is passed, the seconds are ignored. The
    // reference is good only until that object is destroyed.
    AudioSource& Source(double seconds, bool loop = false, const ClipPtr& shared = nullptr)
    {
        auto& source = GameObject::Create("sound").AddComponent<AudioSource>();
        source.SetClip(shared ? shared : Clip(seconds));
        source.SetLoop(loop);
        return source;
    }

    static constexpr float kStep = 1.f / 128;  // one step of the mixer's volume
};

TEST_F(AudioDeviceTest, APlayingSourceHasAChannelThatFollowsIt)
{
    EXPECT_TRUE(Audio::hasDevice());
    EXPECT_NE(Audio::deviceDescription().find("dummy"), std::string::npos) << Audio::deviceDescription();
    auto& source = Source(0.5, true);
    source.SetVolume(0.5f);
    source.Play();
    const int channel = source.mixerChannel();
    ASSERT_GE(channel, 0);
    // The channel is taken inside Play; no frame has run since.
    EXPECT_EQ(Audio::soundingChannels(), 1);
    EXPECT_NEAR(Audio::channelVolume(channel), 0.5f, kStep);

    // Volume, mute and pause reach the mixer within the call, which is why this part of the test
    // runs no frames.
    source.SetVolume(0.25f);
    EXPECT_NEAR(Audio::channelVolume(channel), 0.25f, kStep);
    source.SetMute(true);
    EXPECT_EQ(Audio::channelVolume(channel), 0.f);
    source.SetMute(false);
    // Muting must not overwrite the source's own volume, or there would be nothing to return to
    // here.
    EXPECT_NEAR(Audio::channelVolume(channel), 0.25f, kStep);

    source.Pause();
    EXPECT_TRUE(Audio::channelPaused(channel));
    source.UnPause();
    EXPECT_FALSE(Audio::channelPaused(channel));

    // One second of game time, two full passes of the half-second clip.
    Frames(60);
    EXPECT_EQ(source.mixerChannel(), channel) << "a loop keeps its channel";
    source.Stop();
    EXPECT_EQ(source.mixerChannel(), -1);
    EXPECT_EQ(Audio::soundingChannels(), 0);
}

TEST_F(AudioDeviceTest, ADelayedSourceTakesAChannelWhenItsDelayEnds)
{
    auto& source = Source(0.5);
    source.PlayDelayed(0.1f);
    // The delay is six frames of 1/60 s. After five there is still one to go, so no channel may be
    // taken yet.
    Frames(5);
    EXPECT_EQ(source.mixerChannel(), -1);
    EXPECT_EQ(Audio::soundingChannels(), 0);
    Frames(1);
    EXPECT_GE(source.mixerChannel(), 0);
    EXPECT_EQ(Audio::soundingChannels(), 1);
}

TEST_F(AudioDeviceTest, ChannelsGrowWithTheSourcesAndTheClipIsShared)
{
    const int first = Audio::channelCount();
    const auto clip = Clip(0.2);
    std::vector<AudioSource*> sources;
    // Sized from the channel count at the start so that the mixer must grow whatever that count
    // is: with 8 channels, 21 sources play at once.
    for (int i = 0; i < first * 2 + 5; ++i) {
        sources.push_back(&Source(0, true, clip));
        sources.back()->Play();
    }
    std::set<int> channels;
    // A set drops duplicates, so two sources sharing a channel would make it smaller than the list
    // of sources.
    for (AudioSource* s : sources) channels.insert(s->mixerChannel());
    EXPECT_EQ(channels.size(), sources.size());
    EXPECT_FALSE(channels.contains(-1));
    EXPECT_GE(Audio::channelCount(), static_cast<int>(sources.size()));
    EXPECT_EQ(Audio::soundingChannels(), static_cast<int>(sources.size()));
    for (AudioSource* s : sources) s->Stop();
    EXPECT_EQ(Audio::soundingChannels(), 0);
}

TEST_F(AudioDeviceTest, AOneShotGivesItsChannelBackWhenItEndsOnTheGameClock)
{
    auto& source = Source(0.1);
    source.Play();
    ASSERT_GE(source.mixerChannel(), 0);
    // The channel comes back when 0.1 s of game time has passed, however much real time the dummy
    // driver has had.
    RunFor(0.1f);
    EXPECT_FALSE(source.isPlaying());
    EXPECT_EQ(source.mixerChannel(), -1);
}

TEST_F(AudioDeviceTest, DestroyedObjectsFallSilent)
{
    auto& later = Source(0.5, true);
    auto& now = Source(0.5, true);
    later.Play();
    now.Play();
    EXPECT_EQ(Audio::soundingChannels(), 2);
    DestroyImmediate(&now.gameObject());
    EXPECT_EQ(Audio::soundingChannels(), 1);
    // Deferred, unlike the call above, so the channel is only given back once the frame has run.
    Destroy(&later.gameObject());
    Frames(1);
    EXPECT_EQ(Audio::soundingChannels(), 0);
    // More frames after both objects are gone show that nothing still updates the destroyed
    // sources.
    Frames(10);
}

TEST_F(AudioDeviceTest, EngineResetSilencesEverything)
{
    Source(0.5, true).Play();
    Source(0.5, true).Play();
    Source(2.0).Play();
    EXPECT_EQ(Audio::soundingChannels(), 3);
    // Nobody holds or stops these sources, so the reset alone has to free the three channels.
    Engine::Get().Reset();
    EXPECT_EQ(Audio::soundingChannels(), 0);
    EXPECT_TRUE(Audio::hasDevice()) << "the device stays open across resets";
}

TEST_F(AudioDeviceTest, TheListenerIsTheMasterVolume)
{
    AudioListener::SetVolume(0.5f);
    EXPECT_NEAR(Audio::masterVolume(), 0.5f, kStep);
    AudioListener::SetMute(true);
    EXPECT_EQ(Audio::masterVolume(), 0.f);
    EXPECT_EQ(AudioListener::volume(), 0.5f) << "muting keeps the volume";
    AudioListener::SetMute(false);
    EXPECT_NEAR(Audio::masterVolume(), 0.5f, kStep);

    // Settings made without a device apply when one opens.
    Audio::Close();
    // There is no mixer to tell at this point. The listener keeps the value, and opening the
    // device has to apply it.
    AudioListener::SetVolume(0.25f);
    ASSERT_EQ(Audio::Open(AudioBackend::Device), AudioBackend::Device);
    EXPECT_NEAR(Audio::masterVolume(), 0.25f, kStep);

    // A reset puts the listener back to full volume and must pass that on to the device, which
    // stays open.
    Engine::Get().Reset();
    EXPECT_EQ(AudioListener::volume(), 1.f);
    EXPECT_NEAR(Audio::masterVolume(), 1.f, kStep);
}

TEST_F(AudioDeviceTest, ClosingLeavesSourcesOnTheGameClock)
{
    auto& loop = Source(0.5, true);
    auto& once = Source(0.5);
    loop.Play();
    once.Play();
    Audio::Close();
    EXPECT_EQ(Audio::backend(), AudioBackend::Silent);
    EXPECT_EQ(Audio::soundingChannels(), 0);
    EXPECT_EQ(loop.mixerChannel(), -1);
    EXPECT_TRUE(loop.isPlaying());
    // Half a second, exactly the length of the one-shot: it ends on the game clock while the loop
    // goes round.
    Frames(30);
    EXPECT_TRUE(loop.isPlaying());
    EXPECT_FALSE(once.isPlaying());
    // The source has lost its channel, so each of these calls must change its own state without
    // reaching for the closed mixer.
    loop.SetVolume(0.3f);
    loop.Pause();
    loop.UnPause();
    loop.Stop();

    // Opening again: new plays sound, the old voices stay forgotten.
    ASSERT_EQ(Audio::Open(AudioBackend::Device), AudioBackend::Device);
    loop.Play();
    // A fresh Play is what brings sound back. The count of one below shows no voice from before
    // the close returned.
    EXPECT_GE(loop.mixerChannel(), 0);
    EXPECT_EQ(Audio::soundingChannels(), 1);
}

TEST_F(AudioDeviceTest, SilentClosesTheDevice)
{
    Source(0.5, true).Play();
    // Asking for the silent backend while a loop sounds must close the device and not just leave
    // it idle.
    EXPECT_EQ(Audio::Open(AudioBackend::Silent), AudioBackend::Silent);
    EXPECT_FALSE(Audio::hasDevice());
    EXPECT_EQ(Audio::channelCount(), 0);
    auto& source = Source(0.5);
    source.Play();
    EXPECT_EQ(source.mixerChannel(), -1);
    EXPECT_TRUE(source.isPlaying());
}

TEST_F(AudioDeviceTest, WithoutADeviceTheGameRunsSilentAfterOneLine)
{
    // Both ways of asking for a real device fall back to silence instead of failing.
    for (AudioBackend wanted : {AudioBackend::Auto, AudioBackend::Device}) {
        Audio::Close();
        log.Clear();
        {
            // The inner scope puts the driver variable back right after the attempt, so that later
            // opens find the dummy driver again.
            ScopedEnv broken("SDL_AUDIODRIVER", "no-such-driver");
            EXPECT_EQ(Audio::Open(wanted), AudioBackend::Silent) << ToString(wanted);
        }
        // Checked along with the count of the message itself, so that no second line about the
        // same failure slips in.
        EXPECT_EQ(log.lines().size(), 1u) << ToString(wanted);
        EXPECT_EQ(log.Count("no sound device"), 1) << ToString(wanted);
        EXPECT_FALSE(Audio::hasDevice());

        auto& source = Source(0.5);
        source.Play();
        EXPECT_TRUE(source.isPlaying());
        RunFor(0.5f);
        EXPECT_FALSE(source.isPlaying());
    }
}

TEST_F(AudioDeviceTest, OpenedInTheBackgroundLoopsJoinAndOneShotsStaySilent)
{
    Audio::Close();
    auto& loop = Source(5, true);
    // Both clips last five seconds, so that they are still playing when the device arrives.
    auto& once = Source(5);
    loop.Play();
    once.Play();
    log.Clear();
    int done = 0;
    Audio::OpenInBackground(AudioBackend::Device, [&done] { ++done; });
    // The card opens on a worker thread; the frames pick it up.
    for (int i = 0; i < 2000 && Audio::opening(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        Frames(1);
    }
    ASSERT_FALSE(Audio::opening());
    EXPECT_EQ(done, 1);
    EXPECT_TRUE(Audio::hasDevice());
    EXPECT_EQ(log.Count("sound device open"), 1);
    // A loop can join at any point and so gets a channel once the device is there. The one-shot
    // keeps its time on the game clock without ever sounding.
    EXPECT_GE(loop.mixerChannel(), 0);
    EXPECT_EQ(once.mixerChannel(), -1);
    EXPECT_TRUE(once.isPlaying());
    EXPECT_EQ(Audio::soundingChannels(), 1);
}

TEST_F(AudioDeviceTest, ABackgroundOpenThatFailsLeavesTheGameSilentAfterOneLine)
{
    Audio::Close();
    log.Clear();
    int done = 0;
    {
        ScopedEnv broken("SDL_AUDIODRIVER", "no-such-driver");
        Audio::OpenInBackground(AudioBackend::Device, [&done] { ++done; });
        // Must stay inside this scope: the worker may not have read the driver variable yet, and
        // leaving early would give it back the dummy driver.
        Audio::Close();  // waits for the worker
    }
    EXPECT_FALSE(Audio::opening());
    // The callback comes once for a failed open too, and here without a frame having been run to
    // deliver it.
    EXPECT_EQ(done, 1);
    EXPECT_EQ(log.Count("no sound device"), 1);
    EXPECT_FALSE(Audio::hasDevice());
    auto& source = Source(0.5);
    source.Play();
    EXPECT_EQ(source.mixerChannel(), -1);
    EXPECT_TRUE(source.isPlaying());
}

}  // namespace
