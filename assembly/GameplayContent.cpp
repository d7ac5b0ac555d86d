#include "assembly/GameplayContent.h"

#include "assembly/BoardTemplates.h"
#include "assembly/EnvironmentScenes.h"
#include "play/GamePlayScreen.h"

namespace GamePlay {

void RegisterGameplayContent()
{
    RegisterBoardTemplates();
    RegisterPlayTemplates(nullptr);
    RegisterEnvironmentScenes();
}

}  // namespace GamePlay
