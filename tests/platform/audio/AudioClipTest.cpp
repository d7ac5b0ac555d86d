// Clips: made from samples, written and read back as WAV files, found by sound id, and what a
// bad file does.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <numbers>
#include <string>
#include <vector>

#include <unistd.h>

#include "platform/audio/AudioClip.h"
#include "platform/audio/SoundFiles.h"
#include "platform/audio/WavFile.h"
#include "platform/resources/Resources.h"
#include "tests/support/EngineTest.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// Gives each test an empty folder of its own for the files it writes and removes it afterwards.
class AudioClipTest : public testing_support::EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        // The process id keeps test programs running side by side apart, and the test name
        // separates the tests within one program.
        folder = fs::temp_directory_path() / ("vq-audio-" + std::to_string(::getpid()) + "-" +
                                              ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // An earlier run that ended before TearDown may have left a folder of the same name
        // behind.
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    void TearDown() override
    {
        fs::remove_all(folder);
        EngineTest::TearDown();
    }

    void WriteBytes(const fs::path& file, const std::vector<std::uint8_t>& bytes)
    {
        // Binary mode writes the bytes exactly as given, with no translation of line ends.
        std::ofstream out(file, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }

    fs::path folder;
};

std::vector<float> Tone(double hz, double seconds, int rate)
{
    // Rounding matters because a product such as 0.1 * 22050 may land just below 2205, and plain
    // truncation would then lose a sample.
    std::vector<float> samples(static_cast<std::size_t>(std::lround(seconds * rate)));
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] = static_cast<float>(0.8 * std::sin(2.0 * std::numbers::pi * hz * static_cast<double>(i) / rate));
    return samples;
}

TEST_F(AudioClipTest, LengthIsFramesOverRate)
{
    // 22050 samples on one channel at 44100 a second make half a second.
    const auto mono = AudioClip::FromSamples("half", std::vector<float>(22050, 0.f), 44100);
    ASSERT_TRUE(mono);
    EXPECT_EQ(mono->name(), "half");
    EXPECT_FLOAT_EQ(mono->length(), 0.5f);
    EXPECT_EQ(mono->channels(), 1);

    // PCM input counts samples over all channels: 8820 / 2 = 4410 frames, and 4410 / 44100 = 0.1
    // s.
    const auto stereo = AudioClip::FromPcm("stereo", std::vector<std::int16_t>(8820, 0), 2, 44100);
    ASSERT_TRUE(stereo);
    EXPECT_EQ(stereo->frames(), 4410u);
    EXPECT_FLOAT_EQ(stereo->length(), 0.1f);

    // No samples at all is still a valid clip, unlike a bad rate or layout.
    const auto empty = AudioClip::FromSamples("empty", {}, 8000);
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty->length(), 0.f);
}

TEST_F(AudioClipTest, SamplesAreQuantisedAndClipped)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    const std::vector<float> in{0.f, 0.5f, -0.5f, 1.f, 2.f, -3.f, nan, inf};
    // The scale is 32767 with halves rounded away from zero, so 0.5 gives 16383.5 and then 16384.
    // Clipping is symmetric, so -3 becomes -32767 and not -32768. NaN and infinity both become
    // silence; infinity is not clipped to the loudest value.
    const std::vector<std::int16_t> want{0, 16384, -16384, 32767, 32767, -32767, 0, 0};
    const auto clip = AudioClip::FromSamples("edge", in, 8000);
    ASSERT_TRUE(clip);
    EXPECT_EQ(std::vector<std::int16_t>(clip->samples().begin(), clip->samples().end()), want);
}

TEST_F(AudioClipTest, ImpossibleLayoutsAreRefusedWithOneLine)
{
    EXPECT_FALSE(AudioClip::FromSamples("no rate", std::vector<float>(10), 0));
    // Three samples cannot be split into whole frames of two channels.
    EXPECT_FALSE(AudioClip::FromPcm("odd", std::vector<std::int16_t>(3), 2, 44100));
    // Ten samples divide evenly by five, so it is the channel count itself that is refused here.
    EXPECT_FALSE(AudioClip::FromPcm("five channels", std::vector<std::int16_t>(10), 5, 44100));
    EXPECT_EQ(log.lines().size(), 3u);
    EXPECT_TRUE(log.Contains("\"no rate\""));
    EXPECT_TRUE(log.Contains("\"odd\""));
}

TEST_F(AudioClipTest, WavRoundTripKeepsEverySample)
{
    const auto made = AudioClip::FromSamples("tone", Tone(440, 0.2, 22050), 22050);
    ASSERT_TRUE(made);
    const fs::path file = folder / "Tone.wav";
    ASSERT_TRUE(WriteWav(file, *made));
    // A 44-byte header and two bytes a sample: 0.2 s at 22050 Hz is 4410 samples, so 44 + 8820 =
    // 8864 bytes.
    EXPECT_EQ(fs::file_size(file), 44 + made->samples().size() * 2);

    const auto read = AudioClip::Load(file);
    ASSERT_TRUE(read);
    // Without a name of its own the clip takes the file's name less the extension, not the name of
    // the clip that was written.
    EXPECT_EQ(read->name(), "Tone");
    EXPECT_EQ(read->frequency(), 22050);
    EXPECT_EQ(read->channels(), 1);
    EXPECT_FLOAT_EQ(read->length(), 0.2f);
    // Passing both ends of both ranges makes a difference in length fail too, where the
    // three-iterator form would read on regardless.
    EXPECT_TRUE(std::equal(read->samples().begin(), read->samples().end(), made->samples().begin(), made->samples().end()));
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(AudioClipTest, AClipFromAFileReadsItsSamplesWhenWantedAndAgainAfterLettingGo)
{
    const auto made = AudioClip::FromSamples("tone", Tone(440, 0.1, 22050), 22050);
    const fs::path file = folder / "Tone.wav";
    ASSERT_TRUE(WriteWav(file, *made));
    const auto read = AudioClip::Load(file);
    ASSERT_TRUE(read);
    // Loading fixes the length and format only. The samples are read from the file by the first
    // call to samples().
    EXPECT_FALSE(read->holdsSamples()) << "only its length until it is played";
    EXPECT_EQ(read->frames(), made->frames());
    // This call reads the file, which is why there is something to let go of on the next line.
    EXPECT_EQ(read->samples().size(), made->samples().size());
    read->ReleaseSamples();
    EXPECT_FALSE(read->holdsSamples());
    made->ReleaseSamples();
    EXPECT_TRUE(made->holdsSamples()) << "a clip made in code has nowhere to read them back from";

    // The file replaced by another sound: silence and one line, never the other sound.
    ASSERT_TRUE(WriteWav(file, *AudioClip::FromSamples("longer", Tone(440, 0.3, 22050), 22050)));
    // The file now holds 6615 samples where the clip remembers 2205. Handing them out would
    // contradict the length the clip has already reported.
    EXPECT_TRUE(read->samples().empty());
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_TRUE(log.Contains("changed since it was read")) << log.lines()[0];
    fs::remove(file);
    // Clears the line about the changed file so that the next count covers the missing file alone.
    log.Clear();
    EXPECT_TRUE(read->samples().empty());
    EXPECT_EQ(log.lines().size(), 1u) << "gone: one line";
    EXPECT_FLOAT_EQ(read->length(), 0.1f) << "its length stays what it was";
}

TEST_F(AudioClipTest, OtherSampleFormatsAreReadAsSixteenBit)
{
    // An 8-bit stereo file at 8 kHz, two frames: (silence, loudest) and (quietest, silence).
    std::vector<std::uint8_t> wav{'R', 'I', 'F', 'F', 40,  0,   0,   0,   'W',  'A',  'V', 'E', 'f',  'm',  't', ' ',
                                  16,  0,   0,   0,   1,   0,   2,   0,   0x40, 0x1F, 0,   0,   0x80, 0x3E, 0,   0,
                                  2,   0,   8,   0,   'd', 'a', 't', 'a', 4,    0,    0,   0,   128,  255,  0,   128};
    WriteBytes(folder / "eight.wav", wav);
    const auto clip = AudioClip::Load(folder / "eight.wav", "eight bit");
    ASSERT_TRUE(clip) << (log.lines().empty() ? "" : log.lines().back());
    EXPECT_EQ(clip->name(), "eight bit");
    EXPECT_EQ(clip->channels(), 2);
    EXPECT_EQ(clip->frequency(), 8000);
    ASSERT_EQ(clip->frames(), 2u);
    const auto s = clip->samples();
    // Eight-bit WAV samples are unsigned with silence at 128, so they must be shifted to be
    // centred on zero before they are widened to 16 bits.
    EXPECT_EQ(s[0], 0);
    // 255 is 127 steps above silence, and 127 * 256 = 32512. The looser limits here and below
    // leave room for how the widening is scaled.
    EXPECT_GT(s[1], 32000);
    EXPECT_LT(s[2], -32000);
    EXPECT_EQ(s[3], 0);
}

TEST_F(AudioClipTest, MissingOrBrokenFilesGiveOneLineWithThePath)
{
    WriteBytes(folder / "Broken.wav", {'n', 'o', 't', ' ', 'a', ' ', 'w', 'a', 'v', 'e'});
    fs::create_directories(folder / "Folder.wav");
    // Three different failures: no file, a file that is not WAV, and a folder with a WAV name,
    // which exists but cannot be read as a file.
    for (const fs::path& file : {folder / "Missing.wav", folder / "Broken.wav", folder / "Folder.wav"}) {
        log.Clear();
        EXPECT_FALSE(AudioClip::Load(file)) << file;
        ASSERT_EQ(log.lines().size(), 1u) << file;
        EXPECT_TRUE(log.Contains(file.string())) << log.lines()[0];
    }
}

TEST_F(AudioClipTest, WritingWhereNoFileCanBeGivesOneLine)
{
    const auto clip = AudioClip::FromSamples("x", std::vector<float>(8), 8000);
    // The parent folders do not exist. Writing does not create them, so the call fails and names
    // the whole path.
    const fs::path file = folder / "no" / "such" / "folder.wav";
    EXPECT_FALSE(WriteWav(file, *clip));
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_TRUE(log.Contains(file.string()));
}

TEST_F(AudioClipTest, SoundIdsMapToFileNames)
{
    // Spaces, slashes and dots turn into underscores, while letters, digits, hyphens and
    // underscores stay. With slashes and dots gone, an id cannot name another folder or bring its
    // own extension.
    const std::vector<std::pair<std::string, std::string>> cases{
        {"HomeBg", "HomeBg.wav"}, {"CarHit 0", "CarHit_0.wav"}, {"CarExit 1", "CarExit_1.wav"},
        {"a/b", "a_b.wav"},       {"x.y", "x_y.wav"},           {"Keep-this_one", "Keep-this_one.wav"},
    };
    for (const auto& [id, file] : cases) EXPECT_EQ(SoundFileName(id), file) << id;
    EXPECT_EQ(SoundResourcePath("CarHit 3"), "Sounds/CarHit_3.wav");
}

TEST_F(AudioClipTest, SoundClipsComeFromTheContentFolder)
{
    const char* saved = std::getenv(Resources::rootVariable);
    // The value is copied because the pointer from getenv may no longer hold the old text once
    // setenv has changed the variable.
    const std::string previous = saved ? saved : "";
    ::setenv(Resources::rootVariable, folder.c_str(), 1);
    fs::create_directories(folder / "Sounds");
    ASSERT_TRUE(WriteWav(folder / "Sounds" / "CarHit_0.wav", *AudioClip::FromSamples("x", Tone(200, 0.1, 8000), 8000)));

    // Both calls reach the same file but name the clip differently: by id it keeps the id with its
    // space, by path it takes the file name.
    const auto byId = LoadSoundClip("CarHit 0");
    const auto byPath = LoadClipResource("Sounds/CarHit_0");
    const auto refused = LoadClipResource("../outside");
    const auto missing = LoadSoundClip("CarHit 9");

    // Restored before the first ASSERT below. A fatal failure returns at once and would leave
    // later tests looking for content in a deleted folder.
    if (saved) ::setenv(Resources::rootVariable, previous.c_str(), 1);
    else ::unsetenv(Resources::rootVariable);

    ASSERT_TRUE(byId);
    EXPECT_EQ(byId->name(), "CarHit 0");
    EXPECT_FLOAT_EQ(byId->length(), 0.1f);
    ASSERT_TRUE(byPath);
    EXPECT_EQ(byPath->name(), "CarHit_0");
    EXPECT_FALSE(refused);
    EXPECT_FALSE(missing);
    // One line for the path that climbs out of the content folder and one for the missing file;
    // the two good loads log nothing.
    EXPECT_EQ(log.lines().size(), 2u);
    EXPECT_TRUE(log.Contains("../outside"));
    EXPECT_TRUE(log.Contains("CarHit_9.wav"));
}

// The shipped sounds: every file loads, as 44.1 kHz mono, and together they stay small.
TEST_F(AudioClipTest, ShippedSoundsLoad)
{
    const fs::path sounds = Resources::Root() / kSoundFolder;
    ASSERT_TRUE(fs::is_directory(sounds)) << sounds;
    std::uintmax_t bytes = 0;
    int count = 0;
    for (const auto& entry : fs::directory_iterator(sounds)) {
        if (entry.path().extension() != ".wav") continue;
        const auto clip = AudioClip::Load(entry.path());
        ASSERT_TRUE(clip) << entry.path();
        EXPECT_GT(clip->length(), 0.f) << entry.path();
        EXPECT_EQ(clip->frequency(), 44100) << entry.path();
        EXPECT_EQ(clip->channels(), 1) << entry.path();
        bytes += entry.file_size();
        ++count;
    }
    // Without this an empty folder would pass, since the loop would have checked nothing.
    EXPECT_GT(count, 0);
    // The limit is 3145728 bytes, about 35 seconds of 16-bit mono sound at 44.1 kHz.
    EXPECT_LT(bytes, 3u * 1024 * 1024);
}

}  // namespace
