/*
 * Turns a theme number into a record path, reads that record and looks up each part it names: the
 * material and meshes in CarThemeParts, the textures in the TextureCache. The car art must
 * therefore have registered its parts before Load runs. A theme comes back whole or not at all.
 */
#include "themes/CarThemeData.h"

#include "platform/core/Log.h"
#include "platform/render/TextureCache.h"
#include "platform/resources/Resources.h"
#include "themes/CarThemeParts.h"

namespace ThemeSelection {

std::string CarThemeData::Path(int number) { return "Car/CarThemeData/Theme" + std::to_string(number); }

std::optional<CarThemeAsset> CarThemeData::LoadAsset(int number)
{
    return engine::Resources::LoadRecord<CarThemeAsset>(Path(number));
}

std::optional<CarThemeData> CarThemeData::Load(int number)
{
    const auto asset = LoadAsset(number);
    if (!asset) return std::nullopt;

    CarThemeData theme;
    std::string missing;
    theme.material = CarThemeParts::Material(asset->material);
    if (!theme.material) missing += " material \"" + asset->material + "\"";
    // A part that is not found is still pushed as null, so back() is the part just looked up and
    // entry 0 stays the first car length.
    for (const auto& name : asset->mesh) {
        theme.mesh.push_back(CarThemeParts::Mesh(name));
        if (!theme.mesh.back()) missing += " mesh \"" + name + "\"";
    }
    for (const auto& path : asset->textures) {
        theme.textures.push_back(engine::TextureCache::Load(path));
        if (!theme.textures.back()) missing += " texture \"" + path + "\"";
    }
    for (const auto& path : asset->blockerTextures) {
        theme.blockerTextures.push_back(engine::TextureCache::Load(path));
        if (!theme.blockerTextures.back()) missing += " blocker texture \"" + path + "\"";
    }
    // The search runs to the end before failing, so the single warning names every absent part.
    if (!missing.empty()) {
        engine::Log::Warning("[CarThemeData] " + Path(number) + " names parts that are not there:" + missing);
        return std::nullopt;
    }
    return theme;
}

}  // namespace ThemeSelection
