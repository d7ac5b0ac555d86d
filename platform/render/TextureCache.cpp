/*
 * Finds pictures by resource path or file path and keeps them in one process-wide pair of maps, so
 * repeated requests share a texture. A resource path is looked up among the registered textures
 * first, then among remembered misses, then on disk with each extension in turn; a file found
 * there goes through LoadCached, which LoadFile uses too. A failed search or load is stored as a
 * null entry and stays until ReleaseUnused or Clear drops it.
 */
#include "platform/render/TextureCache.h"

#include <map>
#include <system_error>

#include "platform/core/Log.h"
#include "platform/resources/ResourcePath.h"
#include "platform/resources/Resources.h"

namespace engine {
namespace {

struct Cache {
    std::map<std::string, TextureRef, std::less<>> generated;  // by resource path
    std::map<std::string, TextureRef> files;                   // by absolute file path; none for a miss
};

Cache& TheCache()
{
    static Cache cache;
    return cache;
}

constexpr std::string_view kExtensions[] = {"", ".png", ".jpg", ".jpeg", ".bmp", ".tga"};

TextureRef LoadCached(const std::filesystem::path& file, std::string name)
{
    // Absolute and normalised, so "a.png" and "./a.png" share one entry. The texture keeps the
    // name given on the first load.
    const std::string key = std::filesystem::absolute(file).lexically_normal().string();
    auto& files = TheCache().files;
    if (auto found = files.find(key); found != files.end()) return found->second;
    TextureRef texture = Texture::Load(file, std::move(name));
    files.emplace(key, texture);
    return texture;
}

}  // namespace

TextureRef TextureCache::Load(std::string_view resourcePath)
{
    // Matched on the exact text, before the path is checked: a texture added as "a/b" is not found
    // by "a//b". An entry added as null hides the file of that path.
    const auto& generated = TheCache().generated;
    if (auto found = generated.find(resourcePath); found != generated.end()) return found->second;

    const ResourcePathCheck check = CheckResourcePath(resourcePath, false);
    if (!check.relative) {
        Log::Error("Texture path " + QuoteResourcePath(resourcePath) + " refused: " + check.problem);
        return nullptr;
    }
    const std::filesystem::path root = Resources::Root();
    const std::filesystem::path base = root / *check.relative;
    // A miss is remembered under the bare path, so a texture asked for every frame logs once.
    const std::string missKey = std::filesystem::absolute(base).lexically_normal().string();
    auto& files = TheCache().files;
    if (auto found = files.find(missKey); found != files.end() && !found->second) return nullptr;

    const std::string name = check.relative->filename().string();
    std::error_code ec;
    for (std::string_view extension : kExtensions) {
        std::filesystem::path candidate = base;
        // Appended, not replaced: "tile.v2" tries "tile.v2" and then "tile.v2.png".
        candidate += extension;
        if (std::filesystem::is_regular_file(candidate, ec)) return LoadCached(candidate, name);
    }
    files.emplace(missKey, nullptr);
    Log::Error("Texture not found: " + QuoteResourcePath(resourcePath) + " (in " + root.string() + ")");
    return nullptr;
}

TextureRef TextureCache::LoadFile(const std::filesystem::path& file) { return LoadCached(file, file.stem().string()); }

void TextureCache::Add(const std::string& resourcePath, TextureRef texture)
{
    TheCache().generated[resourcePath] = std::move(texture);
}

// A count of 1 is the cache's own reference and a null entry counts 0, so both go, and a missing
// picture is looked for again.
void TextureCache::ReleaseUnused()
{
    // Generated textures stay: there is no file to load them again from.
    std::erase_if(TheCache().files, [](const auto& entry) { return entry.second.use_count() <= 1; });
}

void TextureCache::Clear()
{
    TheCache().files.clear();
    TheCache().generated.clear();
}

std::size_t TextureCache::size()
{
    std::size_t count = TheCache().generated.size();
    for (const auto& entry : TheCache().files) count += entry.second ? 1 : 0;
    return count;
}

}  // namespace engine
