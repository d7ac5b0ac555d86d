// Pointer routing: presses queued through Input reach the topmost element that catches the
// pointer, and a press and release over the same button click it.
#include <gtest/gtest.h>

#include "platform/scene/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/Text.h"
#include "tests/platform/ui/UITestScene.h"

using namespace ui_test;

namespace {

class PointerRouting : public UITest {
protected:
    // A play button with a label on it, like the home screen's.
    Button& MakeButton(const std::string& name, Vec2 position, RectTransform* parent = nullptr)
    {
        Image& face = Picture(name, position, {300, 120}, parent);
        auto& button = face.gameObject().AddComponent<Button>();
        button.onClick.AddListener([this, name] { clicks.push_back(name); });
        auto& label = Box(name + "/Label", {0, 0}, {280, 100}, &face.rectTransform()).gameObject().AddComponent<Text>();
        label.SetText("PLAY");
        label.raycastTarget = true;  // a label that catches the pointer still clicks its button
        return button;
    }

    std::vector<std::string> clicks;
};

TEST_F(PointerRouting, TapOnAButtonClicksItOnce)
{
    MakeButton("Play", {0, 0});
    Tap(Pixel({0, 0}));
    EXPECT_EQ(clicks, std::vector<std::string>{"Play"});
    Frames(3);
    EXPECT_EQ(clicks.size(), 1u);
}

TEST_F(PointerRouting, ANonCatchingPictureOnTopLetsThePressThroughButAPanelBlocksIt)
{
    MakeButton("Play", {0, 0});
    MakeButton("Shop", {0, -400});
    // A glow drawn over Play that does not catch the pointer.
    Picture("Glow", {0, 0}, {400, 200}, nullptr, /*raycast=*/false);
    // A popup panel over Shop that does.
    Picture("Panel", {0, -400}, {600, 300});

    Tap(Pixel({0, 0}));
    Tap(Pixel({0, -400}));
    EXPECT_EQ(clicks, std::vector<std::string>{"Play"});
    EXPECT_TRUE(EventSystem::IsPointerOverUI(Pixel({0, -400})));
    EXPECT_FALSE(EventSystem::IsPointerOverUI(Pixel({400, 800})));
}

TEST_F(PointerRouting, PressAndReleaseMustBothBeOverTheButton)
{
    MakeButton("Play", {0, 0});
    Press(Pixel({0, 0}));
    Release(Pixel({0, 500}));  // slid off before letting go
    EXPECT_TRUE(clicks.empty());

    Press(Pixel({0, 500}));
    Release(Pixel({0, 0}));  // pressed elsewhere, released over it
    EXPECT_TRUE(clicks.empty());

    Press(Pixel({-100, 0}));
    MoveTo(Pixel({-90, 5}));  // a wobble under the drag threshold
    Release(Pixel({-90, 5}));
    EXPECT_EQ(clicks.size(), 1u);
}

TEST_F(PointerRouting, InactiveDisabledOrNonInteractableButtonsAreNotClicked)
{
    Button& inactive = MakeButton("Inactive", {0, 600});
    inactive.gameObject().SetActive(false);
    Button& locked = MakeButton("Locked", {0, 300});
    locked.SetInteractable(false);
    Button& grouped = MakeButton("Grouped", {0, 0});
    auto& group = grouped.gameObject().AddComponent<CanvasGroup>();
    group.interactable = false;
    Button& switchedOff = MakeButton("SwitchedOff", {0, -300});
    switchedOff.SetEnabled(false);

    for (float y : {600.f, 300.f, 0.f, -300.f}) Tap(Pixel({0, y}));
    EXPECT_TRUE(clicks.empty());
    EXPECT_FALSE(locked.Click());
    EXPECT_FALSE(grouped.Click());

    // Turned back on, each works again, through the pointer and from code.
    inactive.gameObject().SetActive(true);
    locked.SetInteractable(true);
    group.interactable = true;
    Tap(Pixel({0, 600}));
    Tap(Pixel({0, 300}));
    EXPECT_TRUE(grouped.Click());
    EXPECT_EQ(clicks, (std::vector<std::string>{"Inactive", "Locked", "Grouped"}));
}

TEST_F(PointerRouting, ACanvasGroupThatDoesNotBlockLetsThePointerThrough)
{
    MakeButton("Play", {0, 0});
    Image& overlay = Picture("Overlay", {0, 0}, {1080, 1920});
    auto& group = overlay.gameObject().AddComponent<CanvasGroup>();

    Tap(Pixel({0, 0}));
    EXPECT_TRUE(clicks.empty());
    group.blocksRaycasts = false;  // a fading overlay on its way out
    Tap(Pixel({0, 0}));
    EXPECT_EQ(clicks.size(), 1u);
}

TEST_F(PointerRouting, HigherSortingCanvasAndLaterSiblingsAreOnTop)
{
    MakeButton("Below", {0, 0});
    RectTransform& top = CreateElement("PopupCanvas");
    auto& popupCanvas = top.gameObject().AddComponent<Canvas>();
    popupCanvas.sortingOrder = 10;
    MakeButton("Popup", {0, 0}, &top);
    // Created first but drawn above: the sorting order wins over creation order.
    Tap(Pixel({0, 0}));
    EXPECT_EQ(clicks, std::vector<std::string>{"Popup"});

    popupCanvas.sortingOrder = -1;
    Tap(Pixel({0, 0}));
    EXPECT_EQ(clicks.back(), "Below");

    // Within a canvas the later sibling is on top; moving it first puts it underneath.
    MakeButton("Later", {0, 0});
    Tap(Pixel({0, 0}));
    EXPECT_EQ(clicks.back(), "Later");
    GameObject::Find("Later")->transform().SetSiblingIndex(0);
    Tap(Pixel({0, 0}));
    EXPECT_EQ(clicks.back(), "Below");
}

TEST_F(PointerRouting, MaskedOutPartsOfAListDoNotCatchThePointer)
{
    Image& viewport = Picture("Viewport", {0, 0}, {600, 400});
    viewport.gameObject().AddComponent<RectMask>();
    // A row that sticks out below the view port.
    MakeButton("Row", {0, -250}, &viewport.rectTransform());
    Tap(Pixel({0, -290}));  // outside the mask: hits nothing of the row
    EXPECT_TRUE(clicks.empty());
    Tap(Pixel({0, -195}));  // inside: clicks it
    EXPECT_EQ(clicks.size(), 1u);
}

TEST_F(PointerRouting, PressedButtonShowsThePressedTintUntilReleased)
{
    Button& play = MakeButton("Play", {0, 0});
    Image& face = *play.GetComponent<Image>();
    Frames(1);
    EXPECT_EQ(face.tint(), play.colors.normal);
    Press(Pixel({0, 0}));
    EXPECT_EQ(play.currentState(), Selectable::State::Pressed);
    EXPECT_EQ(face.tint(), play.colors.pressed);
    MoveTo(Pixel({0, 700}));  // slid off: no longer pressed
    EXPECT_NE(play.currentState(), Selectable::State::Pressed);
    Release(Pixel({0, 700}));
    play.SetInteractable(false);
    EXPECT_EQ(face.tint(), play.colors.disabled);
}

TEST_F(PointerRouting, AListenerThatThrowsIsLoggedAndTheOthersStillRun)
{
    Button& play = MakeButton("Play", {0, 0});
    play.onClick.AddListener([] { throw std::runtime_error("boom"); });
    int after = 0;
    play.onClick.AddListener([&] { ++after; });
    Tap(Pixel({0, 0}));
    EXPECT_EQ(clicks.size(), 1u);
    EXPECT_EQ(after, 1);
    EXPECT_EQ(log.Count("boom"), 1);

    play.onClick.RemoveAllListeners();
    Tap(Pixel({0, 0}));
    EXPECT_EQ(after, 1);
}

TEST_F(PointerRouting, AButtonDestroyedByItsOwnClickIsSafe)
{
    Button& close = MakeButton("Close", {0, 0});
    close.onClick.AddListener([&] { DestroyImmediate(&close.gameObject()); });
    Tap(Pixel({0, 0}));
    EXPECT_EQ(clicks.size(), 1u);
    EXPECT_EQ(GameObject::Find("Close"), nullptr);
    Tap(Pixel({0, 0}));
    EXPECT_EQ(clicks.size(), 1u);
}

}  // namespace
