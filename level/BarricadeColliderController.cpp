/*
 * Handles a vehicle entering the trigger: in a started game it may play a sound and start the
 * level-complete coroutine, then it marks the car as exited.
 */
#include "level/BarricadeColliderController.h"

#include "flow/GameManager.h"
#include "platform/core/Random.h"
#include "platform/physics/Collider.h"
#include "play/GamePlayManager.h"
#include "play/VehicleController.h"
#include "sound/SoundManager.h"

namespace GamePlay {

void BarricadeColliderController::OnTriggerEnter(engine::Collider& other)
{
    if (!other.gameObject().CompareTag("Vehicle")) return;
    auto* car = other.GetComponent<VehicleController>();
    // The Exit state set at the end makes a second entry by the same car stop here.
    if (!car || car->Get_Current_CarState() == VehicleController::CarState::Exit) return;
    auto* game = Manager::GameManager::Instance.get();
    if (game && game->isGameStart) {
        if (engine::Random::Range(0, 3) == 0)
            if (auto* sound = Audio::SoundManager::inst.get())
                sound->Play("CarExit " + std::to_string(engine::Random::Range(0, 2)));
        auto* manager = GamePlayManager::Instance();
        // An unblock challenge ends with one car; otherwise Is_GameComplete decides.
        const bool unblock = game->challengeType == Manager::CurrentChallengeType::UnblockChallenge;
        if (manager && (unblock || GamePlayManager::Is_GameComplete(*car))) manager->StartCoroutine(manager->LevelComplete());
    }
    car->Set_Current_CarState(VehicleController::CarState::Exit);
}

}  // namespace GamePlay
