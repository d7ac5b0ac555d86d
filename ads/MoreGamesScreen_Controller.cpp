/*
 * Fills the list of games behind a waiting indicator. Awake publishes the screen through inst,
 * where the rows look it up, and Start runs GenerateList as a coroutine. That reads the stored
 * games, adds the rows over several frames, and swaps the indicator for the list at the end.
 */
#include "ads/MoreGamesScreen_Controller.h"

#include "ads/MoreGameAd_Manager.h"
#include "flow/GameManager.h"
#include "platform/routine/RoutineScheduler.h"
#include "platform/scene/Engine.h"
#include "platform/ui/RectTransform.h"

namespace Ads {

void MoreGamesScreen_Controller::Awake()
{
    inst = this;
    if (auto* loader = loaderObj.get()) loader->SetActive(true);
    // The container stays inactive while rows are added, so that none of them wakes before the
    // list is complete.
    if (auto* content = contentObj.get()) content->gameObject().SetActive(false);
    if (auto* empty = emptyObj.get()) empty->SetActive(false);
}

void MoreGamesScreen_Controller::Start()
{
    if (auto* manager = MoreGameAd_Manager::inst.get()) manager->FetchIfDue();
    StartCoroutine(GenerateList());
}

engine::Routine MoreGamesScreen_Controller::GenerateList()
{
    // 1-3.
    co_await engine::WaitForSeconds(0.2f);
    ad_Games_Details_List = MoreGameAd_Manager::ProcessJson();
    co_await engine::WaitForEndOfFrame{};
    // 4. The rows wake when the list shows, and read their games from it then.
    for (std::size_t i = 0; i < ad_Games_Details_List.size(); ++i) {
        // The container can go away during a wait. Ending here leaves built_ false.
        if (!contentObj) co_return;
        engine::Instantiate(kRowTemplate, &contentObj->transform());
        co_await engine::WaitForEndOfFrame{};
    }
    // 5.
    if (auto* loader = loaderObj.get()) loader->SetActive(false);
    if (auto* content = contentObj.get()) content->gameObject().SetActive(true);
    if (auto* empty = emptyObj.get()) empty->SetActive(ad_Games_Details_List.empty());
    built_ = true;
}

void MoreGamesScreen_Controller::CloseThisScreen()
{
    if (auto* game = Manager::GameManager::Instance.get()) {
        game->Play_Click_Sound();
        game->Hide_Popup();
    }
}

}  // namespace Ads
