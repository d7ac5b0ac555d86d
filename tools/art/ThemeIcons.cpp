/*
 * Draws the shop picture for one theme entry, or walks the whole catalogue and saves a PNG for
 * every entry. An environment goes through DrawBoard, with a hook that aims the camera; the other
 * categories are staged in a Showroom and drawn on a transparent background. WriteThemeIcons lists
 * the entries in a tool run of its own and ends it before the first picture, because DrawThemeIcon
 * begins and ends its own. A failure comes back as an empty image, or -1, with the reason in
 * `error`.
 */
#include "tools/art/ThemeIcons.h"

#include "assembly/HeadlessGame.h"
#include "assembly/ToolRun.h"
#include "level/LevelGenerator.h"
#include "platform/gl/Renderer.h"
#include "platform/render/Camera.h"
#include "platform/render/CameraFit.h"
#include "themes/ThemeCatalogue.h"
#include "tools/art/BoardPicture.h"
#include "tools/art/Showroom.h"

namespace art {

using engine::Vec3;
using ThemeSelection::ItemType;

// WriteThemeIcons builds its file names by the same pattern, so a change here has to be made there
// too.
std::string IconPath(ItemType type, int number)
{
    return std::string(kIconFolder) + "/" + ThemeSelection::ToString(type) + "Theme" + std::to_string(number);
}

std::optional<engine::Image> DrawThemeIcon(ItemType type, int number, int size, std::string& error)
{
    if (type == ItemType::Environment) {
        // The scene itself, seen from over the top of a small board towards its skyline.
        BoardPicture request;
        request.game.environment = number;
        request.game.number = 0;
        request.width = request.height = size;
        request.prepare = [](GamePlay::HeadlessGame& game) {
            auto& generator = game.Generator();
            if (!generator.cameraFit) return;
            const engine::Bounds lot = generator.Get_PlaneBound();
            // The fit is switched off before the camera is placed by hand, so that it does not
            // frame the board again over these values.
            generator.cameraFit->SetEnabled(false);
            auto& view = generator.cameraFit->transform();
            view.SetRotation(engine::math::Euler(24, 0, 0));
            // Measured from the lot's far edge: with max z at 100 the camera stands at z = 30, 62
            // up.
            view.SetPosition({0.f, 62.f, lot.max().z - 70.f});
            if (auto* camera = generator.cameraFit->GetComponent<engine::Camera>()) camera->fieldOfView = 56.f;
        };
        auto picture = DrawBoard(request, error);
        if (!picture) return std::nullopt;
        return std::move(picture->image);
    }
    std::optional<engine::Image> image;
    GamePlay::BeginToolRun();
    {
        auto renderer = engine::gl::Renderer::Create({}, error);
        if (!renderer) {
            error = "the renderer cannot start: " + error;
        } else {
            GamePlay::HeadlessGame::RegisterContent();
            switch (type) {
            case ItemType::Car: {
                Showroom room({-3, 5, 8}, 128.f, 28.f, 212.f);
                room.Car(number, 3, 1, {-13, 0, 20}, 0.f);
                room.Car(number, 4, 0, {8, 0, -2}, 0.f);
                image = room.Draw(*renderer, size, size, true);
                break;
            }
            case ItemType::Road: {
                Showroom room({0, 0, 26}, 105.f, 42.f, 205.f);
                room.Road(number, {0, 0, 0}, 5);
                // The car is of theme 1 whichever road is drawn; `number` picks the road alone.
                room.Car(1, 3, 1, {0, 0, 8}, 0.f);
                image = room.Draw(*renderer, size, size, true);
                break;
            }
            case ItemType::Trail: {
                Showroom room({0, 4, -4}, 120.f, 30.f, 245.f);
                // 48 units in 1.4 s, about 34 units a second.
                room.TrailRun(number, {0, 0, -40}, {0, 0, 8}, 1.4f);
                image = room.Draw(*renderer, size, size, true);
                break;
            }
            case ItemType::Charecter: {
                Showroom room({0, 9.5f, 0}, 44.f, 12.f, 200.f);
                room.Figure(number, {0, 0, 0}, 20.f);
                image = room.Draw(*renderer, size, size, true);
                break;
            }
            // Already returned above; the case keeps the switch complete.
            case ItemType::Environment: break;
            }
            if (!image) error = "nothing was drawn";
        }
        // Reached when the renderer could not start as well, so the begin above keeps its end.
        GamePlay::EndToolRun();
    }
    return image;
}

int WriteThemeIcons(const std::filesystem::path& folder, std::string& error)
{
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    std::vector<std::pair<ItemType, int>> entries;
    GamePlay::BeginToolRun();
    for (ItemType type : ThemeSelection::allItemTypes)
        for (const auto& item : ThemeSelection::ThemeCatalogue::GetCategoryItems(type)) entries.emplace_back(type, item.index);
    GamePlay::EndToolRun();
    int written = 0;
    for (const auto& [type, number] : entries) {
        const auto image = DrawThemeIcon(type, number, kIconSize, error);
        const auto file = folder / (std::string(ThemeSelection::ToString(type)) + "Theme" + std::to_string(number) + ".png");
        if (!image) {
            error = file.string() + ": " + error;
            // Pictures written before the failure stay in the folder.
            return -1;
        }
        if (!engine::ScreenCapture::WritePng(*image, file.string())) {
            error = "cannot write " + file.string();
            return -1;
        }
        ++written;
    }
    return written;
}

}  // namespace art
