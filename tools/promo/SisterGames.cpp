/*
 * Reads the catalogue and its icons into memory and checks them on the way. Loading stops at the
 * first problem, so a result holds at least one game, no repeated id and non-empty bytes for each
 * icon named.
 */
#include "tools/promo/SisterGames.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <set>

#include "platform/json/JsonError.h"
#include "platform/json/JsonRead.h"

namespace promo {
namespace {

namespace fs = std::filesystem;

// An empty file gives an empty string, not none, so callers that need content must test for it.
std::optional<std::string> ReadFile(const fs::path& file)
{
    std::error_code error;
    if (!fs::is_regular_file(file, error)) return std::nullopt;
    std::ifstream in(file, std::ios::binary);
    std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (!in.is_open() || in.bad()) return std::nullopt;
    return bytes;
}

// Icons are served by name, so a name must be a plain PNG file name.
bool IsIconName(const std::string& name)
{
    // The length test rules out a bare ".png". With no slash or backslash allowed, the name cannot
    // lead out of the icon folder; "Chess.png" fails for its capital.
    return name.size() > 4 && name.ends_with(".png") && std::all_of(name.begin(), name.end(), [](char c) {
               return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.';
           });
}

}  // namespace

fs::path SisterGamesFolder(const fs::path& contentFolder) { return contentFolder / kSisterGamesFolder; }

// Writes `error` only when it returns none.
std::optional<SisterGames> SisterGames::Load(const fs::path& contentFolder, std::string& error)
{
    const fs::path folder = SisterGamesFolder(contentFolder);
    const fs::path file = folder / kCatalogueFile;
    const auto text = ReadFile(file);
    if (!text) {
        error = file.string() + " cannot be read";
        return std::nullopt;
    }
    SisterGames games;
    try {
        games.catalogue = engine::ReadJson<SisterCatalogue>(*text);
    } catch (const engine::JsonError& e) {
        error = file.string() + ": " + e.what();
        return std::nullopt;
    }
    std::set<std::string> ids;
    for (const auto& game : games.catalogue.games) {
        const std::string where = file.string() + ": game \"" + game.name + "\" ";
        if (game.name.empty() || game.description.empty() || game.id.empty()) {
            error = where + "needs a name, a description and an id";
            return std::nullopt;
        }
        // insert reports false in `second` when the id is already in the set.
        if (!ids.insert(game.id).second) {
            error = where + "repeats the id " + game.id;
            return std::nullopt;
        }
        if (!IsIconName(game.icon)) {
            error = where + "has the icon name \"" + game.icon + "\"; icons are lower-case .png file names";
            return std::nullopt;
        }
        // Games may share an icon, which is then read once. The name has passed IsIconName before
        // it becomes part of a path.
        if (games.icons.contains(game.icon)) continue;
        const fs::path iconFile = folder / kIconFolder / game.icon;
        auto bytes = ReadFile(iconFile);
        if (!bytes || bytes->empty()) {
            error = where + "has no icon file " + iconFile.string();
            return std::nullopt;
        }
        games.icons.emplace(game.icon, std::move(*bytes));
    }
    // A non-empty list also means a non-empty icon map, from which PromoService takes the first
    // entry under HostileIcons.
    if (games.catalogue.games.empty()) {
        error = file.string() + " lists no games";
        return std::nullopt;
    }
    return games;
}

}  // namespace promo
