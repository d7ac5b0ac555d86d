/*
 * Shows the loader, asks for a fresh list when one is due, then fills the grid from the reply that
 * is stored by then. The list is assigned before a cell is activated or copied, because cells read
 * it through inst as they wake. Copies are made one a frame, and at the end the loader gives way
 * to the content, with the empty notice if there are no games.
 */
#include "ads/AdView_Controller.h"

#include <algorithm>

#include "ads/MoreGameAd_Manager.h"
#include "flow/GameManager.h"
#include "flow/SplashScreenController.h"
#include "platform/routine/RoutineScheduler.h"
#include "platform/scene/Engine.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"

namespace Ads {

namespace ui = engine::ui;

// A column count below 1 is taken as 1, so nothing divides by zero. With width 1000, spacing 20
// and 3 columns, (1000 - 60) / 3 - 10 gives 303.3, capped to 300; the height is the larger of 330
// and 350, so 350.
engine::Vec2 AdView_Controller::CellSize(float width, float spacing, int columns)
{
    const float k = static_cast<float>(std::max(columns, 1));
    const float cellWidth = std::min((width - spacing * k) / k - 10.f, kWidestCell);
    return {cellWidth, std::max(cellWidth * 1.1f, kLowestCell)};
}

void AdView_Controller::Awake()
{
    inst = this;
    if (auto* loader = loaderObj.get()) loader->SetActive(true);
    if (auto* content = contentObj.get()) content->gameObject().SetActive(false);
    if (auto* empty = emptyObj.get()) empty->SetActive(false);
}

void AdView_Controller::Start()
{
    LayOutCells();
    if (auto* manager = MoreGameAd_Manager::inst.get()) manager->FetchIfDue();
    StartCoroutine(GenerateList());
}

void AdView_Controller::LayOutCells()
{
    ui::RectTransform* content = contentObj.get();
    auto* grid = content ? content->gameObject().GetComponent<ui::GridLayoutGroup>() : nullptr;
    if (!grid) return;
    grid->cellSize = CellSize(content->rect().width, grid->spacing.x, grid->constraintCount);
}

engine::Routine AdView_Controller::GenerateList()
{
    // The fetch is not awaited: a reply that arrives after this pause is stored, but shows only
    // when a view is built again.
    co_await engine::WaitForSeconds(0.2f);
    ad_Games_Details_List = MoreGameAd_Manager::ProcessJson();
    co_await engine::WaitForEndOfFrame{};
    if (!ad_Games_Details_List.empty()) {
        if (auto* first = item_Object.get()) first->SetActive(true);
        for (std::size_t i = 1; i < ad_Games_Details_List.size(); ++i) {
            // The content can go away between frames; building then stops with built_ still false.
            if (!contentObj) co_return;
            engine::Instantiate(kCellTemplate, &contentObj->transform());
            co_await engine::WaitForEndOfFrame{};
        }
    }
    if (auto* loader = loaderObj.get()) loader->SetActive(false);
    if (auto* content = contentObj.get()) content->gameObject().SetActive(true);
    if (auto* empty = emptyObj.get()) empty->SetActive(ad_Games_Details_List.empty());
    built_ = true;
}

void AdView_Controller::CloseThisScreen()
{
    if (auto* game = Manager::GameManager::Instance.get()) game->Hide_Popup();
}

void AdView_Controller::OnDestroy()
{
    if (onCloseCallBack) onCloseCallBack();
    // Shown over the splash, the view held it up: it goes on now.
    const auto* game = Manager::GameManager::Instance.get();
    if (!game || !game->IS_SplashScreenEnable()) return;
    if (auto* splash = engine::FindObjectOfType<Manager::SplashScreenController>()) splash->LoadNextScreen();
}

}  // namespace Ads
