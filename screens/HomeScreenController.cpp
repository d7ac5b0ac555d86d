#include "screens/HomeScreenController.h"

#include "ads/AdsManager.h"
#include "flow/CommonGameData.h"
#include "flow/GameManager.h"
#include "platform/tween/TransformTweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIElement.h"
#include "screens/kit/Buttons.h"
#include "screens/kit/Typography.h"

namespace Screens {
namespace ui = engine::ui;

void HomeScreenController::Awake()
{
    Manager::GeneralDataManager::onDataLoaded.Connect(*this, [this] { Set_LevelNumber(); });
}

void HomeScreenController::OnEnable()
{
    // Nothing of the level behind the home screen plays.
    if (auto* game = Manager::GameManager::Instance.get()) game->isGameStart = false;
    Set_LevelNumber();
}

void HomeScreenController::Set_LevelNumber()
{
    if (ui::Text* text = levelText.get()) text->SetText("LEVEL " + std::to_string(Manager::CommonGameData::LevelNumber() + 1));
}

namespace {

// The home screen's buttons show a loaded interstitial, if there is one, before they act.
Manager::GameManager* ReadyToLeaveHome()
{
    Manager::GameManager* manager = Manager::GameManager::Instance.get();
    if (!manager || manager->IsLoadingPanelShowing()) return nullptr;
    if (auto* ads = Ads::AdsManager::inst.get()) ads->ShowInterstitialAd("Show_Loded", nullptr);
    return manager;
}

}  // namespace

void HomeScreenController::Play_Button_Click()
{
    if (Manager::GameManager* manager = ReadyToLeaveHome())
        manager->Show_Screen(Manager::GeneralDataManager::Screen::GamePlay, true);
}

void HomeScreenController::Show_ChallengeSelectionScreen()
{
    if (Manager::GameManager* manager = ReadyToLeaveHome()) manager->PlayUnblockCarChallenge();
}

engine::GameObject& HomeScreenController::Build(ui::RectTransform& canvas)
{
    auto& root = ui::CreateElement("HomeScreen", &canvas);
    ui::Stretch(root);
    auto& home = root.gameObject().AddComponent<HomeScreenController>();

    // The next level's number stands over the sky, above the board.
    auto& title = ui::CreateElement("LevelText", &root);
    ui::PlaceAt(title, {0.5f, 1.f}, {0.f, -130.f}, {480.f, 90.f});
    auto& text = title.gameObject().AddComponent<ui::Text>();
    Kit::ApplyStyle(text, Kit::Styles::Title(64));
    home.levelText = &text;

    // The play button breathes gently; the button inside it does the pressing.
    auto& breath = ui::CreateElement("PlayPulse", &root);
    ui::PlaceAt(breath, {0.5f, 0.f}, {0.f, 150.f}, {320.f, Kit::Size::ButtonHeight});
    auto play = Kit::MakeButton(breath, "PlayButton", Kit::ButtonKind::Main, "PLAY", 320.f);
    ui::Stretch(play.rect);
    play.label->resizeTextMaxSize = 44;
    play.label->fontSize = 44;
    engine::tween::Scale(breath.transform(), 1.05f, 0.8f)
        .Ease(engine::tween::Ease::InOutSine)
        .Loops(-1, engine::tween::LoopType::Yoyo)
        .Link(breath.gameObject());
    engine::Ref<HomeScreenController> self(&home);
    play.button.onClick.AddListener([self] {
        if (HomeScreenController* h = self.get()) h->Play_Button_Click();
    });

    // The unblock challenges, beside the play button.
    auto challenge = Kit::MakeIconButton(root, "ChallengeButton", Kit::Icon::Challenge, Kit::Hex(0x6A1B9A));
    ui::PlaceAt(challenge.rect, {0.f, 0.f}, {Kit::Size::Margin + Kit::Size::IconButton / 2, 260.f}, challenge.rect.size());
    auto& caption = ui::CreateElement("Caption", &challenge.rect);
    ui::PlaceAt(caption, {0.5f, 0.f}, {0.f, -22.f}, {150.f, 30.f});
    Kit::Label(caption, "Text", "CHALLENGE", Kit::Styles::Title(Kit::Type::Small));
    challenge.button.onClick.AddListener([self] {
        if (HomeScreenController* h = self.get()) h->Show_ChallengeSelectionScreen();
    });
    return root.gameObject();
}

}  // namespace Screens
