/*
 * Ends a lost board in one coroutine: it cancels the out-of-move test, marks the level as stopped,
 * waits, then halts the cars and swaps the board for the popup. StartGameOver runs it on the game
 * manager, so removing the board does not cut it short.
 */
#include "flow/GameOver.h"

#include <algorithm>

#include "flow/GameManager.h"
#include "play/GamePlayController.h"
#include "play/TouchDetectController.h"
#include "play/VehicleController.h"

namespace Manager {

engine::Routine GameOver(float time, GameOverReason reason)
{
    using GamePlay::VehicleController;
    if (auto* screen = GamePlay::GamePlayController::Instance())
        screen->CancelInvoke(GamePlay::GamePlayController::kOutOfMoveTest);
    GameManager* game = GameManager::Instance.get();
    auto* registry = GeneralDataManager::Instance.get();
    if (!game || !registry) co_return;
    const auto& open = registry->currentOpenedPopupList;
    if (std::find(open.begin(), open.end(), GeneralDataManager::Popup::GameOver) != open.end() || !game->isGameStart) co_return;

    // Cleared before the wait, so another game over that starts meanwhile returns at the test
    // above.
    game->isGameStart = false;
    game->gameOverReason = reason;
    game->Stop_Car_Sounds();
    if (auto* touch = GamePlay::TouchDetectController::Inst.get()) touch->Set_ClickedObjectNull();

    co_await engine::WaitForSeconds(time);

    std::vector<VehicleController*> left;
    for (auto* car : engine::FindObjectsOfType<VehicleController>()) {
        if (car->Get_Current_CarState() != VehicleController::CarState::OnField) left.push_back(car);
        car->StopInFieldMovement();
    }
    // Cars are destroyed after the search loop, once every car has been stopped.
    for (auto* car : left) engine::Destroy(&car->gameObject());

    // The manager is looked up again because it may have gone during the wait.
    if (GameManager* manager = GameManager::Instance.get()) {
        manager->Show_Popup(GeneralDataManager::Popup::GameOver, true);
        manager->Hide_Screen();
    }
}

void StartGameOver(float time, GameOverReason reason)
{
    if (GameManager* game = GameManager::Instance.get()) game->StartCoroutine(GameOver(time, reason));
}

}  // namespace Manager
