/*
 * Runs the four registrations the board needs; play templates get null because no game manager has
 * to exist yet.
 */
#include "assembly/GameplayContent.h"

#include "assembly/BoardTemplates.h"
#include "assembly/EnvironmentScenes.h"
#include "play/GamePlayScreen.h"
#include "themes/ThemeCardTemplates.h"

namespace GamePlay {

void RegisterGameplayContent()
{
    RegisterBoardTemplates();
    RegisterPlayTemplates(nullptr);
    RegisterEnvironmentScenes();
    ThemeSelection::RegisterThemeCardTemplates();
}

}  // namespace GamePlay
