/*
 * Renders a fixed set of pictures and saves them as PNG files in one folder. WriteGallery fills a
 * BoardPicture for each board and passes it through two local helpers, one that draws and one that
 * saves; the functions above it serve as `prepare` callbacks that put a board into the state to be
 * shown. Car sheets are drawn in a Showroom, and the icon sheet is composed from separately drawn
 * icons. The first failure ends the run with the files written so far. The sister-games service
 * and its icon cache must live until the popups that use them are drawn.
 */
#include "tools/art/Gallery.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include <unistd.h>

#include <functional>
#include <memory>

#include "ads/MoreGameAd_Manager.h"
#include "assembly/EnvironmentScenes.h"
#include "assembly/HeadlessGame.h"
#include "assembly/ToolRun.h"
#include "flow/GameManager.h"
#include "flow/ScreenActions.h"
#include "level/CarArt.h"
#include "platform/device/DataFolder.h"
#include "platform/gl/Renderer.h"
#include "platform/net/Http.h"
#include "platform/net/ImageLoader.h"
#include "platform/resources/Resources.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/ParticleSystem.h"
#include "play/RainController.h"
#include "play/VehicleController.h"
#include "themes/ThemeCatalogue.h"
#include "tools/art/BoardPicture.h"
#include "tools/art/Showroom.h"
#include "tools/art/ThemeIcons.h"
#include "tools/promo/PromoService.h"
#include "tools/promo/SisterGames.h"

namespace art {

namespace fs = std::filesystem;
using engine::Vec3;
using Popup = Manager::GeneralDataManager::Popup;

namespace {

// A mid-game board: walls, obstacles, trucks and pedestrians.
constexpr int kRepresentativeLevel = 72;

// Replaces spaces only; other characters reach the file name as they are.
std::string Slug(std::string text)
{
    for (char& c : text)
        if (c == ' ') c = '-';
    return text;
}

// Padding to two digits keeps the files in numeric order when sorted by name: 2 becomes "02" and
// stays ahead of "10".
std::string Numbered(int n)
{
    char text[8];
    std::snprintf(text, sizeof text, "%02d", n);
    return text;
}

// The showers start half a minute into a board: start them now for the picture.
void RainNow(GamePlay::HeadlessGame&)
{
    // Only the emission rates are raised here; the drops themselves appear as game time passes, so
    // the request must leave some seconds before the picture. Either particle system may be
    // absent.
    for (auto* weather : engine::FindObjectsOfType<GamePlay::RainController>()) {
        if (auto* rain = weather->rain.get()) rain->rateOverTime = static_cast<float>(weather->_rainParticleCount);
        if (auto* rings = weather->rainDropRing.get()) rings->rateOverTime = static_cast<float>(weather->_rainDropParticle);
    }
}

// Swipes cars until one of them leaves the lot for the road.
// The rent popups show the themes the flow hands them: a car theme on offer, and a car and a
// scene theme whose rents have ended.
ThemeSelection::ShopItemData CatalogueEntry(ThemeSelection::ItemType type, int number)
{
    // If the wanted number is gone from the catalogue, the last entry of the category stands in
    // for it. The category must have at least one entry, since back() on an empty list is
    // undefined.
    if (auto entry = ThemeSelection::ThemeCatalogue::GetItem(type, number)) return *entry;
    return ThemeSelection::ThemeCatalogue::GetCategoryItems(type).back();
}

void OfferRent(GamePlay::HeadlessGame& game)
{
    const auto offered = CatalogueEntry(ThemeSelection::ItemType::Car, 4);
    // The offer is stored on the game before the popup opens, and is then handed to the popup's
    // receiver as well once the popup object exists.
    game.Game().offeredRentItem = offered;
    game.Game().Show_Popup(Popup::LevelCompleteCarSceneRentPopUp, true);
    if (engine::GameObject* popup = Manager::GeneralDataManager::ActivePopUpObj.get())
        if (auto* receiver = popup->GetComponent<Manager::RentOfferReceiver>()) receiver->SetShopItemData(offered);
}

void EndRents(GamePlay::HeadlessGame& game)
{
    game.Game().ShowRentTimeFinished(CatalogueEntry(ThemeSelection::ItemType::Car, 4));
    game.Game().ShowRentTimeFinished(CatalogueEntry(ThemeSelection::ItemType::Environment, 6));
}

// Frames, letting the sister-games service answer between them, until `done` holds.
void RunUntil(GamePlay::HeadlessGame& game, const std::function<bool()>& done)
{
    // The limit of 600 frames keeps an answer that never comes from hanging the run; the picture
    // is then taken with whatever has arrived.
    for (int frame = 0; frame < 600 && !done(); ++frame) {
        game.Frames(1);
        // Asked again after the frame, so that no time is spent waiting for network activity when
        // that frame has already finished the job.
        if (!done()) engine::net::Http::WaitForActivity(20);
    }
}

// The more-games views list the sister games our own service serves, with their icons.
std::function<void(GamePlay::HeadlessGame&)> ShowSisterGames(const promo::PromoService& service, Popup view)
{
    // The service is captured by reference and read only when the board is drawn, so it must
    // outlive the returned function. The view is captured by value.
    return [&service, view](GamePlay::HeadlessGame& game) {
        // The board's game has no manager of its own for the list: it gets one asking our service.
        auto* manager = Ads::MoreGameAd_Manager::inst.get();
        if (!manager) manager = &game.Game().gameObject().AddComponent<Ads::MoreGameAd_Manager>();
        // The address has to be set before the fetch starts, or the request would go to whatever
        // address the manager held.
        manager->ServiceURL = service.serviceUrl();
        manager->FetchIfDue();
        // There are two waits because the work comes in two stages: first the list of games, then,
        // with the view open, the icons still being loaded for it.
        RunUntil(game, [manager] { return !manager->fetching(); });
        game.Game().Show_Popup(view, true);
        RunUntil(game, [] { return engine::net::ImageLoader::pendingCount() == 0; });
    };
}

void LetOneCarOut(GamePlay::HeadlessGame& game)
{
    using GamePlay::SwipeDirection;
    // Tries each car in four directions. A refused swipe costs no game time; an accepted one gets
    // 1.2 seconds, after which a car no longer on the field ends the search. A car that moved but
    // is still on the field is tried in its remaining directions. If none gets out, the picture is
    // taken of the board as it then stands.
    for (auto* car : game.Cars())
        for (SwipeDirection way : {SwipeDirection::Up, SwipeDirection::Right, SwipeDirection::Down, SwipeDirection::Left}) {
            if (!game.Swipe(car->name(), way).applied) continue;
            game.RunFor(1.2f);
            if (car->Get_Current_CarState() != GamePlay::VehicleController::CarState::OnField) return;
        }
}

std::optional<engine::Image> CarThemeSheet(int theme, int width, int height, std::string& error)
{
    // Declared outside the inner block so that it survives the renderer. The block calls
    // EndToolRun on both paths, so a failed start also closes the tool run.
    std::optional<engine::Image> image;
    GamePlay::BeginToolRun();
    {
        auto renderer = engine::gl::Renderer::Create({}, error);
        if (renderer) {
            GamePlay::HeadlessGame::RegisterContent();
            // Columns of colours, rows of lengths, seen from the game's own angle.
            const int colours = static_cast<int>(GamePlay::Art::CarPalette(theme).size());
            const float spacing = 24.f;
            // Centres the columns on x = 0. With 6 colours, left is -24 * 5 / 2 = -60 and the
            // columns stand at -60, -36, -12, 12, 36 and 60.
            const float left = -spacing * static_cast<float>(colours - 1) / 2.f;
            Showroom room({0, 0, 2}, 360.f, 55.f, 0.f, 30.f);
            // The three lengths stand 58 apart in depth: 3 cells at z = -62, 4 at -4 and 5 at 54.
            for (int k = 0; k < colours; ++k)
                for (int cells = 3; cells <= 5; ++cells)
                    room.Car(theme, cells, k,
                             {left + spacing * static_cast<float>(k), 0, -62.f + 58.f * static_cast<float>(cells - 3)}, 0.f);
            room.SetBackground({0.92f, 0.95f, 0.98f, 1.f});
            image = room.Draw(*renderer, width, height, false);
        } else {
            error = "the renderer cannot start: " + error;
        }
        GamePlay::EndToolRun();
    }
    return image;
}

// Icons laid out in rows, one row per category, on a pale page.
engine::Image IconSheet(const std::vector<std::vector<engine::Image>>& rows, int cell)
{
    // The longest row sets the sheet's width; shorter rows leave bare page on their right.
    std::size_t columns = 0;
    for (const auto& row : rows) columns = std::max(columns, row.size());
    engine::Image sheet;
    sheet.width = static_cast<int>(columns) * cell;
    sheet.height = static_cast<int>(rows.size()) * cell;
    // Filling with 255 also makes the page opaque. The loop below then tints only the first three
    // bytes of each pixel and leaves alpha alone.
    sheet.rgba.assign(static_cast<std::size_t>(sheet.width * sheet.height * 4), 255);
    for (std::size_t r = 0; r < sheet.rgba.size(); r += 4) {
        sheet.rgba[r] = 236;
        sheet.rgba[r + 1] = 242;
        sheet.rgba[r + 2] = 248;
    }
    for (std::size_t row = 0; row < rows.size(); ++row)
        for (std::size_t col = 0; col < rows[row].size(); ++col) {
            const engine::Image& icon = rows[row][col];
            // An icon larger than its cell is cropped at the right and bottom, so it cannot spill
            // into its neighbours.
            for (int y = 0; y < std::min(icon.height, cell); ++y)
                for (int x = 0; x < std::min(icon.width, cell); ++x) {
                    const std::size_t from = static_cast<std::size_t>((y * icon.width + x) * 4);
                    // Byte offset in the sheet. With cells of 160 and a sheet 800 wide, the top
                    // left pixel of row 1, column 2 is at (160 * 800 + 320) * 4 = 513280.
                    const std::size_t to = static_cast<std::size_t>(
                        ((static_cast<int>(row) * cell + y) * sheet.width + static_cast<int>(col) * cell + x) * 4);
                    const float a = static_cast<float>(icon.rgba[from + 3]) / 255.f;
                    // Mixes the icon over the page by its alpha. A black icon pixel with alpha 128
                    // over the page's red 236 gives 236 * 127 / 255, rounded to 118. The sheet's
                    // own alpha stays 255.
                    for (int c = 0; c < 3; ++c)
                        sheet.rgba[to + static_cast<std::size_t>(c)] = static_cast<std::uint8_t>(
                            std::lround(static_cast<float>(icon.rgba[from + static_cast<std::size_t>(c)]) * a +
                                        static_cast<float>(sheet.rgba[to + static_cast<std::size_t>(c)]) * (1.f - a)));
                }
        }
    return sheet;
}

}  // namespace

std::vector<fs::path> WriteGallery(const fs::path& folder, std::string& error)
{
    std::vector<fs::path> written;
    std::error_code ec;
    // The result is not looked at here: a folder that could not be created makes the first save
    // fail, and that sets the error.
    fs::create_directories(folder, ec);
    auto save = [&](const engine::Image& image, const std::string& name) {
        const fs::path file = folder / name;
        if (!engine::ScreenCapture::WritePng(image, file.string())) {
            error = "cannot write " + file.string();
            return false;
        }
        written.push_back(file);
        return true;
    };
    // Puts the picture's name in front of DrawBoard's error. A failed save already names its file
    // and is passed on unchanged.
    auto board = [&](BoardPicture request, const std::string& name) {
        auto picture = DrawBoard(request, error);
        if (!picture) {
            error = name + ": " + error;
            return false;
        }
        return save(picture->image, name);
    };

    for (int scene = 1; scene <= GamePlay::kEnvironmentScenes; ++scene) {
        BoardPicture request;
        request.game.environment = scene;
        request.game.number = kRepresentativeLevel;
        request.interface = true;
        request.prepare = RainNow;
        // Time for the rain started by RainNow to fill the air.
        request.seconds = 1.5f;
        if (!board(request, "env-" + Numbered(scene) + "-" + GamePlay::EnvironmentSceneName(scene) + ".png")) return written;
    }
    {
        BoardPicture request;
        request.game.mode = Manager::CurrentChallengeType::UnblockChallenge;
        request.game.number = 5;
        request.interface = true;
        if (!board(request, "unblock-challenge.png")) return written;
    }
    {
        // Other themes at play: a car on its way out, leaving its trail.
        BoardPicture request;
        request.game.environment = 11;
        request.game.number = kRepresentativeLevel;
        request.interface = true;
        request.carTheme = 3;
        request.roadTheme = 2;
        request.trailTheme = 3;
        request.charecterTheme = 4;
        // Runs on after LetOneCarOut has returned, so the car is caught further along the road.
        request.seconds = 0.9f;
        request.prepare = LetOneCarOut;
        if (!board(request, "drive-out.png")) return written;
    }
    for (int theme = 1; theme <= GamePlay::Art::kCarThemes; ++theme) {
        auto image = CarThemeSheet(theme, 960, 600, error);
        if (!image) {
            error = "car theme " + std::to_string(theme) + ": " + error;
            return written;
        }
        if (!save(*image, "cars-" + Numbered(theme) + "-" + Slug(GamePlay::Art::CarFamily(theme)) + ".png")) return written;
    }
    // The service runs in this process on a free loopback port; the icons' cache goes to a
    // folder of its own that is removed afterwards.
    std::unique_ptr<promo::PromoService> service;
    GamePlay::BeginToolRun();
    auto games = promo::SisterGames::Load(engine::Resources::Root(), error);
    GamePlay::EndToolRun();
    // If loading failed, service stays null and `error` still holds the reason, so the single test
    // below covers both failures.
    if (games) service = promo::PromoService::Start(std::move(*games), 0, error);
    if (!service) {
        error = "the sister-games service: " + error;
        return written;
    }
    // The process id in the name keeps two galleries running at once out of each other's cache.
    const fs::path cache = fs::temp_directory_path() / ("vornique-gallery-" + std::to_string(::getpid()));
    engine::DataFolder::Use(cache);
    // Removes the cache on each way out of the function, early returns included. The error_code
    // form of remove_all reports failures without throwing, which matters in a destructor.
    struct RemoveCache {
        fs::path folder;
        ~RemoveCache()
        {
            std::error_code ignored;
            fs::remove_all(folder, ignored);
        }
    } removeCache{cache};
    // Walks the raw enum values; ToString throws for a number that is not a popup, and that number
    // is passed over.
    for (int value = 1; value <= 18; ++value) {
        const auto popup = static_cast<Popup>(value);
        std::string name;
        try {
            name = Manager::ToString(popup);
        } catch (const std::exception&) {
            continue;  // not a popup's value
        }
        BoardPicture request;
        request.game.number = 3;
        request.interface = true;
        request.popup = popup;
        request.seconds = 2.f;
        if (popup == Popup::LevelCompleteCarSceneRentPopUp) request.prepare = OfferRent;
        if (popup == Popup::LevelCompleteCarSceneRentTimeFinished) request.prepare = EndRents;
        if (popup == Popup::MoreGameScreen || popup == Popup::MoreGameAdView) request.prepare = ShowSisterGames(*service, popup);
        // These callbacks open the popup themselves once its data is in place, so the request must
        // not ask for it as well.
        if (request.prepare) request.popup.reset();
        if (!board(request, "popup-" + name + ".png")) return written;
    }

    std::vector<std::vector<engine::Image>> rows;
    // Only types and numbers are kept from this tool run, so the icons can be drawn after it has
    // ended.
    GamePlay::BeginToolRun();
    std::vector<std::pair<ThemeSelection::ItemType, int>> entries;
    for (auto type : ThemeSelection::allItemTypes)
        for (const auto& item : ThemeSelection::ThemeCatalogue::GetCategoryItems(type)) entries.emplace_back(type, item.index);
    GamePlay::EndToolRun();
    // Rows follow the order of allItemTypes, and a category without entries still takes up an
    // empty row.
    for (auto type : ThemeSelection::allItemTypes) {
        rows.emplace_back();
        for (const auto& [entryType, number] : entries) {
            if (entryType != type) continue;
            auto icon = DrawThemeIcon(type, number, 160, error);
            if (!icon) {
                error = IconPath(type, number) + ": " + error;
                return written;
            }
            rows.back().push_back(std::move(*icon));
        }
    }
    // The last step needs no test: a failed save has set `error`, and the list is returned either
    // way.
    save(IconSheet(rows, 160), "theme-icons.png");
    return written;
}

}  // namespace art
