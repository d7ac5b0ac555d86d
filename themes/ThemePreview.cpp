#include "themes/ThemePreview.h"

#include <cmath>
#include <exception>

#include "flow/GameManager.h"
#include "flow/GeneralDataManager.h"
#include "flow/SceneController.h"
#include "level/GetCar.h"
#include "level/LevelGenerator.h"
#include "level/RoadController.h"
#include "platform/core/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/CameraFit.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/Engine.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/ValueTweens.h"
#include "platform/ui/Image.h"
#include "platform/ui/UITweens.h"
#include "play/MovingObstacleController.h"
#include "play/VehicleController.h"
#include "screens/kit/Look.h"
#include "themes/NotifyOnDestroy.h"
#include "themes/ThemeSavedDataManager.h"

namespace ThemeSelection {
namespace {

using GamePlay::LevelGenerator;
using Manager::CurrentChallengeType;

CurrentChallengeType Mode()
{
    const Manager::GameManager* game = Manager::GameManager::Instance.get();
    return game ? game->challengeType : CurrentChallengeType::Level;
}

}  // namespace

void ThemePreview::Start()
{
    // Over a level's popup the board is that level's, not a preview: it stays as it is, veiled.
    const Manager::GeneralDataManager* data = Manager::GeneralDataManager::Instance.get();
    previewing_ = data && data->currentOpenedPopupList.size() == 1 &&
                  Manager::GeneralDataManager::CurrentScreen == Manager::GeneralDataManager::Screen::Home;
    if (!previewing_) {
        if (engine::ui::Image* veil = backdrop.get()) {
            veil->SetAlpha(0.f);
            engine::ui::TweenAlpha(*veil, Screens::Kit::Palette::Backdrop.a, Screens::Kit::Timing::BackdropFade)
                .Link(gameObject());
        }
        return;
    }
    // The home screen's words make way for the board.
    if (Manager::GameManager* game = Manager::GameManager::Instance.get())
        if (engine::GameObject* home = game->homeScreen.get(); home && home->activeSelf()) {
            home->SetActive(false);
            hiddenHome_ = home;
        }
}

void ThemePreview::Update()
{
    if (!previewing_) return;
    // The board that stands (a new one after the scene was swapped), once it is built.
    LevelGenerator* board = LevelGenerator::Instance();
    if (board && board != framed_.get() && board->boardReady) Frame(*board);
}

void ThemePreview::OnDestroy()
{
    Unframe();
    RemoveTrails();
    if (engine::GameObject* home = hiddenHome_.get()) home->SetActive(true);
}

void ThemePreview::Frame(LevelGenerator& board)
{
    framed_ = &board;
    engine::CameraFit* fit = board.cameraFit.get();
    fit_ = fit;
    engine::Camera* camera = fit ? fit->GetComponent<engine::Camera>() : nullptr;
    if (!camera || camera->orthographic || !board.plane) return;
    // The fit would frame the lot in the middle again; it rests while the preview frames it.
    fit->Apply();
    fit->SetEnabled(false);
    engine::Transform& eye = camera->transform();
    cameraAt_ = eye.position();
    // The camera steps back until the lot is `shrink` times smaller, and down along its own up
    // until the lot's middle stands where it should; it keeps its angle and lens.
    const engine::Vec3 forward = eye.forward(), up = eye.up();
    const engine::Vec3 toLot = board.plane->transform().position() - cameraAt_;
    const float depth = glm::dot(toLot, forward);
    if (depth <= 0.f) return;
    const float halfHeight = std::tan(glm::radians(camera->fieldOfView / 2));
    const float depthTo = depth * shrink;
    const float rise = glm::dot(toLot, up) - (2.f * lotHeightOnScreen - 1.f) * depthTo * halfHeight;
    const engine::Vec3 to = cameraAt_ + forward * (depth - depthTo) + up * rise;
    move_.Kill();
    move_ = engine::tween::Move(eye, to, seconds).Ease(engine::tween::Ease::OutCubic);
    move_.Link(camera->gameObject());
}

void ThemePreview::Unframe()
{
    move_.Kill();
    engine::CameraFit* fit = fit_.get();
    if (!fit || framed_.get() != LevelGenerator::Instance()) return;
    fit->transform().SetPosition(cameraAt_);
    fit->SetEnabled(true);
}

void ThemePreview::Show(ItemType type)
{
    if (!previewing_) return;
    switch (type) {
    case ItemType::Car: RedressCars(); return;
    case ItemType::Environment: SwapEnvironment(); return;
    case ItemType::Road: RetextureRoad(); return;
    case ItemType::Trail: ShowTrails(); return;
    case ItemType::Charecter: RespawnPedestrians(); return;
    }
}

void ThemePreview::RedressCars()
{
    LevelGenerator* board = LevelGenerator::Instance();
    GamePlay::GetCar* dresser = GamePlay::GetCar::Instance();
    // Unblock challenges always show the first car theme.
    if (!board || !dresser || Mode() == CurrentChallengeType::UnblockChallenge) return;
    try {
        dresser->Set_Car_Data();
        for (const auto& vehicle : board->vehicleControllers) {
            GamePlay::VehicleController* car = vehicle.get();
            if (!car) continue;
            const std::size_t i = static_cast<std::size_t>(std::stoi(car->gameObject().name()));
            if (i >= board->_levelData.CarData.size()) continue;
            if (auto* renderer = car->GetComponent<engine::MeshRenderer>())
                renderer->SetSharedMaterial(dresser->GetMaterial(static_cast<int>(i)));
            if (auto* filter = car->GetComponent<engine::MeshFilter>())
                filter->SetMesh(dresser->Get_Mesh(GamePlay::GetCar::Get_CarType(board->_levelData.CarData[i].Scale)));
        }
    } catch (const std::exception& error) {
        engine::Log::Error(std::string("[ThemePreview] The cars cannot show the car theme: ") + error.what());
    }
}

void ThemePreview::RetextureRoad()
{
    // Every road piece shares the one material.
    if (GamePlay::RoadController* road = GamePlay::RoadController::Instance())
        if (auto material = road->GetMaterial()) material->SetMainTexture(road->GetTexture());
}

void ThemePreview::RespawnPedestrians()
{
    LevelGenerator* board = LevelGenerator::Instance();
    if (!board || !board->boardReady || !board->movingObstacleParent) return;
    for (engine::Transform* walker : board->movingObstacleParent->transform().children())
        if (walker->gameObject().GetComponent<GamePlay::MovingObstacleController>()) engine::Destroy(&walker->gameObject());
    // The paths as the board first laid them.
    const GamePlay::LevelData& level = board->_levelData;
    if (level.MovingObstaclePath.size() >= 2)
        board->Add_MovingObstacle(LevelGenerator::Set_According_Single_Path(level.MovingObstaclePath));
    for (const auto& path : LevelGenerator::Group_Paths(level, board->selectedFile)) board->Add_MovingObstacle(path);
}

void ThemePreview::ShowTrails()
{
    RemoveTrails();
    LevelGenerator* board = LevelGenerator::Instance();
    if (!board) return;
    for (const auto& vehicle : board->vehicleControllers)
        if (GamePlay::VehicleController* car = vehicle.get()) car->Enable_Trail();
    showsTrails_ = true;
}

void ThemePreview::RemoveTrails()
{
    LevelGenerator* board = LevelGenerator::Instance();
    if (!showsTrails_ || !board) return;
    // A parked car carries no trail of its own: what the trail spawner put on it is the preview's.
    for (const auto& vehicle : board->vehicleControllers)
        if (GamePlay::VehicleController* car = vehicle.get())
            for (engine::Transform* child : car->transform().children())
                if (child->gameObject().GetComponent<AddressableManager::NotifyOnDestroy>())
                    engine::Destroy(&child->gameObject());
    showsTrails_ = false;
}

void ThemePreview::SwapEnvironment()
{
    Manager::SceneController* scenes = Manager::SceneController::Instance.get();
    if (!scenes) return;
    const Manager::Scene scene = Manager::SceneController::SelectedEnvironment();
    if (scene == scenes->currentScene) return;
    // Straight under the screen, without the clouds: the new board builds itself behind it.
    auto& engine = engine::Engine::Get();
    if (engine.activeSceneName() == Manager::ToString(scenes->currentScene))
        engine.UnloadScene(Manager::ToString(scenes->currentScene));
    scenes->currentScene = scene;
    engine.LoadSceneAsync(Manager::ToString(scene));
}

}  // namespace ThemeSelection
