#include "screens/CoinCounter.h"

#include "flow/GameManager.h"
#include "platform/scene/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIElement.h"
#include "screens/CoinAnimController.h"
#include "screens/CoinMoveAnimation.h"
#include "screens/CoinPanelController.h"
#include "screens/kit/Art.h"
#include "screens/kit/Look.h"
#include "screens/kit/Pieces.h"

namespace Screens {

namespace ui = engine::ui;

engine::GameObject& BuildCoinCounter(ui::RectTransform& canvas)
{
    Kit::CoinCounterParts parts = Kit::MakeCoinCounter(canvas);
    engine::GameObject& object = parts.root.gameObject();
    // The pill grows to the left with its number: the coin rides its left end, the number's box
    // takes its natural width between them, the plus sits at the right end.
    parts.coinRect.transform().SetParent(&parts.bgRect.transform(), false);
    ui::PlaceAt(parts.coinRect, {0.f, 0.5f}, {0.f, 0.f}, {60.f, 60.f});
    parts.coinRect.SetPivot({0.5f, 0.5f});
    // Centred between the coin (34 units in) and the plus (50 units from the right end).
    ui::PlaceAt(parts.textRect, {0.5f, 0.5f}, {-8.f, 0.f}, {60.f, Kit::Size::Pill});
    // Chunky numbers: the pill reaches its widest at ten digits and shrinks them into a fixed box.
    parts.coinText.fontSize = 34;
    parts.coinText.resizeTextMaxSize = 34;
    parts.coinText.resizeTextMinSize = Kit::Type::Smallest;
    auto& counter = object.AddComponent<CoinPanelController>();
    counter.bgRect = &parts.bgRect;
    counter.coinRect = &parts.coinRect;
    counter.textRect = &parts.textRect;
    counter.addIconRect = &parts.addIconRect;
    counter.coinText = &parts.coinText;
    auto& fitter = parts.textRect.gameObject().AddComponent<ui::ContentSizeFitter>();
    fitter.horizontalFit = ui::ContentSizeFitter::FitMode::PreferredSize;
    fitter.SetEnabled(false);
    counter._contentSizeFitter = &fitter;
    // The whole pill is the way to more coins.
    auto& hit = object.AddComponent<ui::Image>();
    hit.SetColor({0.f, 0.f, 0.f, 0.f});
    object.AddComponent<ui::Button>().onClick.AddListener([] {
        if (auto* game = Manager::GameManager::Instance.get()) game->Show_Free_Coin_PopUp();
    });
    return object;
}

void RegisterCoinTemplates()
{
    engine::Engine::Get().RegisterTemplate(kFlyingCoinTemplate, [](engine::GameObject& root) {
        auto& rect = root.AddComponent<ui::RectTransform>();
        rect.SetSizeDelta({44.f, 44.f});
        auto& image = root.AddComponent<ui::Image>();
        image.sprite = Kit::Sprites::Coin();
        image.raycastTarget = false;
        root.AddComponent<CoinMoveAnimation>().rectTransform = &rect;
    });
}

engine::GameObject& BuildCoinFlight(ui::RectTransform& canvas, engine::GameObject& counter)
{
    RegisterCoinTemplates();
    auto& source = ui::CreateElement("CoinFlight", &canvas);
    ui::PlaceAt(source, {0.5f, 0.5f}, {0.f, 80.f}, {10.f, 10.f});
    auto& flight = source.gameObject().AddComponent<CoinAnimController>();
    flight.coin = kFlyingCoinTemplate;
    if (auto* icon = counter.transform().Find("Coin")) flight.target = icon->gameObject().GetComponent<ui::RectTransform>();
    return source.gameObject();
}

}  // namespace Screens
