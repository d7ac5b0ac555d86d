/*
 * Builds the home screen and answers its buttons. Build reads the home settings, creates the
 * elements and connects each button to a member function here. The play, theme, challenge and
 * more-games buttons first pass through ReadyToLeaveHome, which can refuse the press or show an
 * ad, and then ask the GameManager for a screen or popup. Settings and the sister game take their
 * own shorter way. The level text is written again on each enable and when onDataLoaded fires.
 */
#include "screens/HomeScreenController.h"

#include "ads/AdsManager.h"
#include "flow/CommonGameData.h"
#include "flow/GameManager.h"
#include "flow/Links.h"
#include "platform/render/Texture.h"
#include "platform/resources/Resources.h"
#include "platform/tween/TransformTweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIElement.h"
#include "screens/HomePopupParts.h"
#include "screens/HomeSettings.h"
#include "screens/PopupParts.h"
#include "screens/kit/Buttons.h"
#include "screens/kit/Typography.h"

namespace Screens {
namespace ui = engine::ui;
using Popup = Manager::GeneralDataManager::Popup;

// Data may finish loading after the screen is already up; the number is then written again.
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

// The number shown is one above LevelNumber(): 0 reads "LEVEL 1". An empty levelText is skipped.
void HomeScreenController::Set_LevelNumber()
{
    if (ui::Text* text = levelText.get()) text->SetText("LEVEL " + std::to_string(Manager::CommonGameData::LevelNumber() + 1));
}

namespace {

// The home screen's buttons show a loaded interstitial, if there is one, before they act.
Manager::GameManager* ReadyToLeaveHome()
{
    Manager::GameManager* manager = Manager::GameManager::Instance.get();
    // This check comes before the ad, so a refused press shows none. Callers take null as "do
    // nothing".
    if (!manager || manager->IsLoadingPanelShowing()) return nullptr;
    // No callback is passed: the caller goes on right after this call instead of waiting to be
    // told that the ad has closed.
    if (auto* ads = Ads::AdsManager::inst.get()) ads->ShowInterstitialAd("Show_Loded", nullptr);
    return manager;
}

Manager::GameManager* Game() { return Manager::GameManager::Instance.get(); }

}  // namespace

void HomeScreenController::Play_Button_Click()
{
    if (Manager::GameManager* manager = ReadyToLeaveHome())
        manager->Show_Screen(Manager::GeneralDataManager::Screen::GamePlay, true);
}

void HomeScreenController::ThemeSelection_Btn_Click()
{
    if (Manager::GameManager* manager = ReadyToLeaveHome()) manager->Show_Popup(Popup::ThemeSelection, true);
}

void HomeScreenController::Show_ChallengeSelectionScreen()
{
    if (Manager::GameManager* manager = ReadyToLeaveHome()) manager->PlayUnblockCarChallenge();
}

void HomeScreenController::MoreGame_Button_Click()
{
    if (Manager::GameManager* manager = ReadyToLeaveHome()) manager->Show_Popup(Popup::MoreGameScreen, true);
}

// Opens without an interstitial, so it stays clear of ReadyToLeaveHome and has to check the
// loading panel itself.
void HomeScreenController::Setting_Button_Click()
{
    if (Manager::GameManager* manager = Game(); manager && !manager->IsLoadingPanelShowing())
        manager->Show_Popup(Popup::SettingPopUp, true);
}

// Works from the id that Build copied out of the settings and needs no GameManager. If no store
// page comes back for the id, nothing opens.
void HomeScreenController::CarDriving_Ad_Button_Click()
{
    const std::string page = Manager::StoreAppPageOf(sisterGameId);
    if (!page.empty()) Manager::OpenLink(page);
}

namespace {

// From a side of the screen to the centre of a side button: half the button is included, so its
// outer edge stays one margin away from the side.
constexpr float kSideX = Kit::Size::Margin + Kit::Size::IconButton / 2;
// Heights above the bottom of the screen. The rows are 130 apart, and a button's caption has to
// fit into the gap.
constexpr float kLowerRow = 320.f, kUpperRow = 450.f;

// The words under a button beside the board, narrow enough to stay on the screen.
void Caption(ui::RectTransform& button, const std::string& words)
{
    auto& caption = ui::CreateElement("Caption", &button);
    // The button's centre is kSideX from the side of the screen. A caption reaching kSideX - 2
    // either way therefore ends 2 units before the edge.
    ui::PlaceAt(caption, {0.5f, 0.f}, {0.f, -30.f}, {2 * kSideX - 4.f, 30.f});
    ui::Text& text = Kit::Label(caption, "Text", words, Kit::Styles::Title(Kit::Type::Small));
    // Longer words, such as a sister game's name from the settings, shrink from Small down to
    // Smallest.
    text.resizeTextForBestFit = true;
    text.resizeTextMinSize = Kit::Type::Smallest;
    text.resizeTextMaxSize = Kit::Type::Small;
}

// Changes only a to z: 'h' is 7 past 'a' and becomes 'H', 7 past 'A'. Other bytes, such as those
// of accented UTF-8 letters, stay as they are.
std::string Upper(std::string words)
{
    for (char& c : words)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return words;
}

// On the right the anchor moves to the other side and the offset turns negative, so both columns
// stand equally far from their edge.
Kit::ButtonParts SideButton(ui::RectTransform& root, const std::string& name, Kit::Icon icon, Kit::Color colour, bool right,
                            float y, const std::string& words)
{
    auto parts = Kit::MakeIconButton(root, name, icon, colour);
    CentreAt(parts.rect, {right ? 1.f : 0.f, 0.f}, {right ? -kSideX : kSideX, y});
    Caption(parts.rect, words);
    return parts;
}

}  // namespace

engine::GameObject& HomeScreenController::Build(ui::RectTransform& canvas)
{
    const HomeSettings settings = HomeSettings::Load();
    auto& root = ui::CreateElement("HomeScreen", &canvas);
    ui::Stretch(root);
    auto& home = root.gameObject().AddComponent<HomeScreenController>();
    // Copied, because `settings` ends with this function and the press comes later.
    home.sisterGameId = settings.sisterGame.id;

    // The next level's number stands over the sky, above the board.
    auto& title = ui::CreateElement("LevelText", &root);
    ui::PlaceAt(title, {0.5f, 1.f}, {0.f, -130.f}, {480.f, 90.f});
    auto& text = title.gameObject().AddComponent<ui::Text>();
    Kit::ApplyStyle(text, Kit::Styles::Title(64));
    home.levelText = &text;

    // The settings sit in the top bar, across from the coin counter.
    auto settingsButton = Kit::MakeIconButton(root, "SettingButton", Kit::Icon::Settings, Kit::Palette::DeepBlue, 72.f);
    // 36 is half of the 72 wide button, which puts its left edge right on the margin.
    CentreAt(settingsButton.rect, {0.f, 1.f}, {Kit::Size::Margin + 36.f, -52.f});
    OnClick(settingsButton, home, &HomeScreenController::Setting_Button_Click);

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
    OnClick(play, home, &HomeScreenController::Play_Button_Click);

    // Beside the board: the shop and the challenges on the left, our other games on the right.
    auto themes = SideButton(root, "ThemeButton", Kit::Icon::Shop, Kit::Hex(0xD81B60), false, kUpperRow, "THEMES");
    OnClick(themes, home, &HomeScreenController::ThemeSelection_Btn_Click);
    auto challenge = SideButton(root, "ChallengeButton", Kit::Icon::Challenge, Kit::Hex(0x6A1B9A), false, kLowerRow, "CHALLENGE");
    OnClick(challenge, home, &HomeScreenController::Show_ChallengeSelectionScreen);
    auto more = SideButton(root, "MoreGamesButton", Kit::Icon::MoreGames, Kit::Hex(0x00897B), true, kLowerRow, "MORE GAMES");
    OnClick(more, home, &HomeScreenController::MoreGame_Button_Click);

    // The sister game shows its own icon.
    auto sister = Kit::MakeRoundButton(root, "SisterGameButton", Kit::Palette::White);
    CentreAt(sister.rect, {1.f, 0.f}, {-kSideX, kUpperRow});
    Caption(sister.rect, Upper(settings.sisterGame.name));
    const float iconSize = Kit::Size::IconButton - Kit::Size::ButtonEdge - 14.f;
    if (engine::TextureRef picture = engine::Texture::Load(engine::Resources::Root() / settings.sisterGame.icon)) {
        // The member has to hold the picture before its sprite is handed out. A local one would
        // end with Build while the button still shows the sprite.
        home.sisterIcon_ = engine::net::Picture(picture);
        AddPicture(sister.face, "Icon", home.sisterIcon_.sprite(), {0.5f, 0.5f}, {0.f, 0.f}, {iconSize, iconSize});
    } else {
        // Without a loadable picture the button still works and shows a general icon at 0.7 of the
        // size.
        Kit::AddIcon(sister.face, Kit::Icon::MoreGames, Kit::Palette::DeepBlue, {iconSize * 0.7f, iconSize * 0.7f})
            .SetColor(Kit::Palette::DeepBlue);
    }
    OnClick(sister, home, &HomeScreenController::CarDriving_Ad_Button_Click);
    return root.gameObject();
}

}  // namespace Screens
