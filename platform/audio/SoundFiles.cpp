/*
 * Finds sound clips in the resource folder and loads them, either by sound id or by resource path.
 * An id is rewritten into a plain file name; a path must first pass CheckResourcePath.
 */
#include "platform/audio/SoundFiles.h"

#include "platform/core/Log.h"
#include "platform/resources/ResourcePath.h"
#include "platform/resources/Resources.h"

namespace engine {

std::string SoundFileName(std::string_view id)
{
    std::string name;
    name.reserve(id.size() + 4);
    for (char c : id) {
        // Tested byte by byte, so a two-byte UTF-8 letter becomes two underscores; "a b" and "a_b"
        // name the same file.
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
        name.push_back(plain ? c : '_');
    }
    return name + ".wav";
}

std::string SoundResourcePath(std::string_view id) { return std::string(kSoundFolder) + "/" + SoundFileName(id); }

ClipPtr LoadSoundClip(std::string_view id)
{
    return AudioClip::Load(Resources::Root() / kSoundFolder / SoundFileName(id), std::string(id));
}

ClipPtr LoadClipResource(std::string_view resourcePath)
{
    const auto check = CheckResourcePath(resourcePath, false);
    if (!check.relative) {
        Log::Error("LoadClipResource: refused " + QuoteResourcePath(resourcePath) + ": " + check.problem);
        return nullptr;
    }
    auto file = Resources::Root() / *check.relative;
    // Any extension counts: "Hit.1" gets no ".wav".
    if (!file.has_extension()) file += ".wav";
    return AudioClip::Load(file);
}

}  // namespace engine
