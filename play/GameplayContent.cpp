/*
 * Registers the board templates, the play templates and the environment scenes in one call.
 */
#include "play/GameplayContent.h"

#include "level/BoardTemplates.h"
#include "level/EnvironmentScenes.h"
#include "play/GamePlayScreen.h"

namespace GamePlay {

void RegisterGameplayContent()
{
    RegisterBoardTemplates();
    // Null leaves the game manager's template fields untouched.
    RegisterPlayTemplates(nullptr);
    RegisterEnvironmentScenes();
}

}  // namespace GamePlay
