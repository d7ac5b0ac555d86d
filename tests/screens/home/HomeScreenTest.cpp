// The home screen and the popups around play, pressed as a player presses them: every button of
// the home screen, the settings switches across a restart, the quit confirmation, rating,
// sharing, the support mail and the privacy page.
#include <unistd.h>

#include <filesystem>

#include "flow/CommonGameData.h"
#include "screens/SettingPopupManager.h"
#include "tests/screens/home/HomeFixture.h"

namespace {

using namespace home_testing;
using Audio::SoundManager;
using Manager::CommonGameData;
namespace fs = std::filesystem;

// Presses the home screen's buttons and the popups' controls by name and checks what follows: the
// list of open popups, the last opened link, the stored switches or the quit request. Each test
// calls Launch first, which builds the interface and sets the game pointer the other helpers rely
// on. Popups are given time to open before they are pressed, since early presses are ignored on at
// least the settings popup.
class HomeScreen : public HomeTest {};

TEST_F(HomeScreen, EveryButtonLeadsWhereItSays)
{
    Launch();
    EXPECT_EQ(Find("LevelText")->GetComponent<engine::ui::Text>()->text(), "LEVEL 1") << "stored level 0 reads as the first";
    struct Case {
        const char* button;
        Popup opens;  // Empty: a store page opens instead
    };
    for (const Case& c : {Case{"SettingButton", Popup::SettingPopUp}, Case{"MoreGamesButton", Popup::MoreGameScreen},
                          Case{"ThemeButton", Popup::ThemeSelection}, Case{"SisterGameButton", Popup::Empty}}) {
        SCOPED_TRACE(c.button);
        // The search is limited to the home screen, so a control of the same name elsewhere on the
        // canvas cannot be pressed by mistake.
        Tap(c.button, game->homeScreen.get());
        if (c.opens == Popup::Empty) {
            EXPECT_EQ(LastLink(), "market://details?id=com.vornique.harborhop");
            EXPECT_TRUE(OpenPopups().empty());
        } else {
            EXPECT_EQ(OpenPopups(), std::vector<Popup>{c.opens});
            ASSERT_NE(TopPopup(), nullptr);
        }
        // Each case expects its own popup to be the whole list, so the one just opened has to go
        // first.
        game->HideAllPopUp();
        Frames(1);
    }
}

TEST_F(HomeScreen, TheBackKeyAsksBeforeQuittingAndNoKeepsTheGame)
{
    Launch();
    PressBack();
    ASSERT_TRUE(IsOpen(Popup::ExitPopUp));
    RunFor(0.4f);
    Tap("NoButton", TopPopup());
    EXPECT_TRUE(OpenPopups().empty());
    EXPECT_EQ(TopPopup(), nullptr);
    EXPECT_FALSE(engine::Device::quitRequested());

    PressBack();
    RunFor(0.4f);
    Tap("YesButton", TopPopup());
    EXPECT_TRUE(engine::Device::quitRequested());
}

TEST_F(HomeScreen, SettingsSwitchesApplyAtOnceAndSurviveARestart)
{
    // The process id keeps test runs that happen at the same time out of each other's store; a
    // folder left by an earlier run with the same id is removed.
    const fs::path folder = fs::path(::testing::TempDir()) / ("home-settings-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    // Replaces the in-memory store chosen in SetUp, so that the same folder can be opened again
    // after the reset.
    engine::Prefs::Open(folder / engine::Prefs::fileName);

    Launch();
    game->Show_Popup(Popup::SettingPopUp, true);
    // A press in the first moments of the opening flips nothing.
    Frames(1);
    // This press comes one frame after the opening and must leave the sound on. The same press 0.2
    // s later, in the loop below, turns it off.
    Tap("Switch", Find("SoundRow", TopPopup()));
    EXPECT_TRUE(SoundManager::isSoundEffectsOn());
    RunFor(0.2f);
    for (const char* row : {"SoundRow", "MusicRow", "VibrationRow"}) Tap("Switch", Find(row, TopPopup()));
    EXPECT_FALSE(SoundManager::isSoundEffectsOn());
    EXPECT_FALSE(SoundManager::isMusicOn());
    EXPECT_FALSE(CommonGameData::IsHapticVibrationOn());
    RunFor(0.3f);
    auto* knob = Find("Knob", Find("SoundRow", TopPopup()))->GetComponent<engine::ui::RectTransform>();
    EXPECT_LT(knob->anchoredPosition().x, 0.f) << "the knob slid to the off side";

    // The game ends and starts again from the same store.
    engine::Engine::Get().Reset();
    engine::Prefs::Open(folder / engine::Prefs::fileName);
    // Builds a new scene and points game at the new manager; the pointer from the first launch
    // must not be used after the reset.
    Launch();
    game->Show_Popup(Popup::SettingPopUp, true);
    RunFor(0.4f);
    for (const char* row : {"SoundRow", "MusicRow", "VibrationRow"}) {
        SCOPED_TRACE(row);
        EXPECT_FALSE(Find("Switch", Find(row, TopPopup()))->GetComponent<engine::ui::Toggle>()->isOn());
    }
    // Proves that a switch restored as off still works, not just that it looks right.
    Tap("Switch", Find("VibrationRow", TopPopup()));
    EXPECT_TRUE(CommonGameData::IsHapticVibrationOn());

    // The engine is reset and the store moved back to memory before the folder is deleted, so
    // nothing still has it open.
    engine::Engine::Get().Reset();
    engine::Prefs::UseInMemory();
    fs::remove_all(folder);
}

TEST_F(HomeScreen, SettingsOpenTheMailTheShareThePrivacyPageAndTheRating)
{
    // Reports the clipboard as the way the text was shared, which is what leads to the toast
    // checked below. TearDown removes this sharer again.
    engine::Device::SetSharer([](const std::string&) { return engine::ShareResult::Clipboard; });
    Launch();
    game->Show_Popup(Popup::SettingPopUp, true);
    RunFor(0.4f);

    Tap("ContactButton", TopPopup());
    const std::string mail = LastLink();
    EXPECT_EQ(mail, "mailto:support@vornique.example?subject=Vornique%20" + std::string(engine::Device::PlatformName()) +
                        "%20Support%20V" + Screens::SettingPopupManager::Version() + "&body=");
    EXPECT_EQ(mail.find('+'), std::string::npos) << "spaces are %20, never +";
    // A plus sign in the text becomes %2B, the space %20 and the ampersand %26, so none of them
    // can be mistaken for part of the link's own syntax.
    EXPECT_EQ(Screens::SettingPopupManager::MyEscapeURL("a+b c&d"), "a%2Bb%20c%26d");

    Tap("ShareButton", TopPopup());
    ASSERT_FALSE(engine::Device::sharedTexts().empty());
    EXPECT_EQ(engine::Device::sharedTexts().back(),
              "Vornique\nSwipe the cars out of the jam and clear every parking lot!\nDownload now and play with me!\n\n"
              "Android :market://details?id=com.vornique.parking");
    EXPECT_EQ(Toasts(), std::vector<std::string>{"Copied to the clipboard!"});

    Tap("PrivacyPolicyButton", TopPopup());
    EXPECT_EQ(LastLink(), "https://www.vornique.example/privacy");

    Tap("RateUsButton", TopPopup());
    EXPECT_EQ(LastLink(), "market://details?id=com.vornique.parking");
    EXPECT_TRUE(Manager::GeneralDataManager::userGiveRating());

    Tap("CloseButton", TopPopup());
    EXPECT_TRUE(OpenPopups().empty());
}

TEST_F(HomeScreen, TheRatingPopupClosesThroughTheManagerSoThePopupBeneathStaysInStep)
{
    Launch();
    game->Show_Popup(Popup::FreeCoinPopUp, false);
    game->Show_Popup(Popup::RateUsPopUp, false);
    // The free coins popup was shown first, so it is child 0 of the popup parent. It is noted now,
    // to compare with the active popup once the rating is closed.
    engine::GameObject* beneath = &game->popupsParent->transform().GetChild(0).gameObject();
    RunFor(0.5f);
    Tap("RateButton", TopPopup());
    EXPECT_EQ(LastLink(), "market://details?id=com.vornique.parking");
    // Had the rating popup removed itself without telling the manager, its entry would still be
    // listed here and the next Hide_Popup would take off the wrong one.
    EXPECT_EQ(OpenPopups(), std::vector<Popup>{Popup::FreeCoinPopUp});
    EXPECT_EQ(TopPopup(), beneath);
    game->Hide_Popup();
    EXPECT_EQ(game->popupsParent->transform().childCount(), 0) << "no popup is left on screen unlisted";
}

}  // namespace
