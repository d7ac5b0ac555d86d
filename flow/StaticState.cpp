/*
 * Returns the game's static variables to their starting values when the engine resets, once the
 * handler has been registered.
 */
#include "flow/StaticState.h"

#include "flow/CommonGameData.h"
#include "flow/GeneralDataManager.h"
#include "flow/SplashScreenController.h"
#include "level/LevelGenerator.h"
#include "platform/scene/Engine.h"
#include "themes/ThemeSavedDataManager.h"

namespace Manager {

void ResetStaticState()
{
    GeneralDataManager::CurrentScreen = GeneralDataManager::Screen::Home;
    GeneralDataManager::ActivePopUpObj.Reset();
    GeneralDataManager::ActiveScreenObj.Reset();
    // Static signals outlive the objects that listen, so a listener left here could be called
    // after its owner is gone.
    GeneralDataManager::onDataLoaded.RemoveAllListeners();
    CommonGameData::onCoinChanged.RemoveAllListeners();
    CommonGameData::onCoinFlight.RemoveAllListeners();
    SplashScreenController::onSplashClosed.RemoveAllListeners();
    ThemeSelection::ThemeSavedDataManager::onRentEnded.RemoveAllListeners();
    ThemeSelection::ThemeSavedDataManager::onSelectionReverted.RemoveAllListeners();
    GamePlay::LevelGenerator::levelTextSource = nullptr;
    GamePlay::LevelGenerator::pinnedChallengeType.reset();
}

void RegisterStaticStateReset()
{
    // A function-local static is initialised once, so a second call adds no second handler.
    static const bool registered = [] {
        engine::Engine::Get().AddResetHandler(&ResetStaticState);
        return true;
    }();
    (void)registered;
}

}  // namespace Manager
