/*
 * Sets up the asset loader in order: text source, emptied catalogue, then the entries of the
 * Assets text. Because of the clearing, a repeated call replaces the entries, and a failed one
 * leaves none.
 */
#include "flow/ContentCatalogue.h"

#include "platform/assets/Assets.h"
#include "platform/core/Log.h"
#include "platform/resources/Resources.h"

namespace Manager {

bool LoadContentCatalogue()
{
    engine::Assets::SetTextSource([](const std::string& path) { return engine::Resources::LoadText(path); });
    engine::Assets::Catalogue().Clear();
    const auto text = engine::Resources::LoadText("Assets");
    if (!text) {
        engine::Log::Error("The asset catalogue content/Assets.json is missing; the game has no sounds or templates");
        return false;
    }
    engine::Assets::Catalogue().AddFromJson(*text, "Assets");
    return true;
}

}  // namespace Manager
