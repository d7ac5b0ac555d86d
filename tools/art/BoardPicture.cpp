#include "tools/art/BoardPicture.h"

#include "assembly/ToolRun.h"
#include "flow/GameManager.h"
#include "level/LevelGenerator.h"
#include "platform/gl/Renderer.h"
#include "platform/input/Input.h"
#include "platform/ui/RectTransform.h"
#include "screens/kit/CanvasSetup.h"
#include "themes/ThemeSavedDataManager.h"

namespace art {

std::optional<Manager::GeneralDataManager::Popup> PopupNamed(const std::string& name)
{
    using Popup = Manager::GeneralDataManager::Popup;
    for (int value = 1; value <= 18; ++value) {
        const auto popup = static_cast<Popup>(value);
        try {
            if (name == Manager::ToString(popup)) return popup;
        } catch (const std::exception&) {
            // not a popup's value
        }
    }
    return std::nullopt;
}

std::optional<DrawnPicture> DrawBoard(const BoardPicture& request, std::string& error)
{
    std::optional<DrawnPicture> picture;
    GamePlay::BeginToolRun();
    {
        using ThemeSelection::ThemeSavedDataManager;
        if (request.carTheme > 0) ThemeSavedDataManager::SetCarThemeNumber(request.carTheme);
        if (request.roadTheme > 0) ThemeSavedDataManager::SetRoadThemeNumber(request.roadTheme);
        if (request.trailTheme > 0) ThemeSavedDataManager::SetTrailThemeNumber(request.trailTheme);
        if (request.charecterTheme > 0) ThemeSavedDataManager::SetCharecterThemeNumber(request.charecterTheme);
        engine::gl::RendererSettings settings;
        settings.drawInterface = request.interface;
        auto renderer = engine::gl::Renderer::Create(settings, error);
        if (renderer && request.quality > 0) {
            using engine::gl::QualityLadder;
            // Held there: no frame times are reported to it.
            renderer->AdaptQuality(QualityLadder(QualityLadder::DefaultLevels(), QualityLadder::kBudgetSeconds, request.quality));
        }
        GamePlay::HeadlessGame game;
        GamePlay::HeadlessGame::Options options = request.game;
        options.openScreen = request.interface;
        if (!renderer) {
            error = "the renderer cannot start: " + error;
        } else if (!game.Begin(options)) {
            error = "the board was not built: " + game.failure();
        } else {
            // The interface at the game's 540 x 960 reference, scaled to the picture.
            Screens::Kit::SetUpCanvas(*game.Game().canvas->GetComponent<engine::ui::RectTransform>());
            // The game lays out at its own size; the picture's shape decides the framing.
            engine::Screen::SetSize(request.width, request.height);
            // The board as the player sees it once the loading clouds have zoomed the camera in.
            game.Generator().SetCameraAtEnd();
            if (request.prepare) request.prepare(game);
            if (request.popup) {
                game.Game().gameOverReason = request.reason;
                game.Game().Show_Popup(*request.popup, true);
            }
            game.Frames(2);
            game.RunFor(request.seconds);
            renderer->Render(request.width, request.height);
            if (auto image = renderer->Capture()) {
                picture = DrawnPicture{std::move(*image), renderer->lastFrame().drawCalls, renderer->lastFrame().triangles};
            } else {
                error = "nothing was drawn";
            }
        }
        // The scene goes before the GL objects that drew it.
        GamePlay::EndToolRun();
    }
    return picture;
}

}  // namespace art
