#include "screens/CoinPanelController.h"

#include <algorithm>

#include "flow/CommonGameData.h"
#include "flow/GeneralDataManager.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "play/GamePlayController.h"

namespace Screens {

namespace ui = engine::ui;

void CoinPanelController::Awake()
{
    SetInstance();
    Manager::CommonGameData::onCoinChanged.Connect(*this, [this] { Set_Coin_Text(); });
    Manager::GeneralDataManager::onDataLoaded.Connect(*this, [this] { Set_Coin_Text(); });
}

void CoinPanelController::OnEnable() { Set_Coin_Text(); }

void CoinPanelController::Update()
{
    // In play, with nothing over the board, the counter keeps out of the way.
    if (!Manager::GeneralDataManager::ActivePopUpObj && GamePlay::GamePlayController::Exists()) gameObject().SetActive(false);
}

void CoinPanelController::Set_Coin_Text()
{
    if (auto* text = coinText.get()) text->SetText(std::to_string(Manager::CommonGameData::Coin()));
    if (isActiveAndEnabled()) StartCoroutine(Set_Coin_Bg());
}

engine::Routine CoinPanelController::Set_Coin_Bg()
{
    co_await engine::WaitForEndOfFrame{};
    if (auto* fitter = _contentSizeFitter.get()) fitter->SetEnabled(true);
    if (auto* text = coinText.get()) text->resizeTextForBestFit = false;
    co_await engine::WaitForEndOfFrame{};
    if (!bgRect || !coinRect || !textRect || !addIconRect) co_return;
    // The fitter sizes the number's box in the layout pass; read it as it stands now.
    if (auto* fitter = _contentSizeFitter.get()) fitter->Apply();
    const float natural = coinRect->size().x * 0.5f + textRect->size().x + addIconRect->size().x + 30.f;
    const float width = std::clamp(natural, kNarrowest, kWidest);
    bgRect->SetSizeDelta({width, bgRect->sizeDelta().y});
    if (width < kWidest) co_return;
    // Too wide: a fixed box, the number shrinks into it.
    if (auto* fitter = _contentSizeFitter.get()) fitter->SetEnabled(false);
    co_await engine::WaitForEndOfFrame{};
    if (!textRect) co_return;
    // The box stretches inside the pill: its width is set as a width, whatever its anchors.
    textRect->SetSizeWithCurrentAnchors(ui::Axis::Horizontal, kShrunkTextWidth);
    if (auto* text = coinText.get()) text->resizeTextForBestFit = true;
}

}  // namespace Screens
