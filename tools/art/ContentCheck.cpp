/*
 * Loads the shipped content through the game's own loaders and turns each mismatch into one line
 * of text. CheckContent registers the content, then runs the catalogue and sound checks and, if
 * asked, the scene check. They all append to the same problems vector and carry on after a
 * failure, so one run reports as much as it can. The catalogue check passes each readable entry on
 * to a check of the assets its category needs. The scene check replaces the engine's world for
 * each scene and leaves a freshly registered one behind.
 */
#include "tools/art/ContentCheck.h"

#include <algorithm>
#include <map>
#include <set>

#include "assembly/BoardTemplates.h"
#include "assembly/EnvironmentScenes.h"
#include "assembly/HeadlessGame.h"
#include "level/LevelGenerator.h"
#include "platform/assets/Assets.h"
#include "platform/core/Log.h"
#include "platform/json/JsonError.h"
#include "platform/json/JsonRead.h"
#include "platform/prefs/Prefs.h"
#include "platform/render/CameraFit.h"
#include "platform/render/TextureCache.h"
#include "platform/resources/Resources.h"
#include "platform/scene/Engine.h"
#include "sound/AudioClipInfo.h"
#include "themes/CarThemeData.h"
#include "themes/CarThemeParts.h"
#include "themes/ThemeCatalogue.h"
#include "tools/sounds/Sounds.h"

namespace art {

using ThemeSelection::ItemType;
using ThemeSelection::ShopItemData;
using ThemeSelection::ThemeCatalogue;

namespace {

// Log lines raised while a check runs are the check's business: it reports what they mean.
class QuietLog {
public:
    QuietLog() : token_(engine::Log::AddListener([this](engine::LogLevel, std::string_view line) { lines_.emplace_back(line); }))
    {}
    ~QuietLog() { engine::Log::RemoveListener(token_); }
    // The listener holds this object's address, so the object must stay where it was built until
    // the destructor removes the token. A copy would remove the same token a second time.
    QuietLog(const QuietLog&) = delete;
    QuietLog& operator=(const QuietLog&) = delete;

private:
    int token_;
    std::vector<std::string> lines_;
};

// Asks for a real load instead of looking for the file, so whatever makes the cache return null
// counts as a missing texture.
bool TextureThere(const std::string& path)
{
    QuietLog quiet;
    return engine::TextureCache::Load(path) != nullptr;
}

// The last part of the resource path an entry must have: the category's text, "Theme", and the
// number without padding, so number 4 ends in "Theme4".
std::string EntryName(ItemType type, int number)
{
    return std::string(ThemeSelection::ToString(type)) + "Theme" + std::to_string(number);
}

// The theme behind an entry: its car theme, scene, road texture or template.
void CheckThemeAssets(ItemType type, int n, const std::string& where, std::vector<std::string>& problems)
{
    auto& engine = engine::Engine::Get();
    switch (type) {
    case ItemType::Car: {
        // The other car checks read this asset, so without it they are skipped after one line.
        // With it, each check adds its own line and a theme can collect several.
        const auto asset = ThemeSelection::CarThemeData::LoadAsset(n);
        if (!asset) {
            problems.push_back(where + ": no car theme asset " + ThemeSelection::CarThemeData::Path(n));
            break;
        }
        const std::string theme = ThemeSelection::CarThemeData::Path(n);
        if (!ThemeSelection::CarThemeParts::Material(asset->material))
            problems.push_back(theme + ": no material \"" + asset->material + "\"");
        if (asset->mesh.size() != 3)
            problems.push_back(theme + ": " + std::to_string(asset->mesh.size()) + " meshes, not one for each of X3, X4, X5");
        // A set drops repeats: meshes A, B, A leave 2 names against 3 in the list, which the size
        // comparison after the loop reports.
        std::set<std::string> meshes;
        for (const auto& mesh : asset->mesh) {
            // A mesh that loads but has no triangles would draw nothing, so it counts as missing
            // too.
            const auto found = ThemeSelection::CarThemeParts::Mesh(mesh);
            if (!found || found->triangleCount() == 0) problems.push_back(theme + ": mesh \"" + mesh + "\" is not there");
            meshes.insert(mesh);
        }
        if (meshes.size() != asset->mesh.size()) problems.push_back(theme + ": a mesh is named twice");
        if (asset->textures.size() < static_cast<std::size_t>(kMinCarColours))
            problems.push_back(theme + ": " + std::to_string(asset->textures.size()) + " colour textures, fewer than " +
                               std::to_string(kMinCarColours));
        for (const auto& list : {asset->textures, asset->blockerTextures})
            for (const auto& texture : list)
                if (!TextureThere(texture)) problems.push_back(theme + ": texture " + texture + " is not there");
        // Theme 1 carries this extra need. With fewer than 2 textures the minimum-colours line has
        // been reported already; this one adds what else breaks.
        if (n == 1 && asset->textures.size() < 2) problems.push_back(theme + ": unblock challenges need textures 0 and 1");
        break;
    }
    // Scenes, trails and pedestrians are looked up among what is registered with the engine, so
    // RegisterContent must have run before this.
    case ItemType::Environment:
        if (!engine.HasScene(GamePlay::EnvironmentSceneName(n)))
            problems.push_back(where + ": no environment scene " + std::to_string(n));
        break;
    case ItemType::Road:
        if (!TextureThere("Road/RoadTexture/road-texture" + std::to_string(n)))
            problems.push_back(where + ": no road texture Road/RoadTexture/road-texture" + std::to_string(n));
        break;
    case ItemType::Trail:
        if (!engine.HasTemplate(GamePlay::Templates::Trail(n)))
            problems.push_back(where + ": no trail template " + GamePlay::Templates::Trail(n));
        break;
    case ItemType::Charecter:
        if (!engine.HasTemplate(GamePlay::Templates::Charecter(n)))
            problems.push_back(where + ": no pedestrian template " + GamePlay::Templates::Charecter(n));
        break;
    }
}

void CheckCatalogue(std::vector<std::string>& problems)
{
    for (ItemType type : ThemeSelection::allItemTypes) {
        const std::string folder = ThemeCatalogue::CategoryFolder(type);
        // Maps each number to the first resource that claimed it. Being ordered, it also lets the
        // gap check below walk the numbers upwards.
        std::map<int, std::string> numbers;
        for (const auto& resource : engine::Resources::LoadAll(folder)) {
            ShopItemData entry;
            // An entry that cannot be parsed is skipped before its number is recorded, so a broken
            // file in the middle of a category also shows up as a jump in the numbering.
            try {
                entry = engine::ReadJson<ShopItemData>(resource.text);
            } catch (const engine::JsonError& error) {
                problems.push_back(resource.path + ": " + error.what());
                continue;
            }
            const std::string where = resource.path;
            if (entry.itemType != type)
                problems.push_back(where + ": itemType " + std::to_string(static_cast<int>(entry.itemType)) + " in the " +
                                   ThemeSelection::ToString(type) + " folder");
            // Without a slash rfind gives npos, and npos + 1 wraps to 0, so the whole path is then
            // taken as the name.
            const std::string stem = where.substr(where.rfind('/') + 1);
            if (stem != EntryName(type, entry.index))
                problems.push_back(where + ": index " + std::to_string(entry.index) + " does not match its name");
            // emplace leaves the first holder in place when the number is taken, so the lookup in
            // the message names the earlier entry and not this one.
            if (!numbers.emplace(entry.index, where).second)
                problems.push_back(where + ": number " + std::to_string(entry.index) + " is taken by " + numbers[entry.index]);
            if (entry.name.empty()) problems.push_back(where + ": no name");
            if (entry.info.empty()) problems.push_back(where + ": no info line");
            if (entry.coinPrice < 0) problems.push_back(where + ": a price below 0");
            // Number 1 of a category may be free. In these two categories a negative price on a
            // later entry gives two lines, this one and the one above.
            if ((type == ItemType::Car || type == ItemType::Environment) && entry.index > 1 && entry.coinPrice <= 0)
                problems.push_back(where + ": no coin price");
            if (entry.icon.empty()) problems.push_back(where + ": no icon");
            else if (!TextureThere(entry.icon)) problems.push_back(where + ": icon " + entry.icon + " is not there");
            CheckThemeAssets(type, entry.index, where, problems);
        }
        if (numbers.empty()) {
            problems.push_back(folder + ": no entries");
            continue;
        }
        // For numbers 1, 2, 4 the loop reaches 4 while expecting 3 and reports a jump from 2 to 4,
        // then expects 5, so one gap gives one line. A category that starts at 2 is reported as a
        // jump from 0.
        int expected = 1;
        for (const auto& [number, where] : numbers) {
            if (number != expected)
                problems.push_back(folder + ": numbering jumps from " + std::to_string(expected - 1) + " to " +
                                   std::to_string(number));
            expected = number + 1;
        }
    }
    // Compares the shop's list with the number of scenes in the code, which catches a missing last
    // entry: the gap check cannot see that one.
    const auto environments = ThemeCatalogue::GetCategoryItems(ItemType::Environment);
    if (environments.size() != static_cast<std::size_t>(GamePlay::kEnvironmentScenes))
        problems.push_back(ThemeCatalogue::CategoryFolder(ItemType::Environment) + ": " + std::to_string(environments.size()) +
                           " entries for " + std::to_string(GamePlay::kEnvironmentScenes) + " scenes");
}

// A clean world on the same content folder.
void FreshWorld()
{
    engine::Engine::Get().Reset();
    engine::Prefs::UseInMemory();
    GamePlay::HeadlessGame::RegisterContent();
}

void CheckScenes(std::vector<std::string>& problems)
{
    for (int scene = 1; scene <= GamePlay::kEnvironmentScenes; ++scene) {
        const std::string name = GamePlay::EnvironmentSceneName(scene);
        // The world is renewed before the game is constructed, and the previous game was destroyed
        // at the end of its own pass, so no board is built on the remains of another.
        FreshWorld();
        GamePlay::HeadlessGame game;
        GamePlay::HeadlessGame::Options options;
        options.environment = scene;
        options.number = 0;
        QuietLog quiet;
        if (!game.Begin(options)) {
            problems.push_back("scene " + name + ": no board was built (" + game.failure() + ")");
            continue;
        }
        // A board can be built and still lack one of these references, so each is paired with its
        // field name and reported separately.
        auto& generator = game.Generator();
        for (const auto& [part, what] : {std::pair{generator.upperPart, "upperPart"},
                                         {generator.lowerPart, "lowerPart"},
                                         {generator.leftPart, "leftPart"},
                                         {generator.rightPart, "rightPart"},
                                         {generator.lowerPartLeft, "lowerPartLeft"},
                                         {generator.lowerPartRight, "lowerPartRight"},
                                         {generator.parkingSign, "parkingSign"},
                                         {generator.blockPlane, "blockPlane"},
                                         {generator.fenceplane, "fenceplane"},
                                         {generator.barricade, "barricade"}})
            if (!part) problems.push_back("scene " + name + ": no " + what);
        if (!generator.cameraFit) problems.push_back("scene " + name + ": no camera fit");
    }
    // Drops the last scene's board, so the caller gets back a world with only the content
    // registered.
    FreshWorld();
}

void CheckSounds(std::vector<std::string>& problems)
{
    // Counts the readable records for each id. The first loop goes from records to the game's
    // sounds, the second from the game's sounds back to records.
    std::map<std::string, int> records;
    for (const std::string& key : engine::Assets::KeysWithLabel(Audio::kAudioInfoLabel)) {
        const auto* info = engine::Assets::Catalogue().Find(key);
        // A label key without a catalogue entry and a record that fails to load both end as
        // nullopt and share one message.
        const auto record = info ? engine::Resources::LoadRecord<Audio::AudioClipInfo>(info->Location()) : std::nullopt;
        if (!record) {
            problems.push_back("sound info " + key + ": cannot be read");
            continue;
        }
        ++records[record->id];
        // The clip may be named with or without its extension: a record is accepted if either form
        // exists.
        if (!engine::Resources::Exists(record->audioClip + ".wav") && !engine::Resources::Exists(record->audioClip))
            problems.push_back("sound \"" + record->id + "\": no clip " + record->audioClip);
        if (!synth::FindRecipe(record->id)) problems.push_back("sound \"" + record->id + "\": the game plays no such id");
    }
    for (const auto& recipe : synth::SoundRecipes()) {
        // The count is tested before the subscript because operator[] would insert an id that is
        // not there. Both 0 and 2 records fail the check that follows.
        const int count = records.count(std::string(recipe.id)) ? records[std::string(recipe.id)] : 0;
        if (count != 1)
            problems.push_back("sound \"" + std::string(recipe.id) + "\": " + std::to_string(count) +
                               " sound-info records, not 1");
    }
}

}  // namespace

std::vector<std::string> CheckContent(bool scenes)
{
    std::vector<std::string> problems;
    // Registration comes first because the catalogue check asks the engine for scenes and
    // templates.
    GamePlay::HeadlessGame::RegisterContent();
    CheckCatalogue(problems);
    CheckSounds(problems);
    if (scenes) CheckScenes(problems);
    return problems;
}

}  // namespace art
