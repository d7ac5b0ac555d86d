// The cross-promotion reply as the game keeps and reads it: whatever the service sends, judging
// it never throws, a reply judged unusable lists nothing, and every game the list gives has a
// package identifier whose store page is the store's, and an icon whose cached copy lies in the
// icon folder.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

#include "ads/MoreGameAd_Manager.h"
#include "flow/GameSettings.h"
#include "flow/Links.h"
#include "fuzz/FuzzCheck.h"
#include "platform/core/Log.h"
#include "platform/device/DataFolder.h"
#include "platform/net/ImageLoader.h"
#include "platform/net/WebAddress.h"
#include "platform/prefs/Prefs.h"

namespace {

using Ads::MoreGameAd_Manager;

struct Setup {
    std::filesystem::path folder;
    Setup()
    {
        engine::Log::SetConsoleLevel(engine::LogLevel::Error);
        folder = std::filesystem::temp_directory_path() / ("vq-fuzz-promo-" + std::to_string(::getpid()));
        engine::DataFolder::Use(folder);
        engine::Prefs::UseInMemory();
    }
    ~Setup() { std::filesystem::remove_all(folder); }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static Setup setup;
    const std::string reply(reinterpret_cast<const char*>(data), size);
    const auto problem = MoreGameAd_Manager::ReplyProblem(reply);
    MoreGameAd_Manager::url.clear();
    MoreGameAd_Manager::Set_saved_MoreGamesAd_Data(reply);
    const auto games = MoreGameAd_Manager::ProcessJson();
    if (problem) fuzz::Expect(games.empty(), "a reply judged unusable listed games: " + *problem);

    const std::string store = Manager::GameSettings{}.storeAppPageAddress;
    // The folder and file names a row gives its icon (PromoGameRow::LoadIconImage).
    const std::string folderName = "..PromoIcons";
    const std::filesystem::path icons = setup.folder / folderName;
    for (const auto& game : games) {
        fuzz::Expect(Manager::IsPackageIdentifier(game.gameID), "a listed game without a package identifier");
        const std::string page = Manager::StoreAppPageOf(game.gameID);
        fuzz::Expect(page == store + game.gameID, "a store page that is not the store's: " + page);
        engine::net::ImageRequest request;
        request.cacheFolder = folderName;
        request.cacheFileName = "." + game.iconImageLink;
        const std::filesystem::path file = engine::net::ImageLoader::CacheFile(request);
        fuzz::Expect(file.parent_path() == icons, "an icon cached outside its folder: " + file.string());
        fuzz::Expect(file.filename() != "." && file.filename() != "..", "an icon cached as a folder: " + file.string());
    }
    // The icons' base address either reads as a web address or is refused with a reason.
    std::string error;
    if (!games.empty() && !engine::net::ParseWebAddress(MoreGameAd_Manager::url, error))
        fuzz::Expect(!error.empty(), "an icon address refused without a reason");
    return 0;
}
