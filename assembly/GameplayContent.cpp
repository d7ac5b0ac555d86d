#include "assembly/GameplayContent.h"

#include "assembly/BoardTemplates.h"
#include "assembly/EnvironmentScenes.h"
#include "assembly/ThemeIconModels.h"
#include "play/GamePlayScreen.h"
#include "themes/ThemeCardTemplates.h"

namespace GamePlay {

void RegisterGameplayContent()
{
    RegisterBoardTemplates();
    RegisterPlayTemplates(nullptr);
    RegisterEnvironmentScenes();
    RegisterThemeIconModels();
    ThemeSelection::RegisterThemeCardTemplates();
}

}  // namespace GamePlay
