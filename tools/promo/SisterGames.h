#pragma once
// The catalogue of our sister games: content/SisterGames/catalogue.json, with each game's icon
// as a PNG file in content/SisterGames/Icons.
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/json/Record.h"

namespace promo {

inline constexpr const char* kSisterGamesFolder = "SisterGames";
inline constexpr const char* kCatalogueFile = "catalogue.json";
inline constexpr const char* kIconFolder = "Icons";

struct SisterGame {
    std::string name;
    std::string description;
    std::string id;    // store package identifier
    std::string icon;  // file name in the icon folder
    static constexpr auto fields =
        engine::Fields(engine::Field("name", &SisterGame::name), engine::Field("description", &SisterGame::description),
                       engine::Field("id", &SisterGame::id), engine::Field("icon", &SisterGame::icon));
};

struct SisterCatalogue {
    std::vector<SisterGame> games;
    static constexpr auto fields = engine::Fields(engine::Field("games", &SisterCatalogue::games));
};

// The catalogue with the bytes of every icon, read from a content folder.
struct SisterGames {
    SisterCatalogue catalogue;
    std::map<std::string, std::string> icons;  // icon file name -> PNG bytes

    // None, with `error` naming the file and the fault, when the catalogue or an icon is
    // missing or malformed.
    static std::optional<SisterGames> Load(const std::filesystem::path& contentFolder, std::string& error);
};

std::filesystem::path SisterGamesFolder(const std::filesystem::path& contentFolder);

}  // namespace promo
