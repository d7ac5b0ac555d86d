// content/Sounds: every id the game plays, once, with its record and catalogue entry; the
// committed files are exactly what the synthesiser makes; and they sit at their levels.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "platform/assets/AssetCatalogue.h"
#include "platform/audio/SoundFiles.h"
#include "platform/json/JsonRead.h"
#include "platform/resources/Resources.h"
#include "sound/AudioClipInfo.h"
#include "tools/sounds/SoundContent.h"
#include "tools/sounds/SoundLevels.h"
#include "tools/sounds/Sounds.h"

namespace fs = std::filesystem;

namespace {

// The ids the game starts, exactly as its code spells them.
const char* const kGameSounds[] = {"HomeBg",    "Click",    "CarDrift",      "CarEngine", "CarHitDefault", "CarHit 0",
                                   "CarHit 1",  "CarHit 2", "CarHit 3",      "CarHit 4",  "CarHorn",       "CarExit 0",
                                   "CarExit 1", "BoyHit",   "LevelComplete", "GameOver",  "CoinWin",       "EventSound"};

fs::path SoundFolder() { return engine::Resources::Root() / engine::kSoundFolder; }

// Binary mode keeps the bytes as they are on disk; a file that cannot be opened reads as an empty
// string.
std::string ReadFile(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(SoundContent, EveryGameSoundHasOneRecipeOneRecordAndOneCatalogueEntry)
{
    // Counts rather than sets, so a duplicate shows up as 2 and an absent id as 0.
    std::map<std::string, int> recipes, records;
    std::map<std::string, Audio::AudioClipInfo> recordOf;
    for (const auto& recipe : synth::SoundRecipes()) ++recipes[std::string(recipe.id)];
    for (const auto& entry : fs::directory_iterator(SoundFolder() / "Info")) {
        const auto info = engine::ReadJson<Audio::AudioClipInfo>(ReadFile(entry.path()));
        ++records[info.id];
        recordOf[info.id] = info;
    }
    engine::AssetCatalogue catalogue;
    ASSERT_GT(catalogue.AddFromJson(ReadFile(engine::Resources::Root() / "Assets.json"), "Assets"), 0);
    std::map<std::string, int> listed;
    // Counted by location, not by key, so two keys that lead to the same record are caught as a
    // duplicate.
    for (const auto& key : catalogue.KeysWithLabel(Audio::kAudioInfoLabel)) ++listed[catalogue.Find(key)->Location()];

    for (const std::string id : kGameSounds) {
        SCOPED_TRACE(id);
        EXPECT_EQ(recipes[id], 1);
        // Stops the test here, because without a record the lookup in recordOf below would quietly
        // create a default one and check that instead.
        ASSERT_EQ(records[id], 1);
        // The catalogue's locations carry no extension and use forward slashes, so the record's
        // file name is brought to that form before the lookup.
        const auto location = ("Sounds" / synth::InfoFileName(id)).replace_extension().generic_string();
        EXPECT_EQ(listed[location], 1) << location;
        const Audio::AudioClipInfo& info = recordOf[id];
        const auto clip = engine::LoadClipResource(info.audioClip);
        ASSERT_NE(clip, nullptr);
        EXPECT_EQ(clip->channels(), 1);
        EXPECT_EQ(clip->frequency(), 44100);
        // The home music is the one sound expected to have type 1 and to loop from the start; the
        // others must have type 0 and wait to be played.
        const bool music = id == "HomeBg";
        EXPECT_EQ(info.type, music ? 1 : 0);
        EXPECT_EQ(info.playAndLoopOnStart, music);
        EXPECT_GT(info.clipVolume, 0.f);
        EXPECT_LE(info.clipVolume, 1.f);
    }
    // Nothing the game does not play.
    EXPECT_EQ(recipes.size(), std::size(kGameSounds));
    // Looking up an absent id above inserts it with count 0, but that has already failed its own
    // check. When those checks pass, a larger size can only mean an extra entry.
    EXPECT_EQ(records.size(), std::size(kGameSounds));
    EXPECT_EQ(listed.size(), std::size(kGameSounds));
}

TEST(SoundContent, TheCheckNamesEveryDifferenceFromTheSynthesiser)
{
    // The process id keeps parallel runs out of each other's folder, and the removal clears what
    // an earlier run with the same id may have left.
    const fs::path folder = fs::temp_directory_path() / ("vq-sounds-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    ASSERT_TRUE(synth::WriteSoundContent(folder));
    // A fresh folder must give no problems, so the four found later come from the edits below.
    EXPECT_EQ(synth::CheckSoundContent(folder), std::vector<std::string>{});

    {  // one sample of the horn, far past what rounding could do
        // Opening for both reading and writing keeps the existing contents, where writing alone
        // would empty the file. The block closes the stream, so the change is on disk before the
        // check reads it.
        std::fstream horn(folder / "CarHorn.wav", std::ios::in | std::ios::out | std::ios::binary);
        // A 44-byte header and two bytes per mono sample put sample 2000 at byte 4044. The two
        // bytes 0x40 0x40 make 16448, about half of full scale.
        horn.seekp(44 + 2 * 2000);
        horn.put(static_cast<char>(0x40)).put(static_cast<char>(0x40));
    }
    fs::remove(folder / "Info" / "Click.json");
    // The added space leaves the JSON's meaning unchanged, so this is reported only if the check
    // compares the text itself.
    std::ofstream(folder / "Info" / "GameOver.json", std::ios::app) << " ";
    std::ofstream(folder / "Old.wav") << "RIFF";

    const auto problems = synth::CheckSoundContent(folder);
    const auto mentions = [&](const std::string& what) {
        return std::count_if(problems.begin(), problems.end(),
                             [&](const std::string& p) { return p.find(what) != std::string::npos; });
    };
    // Four problems in all, and one for each text below, prove that every edit is named once and
    // nothing else is.
    EXPECT_EQ(problems.size(), 4u);
    EXPECT_EQ(mentions("CarHorn.wav differs from the synthesiser's output at sample 2000"), 1);
    EXPECT_EQ(mentions("Click.json is missing"), 1);
    EXPECT_EQ(mentions("GameOver.json differs"), 1);
    EXPECT_EQ(mentions("Old.wav is not made by the synthesiser"), 1);
    fs::remove_all(folder);
}

TEST(SoundContent, TheCommittedSoundsSitAtTheirLevelsAndStaySmall)
{
    const auto levels = synth::MeasureFolder(SoundFolder());
    EXPECT_EQ(levels.problems, std::vector<std::string>{});
    for (const auto* list : {&levels.alone, &levels.together})
        for (const auto& reading : *list) {
            const auto verdict = synth::Judge(reading);
            EXPECT_TRUE(synth::Acceptable(verdict)) << reading.name << ": " << synth::ToString(verdict);
        }
    // Music well under the effects: the balance, not just each level.
    const auto loudness = [&](const std::string& name) {
        const auto it = std::find_if(levels.alone.begin(), levels.alone.end(), [&](const auto& r) { return r.name == name; });
        // A name that is not found yields 0.0, so the end iterator is never dereferenced.
        return it == levels.alone.end() ? 0.0 : it->loudness.integrated;
    };
    // The reading's name includes the quotation marks. The music must lie between 7.5 and 6.5
    // below the effects' level.
    EXPECT_NEAR(loudness("\"HomeBg\""), synth::kEffectLoudness - 7.0, 0.5);
    EXPECT_EQ(levels.together.size(), 5u);
    EXPECT_LT(levels.bytes, 4'000'000u);
}

}  // namespace
