// The interface kit as a player meets it: buttons that sink and shrink under a finger, click,
// and fade when disabled; popups that grow in and settle at full size; numbers that count up to
// exactly their value; toasts that come and go; and every piece readable.
#include <gtest/gtest.h>

#include "flow/ContentCatalogue.h"
#include "platform/input/Input.h"
#include "platform/prefs/Prefs.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/DrawList.h"
#include "platform/ui/Image.h"
#include "platform/ui/Outline.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIElement.h"
#include "screens/kit/Buttons.h"
#include "screens/kit/CanvasSetup.h"
#include "screens/kit/Motion.h"
#include "screens/kit/Pieces.h"
#include "screens/kit/PopupFrame.h"
#include "screens/kit/Readability.h"
#include "screens/kit/SampleSheet.h"
#include "screens/kit/Typography.h"
#include "sound/SoundManager.h"
#include "tests/support/EngineTest.h"

namespace {

using namespace engine;
namespace ui = engine::ui;
namespace Kit = Screens::Kit;

// A phone of the reference size: one reference unit is one pixel.
class KitTest : public testing_support::EngineTest {
protected:
    // The order matters: the screen gets its size before the canvas is set up for it, and the base
    // set-up runs ahead of both. Preferences are kept in memory, so a test neither reads nor
    // leaves stored ones.
    void SetUp() override
    {
        EngineTest::SetUp();
        Prefs::UseInMemory();
        // Half of this size is written out in Pixel as {270, 480}, so a change here needs the same
        // change there.
        Screen::SetSize(540, 960);
        canvas = &ui::CreateElement("Canvas");
        Kit::SetUpCanvas(*canvas);
    }

    // Screen pixel of a point given from the screen's centre.
    static Vec2 Pixel(Vec2 fromCentre) { return Vec2{270.f, 480.f} + fromCentre; }

    // Counts the entries of the manager's playing list whose sound is "Click", so it tells what is
    // in that list now, not how many clicks there have been. Without a sound manager it gives 0.
    int Clicks() const
    {
        int n = 0;
        if (auto* sound = Audio::SoundManager::inst.get())
            for (const auto& p : sound->playingAudioSources) n += p.soundInfo->id == "Click";
        return n;
    }

    ui::RectTransform* canvas = nullptr;
};

TEST_F(KitTest, AButtonSinksOntoItsEdgeAndShrinksWhilePressedThenSpringsBackAndClicks)
{
    // The catalogue is loaded before the sound manager is created, and a failure ends the test
    // here, since the click count further down depends on both.
    ASSERT_TRUE(Manager::LoadContentCatalogue());
    GameObject::Create("SoundManager").AddComponent<Audio::SoundManager>();
    Frames(4);  // the sound infos arrive in a later frame
    // The button is not placed anywhere, so the presses at Pixel({0, 0}) rely on it standing at
    // the canvas centre.
    auto play = Kit::MakeButton(*canvas, "Play", Kit::ButtonKind::Main, "PLAY", 300.f);
    int clicked = 0;
    play.button.onClick.AddListener([&] { ++clicked; });
    auto& feel = *play.rect.gameObject().GetComponent<Kit::KitButton>();
    Frames(1);
    EXPECT_EQ(play.face.offsetMin().y, Kit::Size::ButtonEdge) << "the face stands on its edge";

    // Pointer events are queued, so a frame has to run before their effect can be checked.
    Input::QueuePointerDown(Pixel({0, 0}));
    Frames(1);
    EXPECT_TRUE(feel.showsPressed());
    EXPECT_EQ(play.face.offsetMin().y, 0.f) << "pressed, the face covers the edge";
    // Checking the top as well as the bottom tells a face that slides down from one that merely
    // stretches: a stretched face would leave its top offset where it was.
    EXPECT_EQ(play.face.offsetMax().y, -Kit::Size::ButtonEdge);
    // The offsets are checked one frame after the press, but the shrinking takes time, so the
    // scale is read after 0.2 s.
    RunFor(0.2f);
    EXPECT_NEAR(play.rect.transform().localScale().x, Kit::Timing::PressedScale, 1e-4f);
    EXPECT_EQ(clicked, 0) << "a press alone is no click";

    Input::QueuePointerUp(Pixel({0, 0}));
    Frames(1);
    EXPECT_FALSE(feel.showsPressed());
    EXPECT_EQ(play.face.offsetMin().y, Kit::Size::ButtonEdge);
    EXPECT_EQ(clicked, 1);
    EXPECT_EQ(Clicks(), 1) << "the click sound, through the game's sound manager";
    RunFor(0.3f);
    EXPECT_NEAR(play.rect.transform().localScale().x, 1.f, 1e-4f);

    // Sliding off before letting go cancels the press and the click.
    Input::QueuePointerDown(Pixel({0, 0}));
    Frames(1);
    // The finger moves 200 pixels off centre while still down, to pixel (270, 680), clear of the
    // button. The release then comes at that same point, so it ends outside as well.
    Input::QueuePointerMove(Pixel({0, 200}));
    Frames(1);
    EXPECT_FALSE(feel.showsPressed());
    Input::QueuePointerUp(Pixel({0, 200}));
    Frames(1);
    // The counter is not reset after the first tap, so 1 here means that the cancelled press added
    // nothing.
    EXPECT_EQ(clicked, 1);
}

TEST_F(KitTest, ADisabledButtonShowsAtHalfOpacityAndIgnoresTheFinger)
{
    auto shop = Kit::MakeButton(*canvas, "Shop", Kit::ButtonKind::Secondary, "SHOP", 300.f);
    int clicked = 0;
    shop.button.onClick.AddListener([&] { ++clicked; });
    // The frame after this call gives the kit's button time to take over the new state before the
    // draw list is built.
    shop.button.SetInteractable(false);
    Frames(1);
    // Every part of the button is drawn at half its opacity, the words included.
    const auto items = ui::BuildDrawList();
    int parts = 0;
    for (const ui::DrawItem& item : items) {
        // Items without a graphic have no colour of their own to compare with, so they are passed
        // over.
        if (!item.graphic) continue;
        // The drawn opacity is compared with the graphic's own, not with a fixed number: a graphic
        // with alpha 0.8 has to be drawn at 0.8 times DisabledAlpha.
        EXPECT_NEAR(item.color.a, Kit::Timing::DisabledAlpha * item.graphic->color().a, 1e-5f)
            << item.graphic->gameObject().name();
        ++parts;
    }
    // Without this count the loop above would also pass on an empty draw list.
    EXPECT_GE(parts, 3) << "edge, face and label";
    Input::QueuePointerDown(Pixel({0, 0}));
    Frames(1);
    // Looked at while the finger is still down, because after the release even a working button
    // would no longer show as pressed.
    EXPECT_FALSE(shop.rect.gameObject().GetComponent<Kit::KitButton>()->showsPressed());
    Input::QueuePointerUp(Pixel({0, 0}));
    Frames(1);
    EXPECT_EQ(clicked, 0);

    shop.button.SetInteractable(true);
    Frames(1);
    EXPECT_EQ(shop.rect.gameObject().GetComponent<ui::CanvasGroup>()->alpha(), 1.f);
}

TEST_F(KitTest, APopupGrowsInWithAnOvershootAndSettlesAtFullSizeOverTheVeil)
{
    auto& root = ui::CreateElement("Popup", canvas);
    Kit::PopupFrame frame = Kit::BuildPopupFrame(root.gameObject(), {.title = "Game Over"});
    // Read before any frame has run: the builder itself must set the small scale and the clear
    // veil, or the popup would flash at full size when first drawn.
    EXPECT_EQ(frame.panel.transform().localScale().x, Kit::Timing::PopupEntryFrom) << "small from its very first frame";
    EXPECT_EQ(frame.backdrop.color().a, 0.f);
    Frames(1);
    // One frame of growth has already happened, hence the wide tolerance of 0.06.
    EXPECT_NEAR(frame.panel.transform().localScale().x, Kit::Timing::PopupEntryFrom, 0.06f);
    float largest = 0.f;
    // The overshoot lasts a few frames and is gone at the end, so the largest scale is gathered
    // frame by frame.
    for (int i = 0; i < 30; ++i) {
        Frames(1);
        largest = std::max(largest, frame.panel.transform().localScale().x);
    }
    EXPECT_GT(largest, 1.005f) << "a small overshoot";
    EXPECT_LT(largest, 1.1f);
    EXPECT_EQ(frame.panel.transform().localScale(), Vec3{1.f}) << "and it ends exactly at full size";
    EXPECT_FALSE(frame.motion.entering());
    EXPECT_NEAR(frame.backdrop.color().a, 0.55f, 1e-5f);
    EXPECT_EQ(frame.title.text(), "Game Over");
    EXPECT_EQ(frame.panel.size().x, Kit::Size::PopupWidth);

    // Leaving fades it out in 0.2 s, then hands over to whoever closes it.
    bool gone = false;
    // The callback sets a local by reference, so it has to run before the test ends. At 0.1 s of
    // the 0.2 s fade the opacity should be near 0.5 and the callback still waiting; at 0.25 s it
    // has run.
    frame.motion.Leave([&] { gone = true; });
    RunFor(0.1f);
    EXPECT_FALSE(gone);
    EXPECT_NEAR(root.gameObject().GetComponent<ui::CanvasGroup>()->alpha(), 0.5f, 0.1f);
    RunFor(0.15f);
    EXPECT_TRUE(gone);
}

TEST_F(KitTest, ACountUpLandsExactlyOnItsNumber)
{
    auto& label = Kit::Label(*canvas, "Reward", "", Kit::Styles::Title());
    struct Case {
        int from, to;
        float seconds;
    };
    // The cases cover a plain count, a start other than zero, a single step, and a start equal to
    // the end, where the number must simply stay. They share one label, so a later count has to
    // take over from the one before.
    for (const Case c : {Case{0, 37, 0.4f}, Case{25, 100, 0.4f}, Case{0, 1, 0.2f}, Case{7, 7, 0.3f}}) {
        Kit::CountUp(label, c.from, c.to, c.seconds, "+");
        // No frame has run yet: CountUp must write the starting number itself, or the label would
        // show its old text for a moment.
        EXPECT_EQ(label.text(), "+" + std::to_string(c.from));
        int last = c.from;
        for (int i = 0; i < 40; ++i) {
            Frames(1);
            // Cuts off the "+" prefix before reading the number, so "+37" gives 37. A label
            // without digits after the prefix would throw here.
            const int shown = std::stoi(label.text().substr(1));
            EXPECT_GE(shown, last) << "never counts back";
            last = shown;
        }
        EXPECT_EQ(label.text(), "+" + std::to_string(c.to));
    }
}

TEST_F(KitTest, AToastFadesInStaysFadesOutAndRemovesItself)
{
    auto& toast = ui::CreateElement("Toast", canvas);
    Kit::BuildToast(toast.gameObject());
    ui::Text* message = toast.transform().GetChild(0).gameObject().GetComponent<ui::Text>();
    ASSERT_NE(message, nullptr) << "the message is the first child";
    message->SetText("Not Enough Coin!");
    // The reference turns false once the toast is destroyed, which lets the test see the removal
    // without touching a dead object. The raw group pointer gives no such sign and may be used
    // only while the toast lives.
    Ref<GameObject> alive(&toast.gameObject());
    auto* group = toast.gameObject().GetComponent<ui::CanvasGroup>();
    Frames(1);
    EXPECT_LT(group->alpha(), 0.5f);
    RunFor(0.5f);
    EXPECT_EQ(group->alpha(), 1.f);
    EXPECT_GE(toast.CanvasRect().y, Kit::Size::Banner) << "above the advertising banner";
    // This brings the total to about 1.85 s, when the toast must be fading but still there.
    // Another 0.35 s, about 2.2 s in all, must see it gone.
    RunFor(1.35f);
    ASSERT_TRUE(alive);
    EXPECT_LT(group->alpha(), 1.f) << "fading out";
    RunFor(0.35f);
    EXPECT_FALSE(alive);
    EXPECT_FALSE(log.Contains("no receiver"));
}

TEST_F(KitTest, EveryPageOfTheSampleSheetReads)
{
    for (int page = 0; page < Kit::kSampleSheetPages; ++page) {
        GameObject& sheet = Kit::BuildSampleSheet(*canvas, page);
        RunFor(0.5f);
        // Problems are added as failures that do not stop the test, so a single run lists them for
        // all pages.
        for (const std::string& problem : Kit::ReadabilityProblems(sheet)) ADD_FAILURE() << "page " << page << ": " << problem;
        // The frame after Destroy lets the old sheet go before the next page is built on the same
        // canvas.
        Destroy(&sheet);
        Frames(1);
    }
}

TEST_F(KitTest, TheReadabilityCheckFindsWhatAPlayerCouldNotRead)
{
    auto& panel = ui::CreateElement("Panel", canvas);
    ui::Stretch(panel);
    panel.gameObject().AddComponent<ui::Image>().SetColor(Kit::Palette::Panel);
    struct Case {
        const char* name;
        int size;
        Kit::Color colour;
        bool outlined;
        bool onPanel;
        const char* problem;  // none: it reads
    };
    // The faulty rows differ from a readable one in a single respect, so the problem reported can
    // be tied to its rule. "Floating" and "Outlined" are both white words off the panel, and the
    // outline alone makes the second one readable.
    const Case cases[] = {
        {"Body", Kit::Type::BodyText, Kit::Palette::Ink, false, true, nullptr},
        {"Tiny", 16, Kit::Palette::Ink, false, true, "too small"},
        {"Pale", Kit::Type::BodyText, Kit::Palette::SkyBlue, false, true, "contrast"},
        {"Floating", Kit::Type::BodyText, Kit::Palette::White, false, false, "stands on nothing"},
        {"Outlined", Kit::Type::BodyText, Kit::Palette::White, true, false, nullptr},
    };
    for (const Case& c : cases) {
        // Words that are not on the panel hang on the canvas beside it. The panel is stretched
        // over the whole canvas, yet "Floating" is still expected to stand on nothing.
        auto& rect = ui::CreateElement(c.name, c.onPanel ? &panel : canvas);
        auto& text = rect.gameObject().AddComponent<ui::Text>();
        text.SetText("Words");
        text.fontSize = c.size;
        text.SetColor(c.colour);
        if (c.outlined) {
            auto& outline = rect.gameObject().AddComponent<ui::Outline>();
            outline.effectColor = Kit::Palette::Navy;
            outline.width = 3.f;
        }
    }
    auto low = Kit::MakeButton(*canvas, "Low", Kit::ButtonKind::Main, "GO", 200.f);
    // Anchored to the bottom middle and raised by 10 units, the button lies within the strip kept
    // for the banner.
    ui::PlaceAt(low.rect, {0.5f, 0.f}, {0.f, 10.f}, low.rect.size());
    // A list whose view port ends above the banner: a row scrolled out of view cannot be pressed.
    auto& list = ui::CreateElement("List", canvas);
    ui::PlaceAt(list, {0.5f, 0.f}, {0.f, 200.f}, {300.f, 300.f});
    list.gameObject().AddComponent<ui::RectMask>();
    auto hidden = Kit::MakeButton(list, "ScrolledOut", Kit::ButtonKind::Main, "GO", 200.f);
    // The negative offset from the list's bottom anchor puts the row below the list, outside its
    // mask. It reaches down towards the banner as "Low" does, but cannot be seen there.
    ui::PlaceAt(hidden.rect, {0.5f, 0.f}, {0.f, -180.f}, hidden.rect.size());

    const auto problems = Kit::ReadabilityProblems(canvas->gameObject());
    // Problems are matched by the end of the object's path, as in "/Low:", so that a name is not
    // found inside a longer one. An empty second argument matches any text, so found(name, "")
    // asks whether the object has any problem at all.
    auto found = [&](const std::string& name, const std::string& what) {
        return std::any_of(problems.begin(), problems.end(), [&](const std::string& p) {
            return p.find("/" + name + ":") != std::string::npos && p.find(what) != std::string::npos;
        });
    };
    for (const Case& c : cases) {
        if (c.problem) EXPECT_TRUE(found(c.name, c.problem)) << c.name;
        else EXPECT_FALSE(found(c.name, "")) << c.name;
    }
    EXPECT_TRUE(found("Low", "banner"));
    EXPECT_FALSE(found("ScrolledOut", "banner"));
    // The four are Tiny, Pale, Floating and Low. The total also catches a complaint about
    // something not looked up by name, such as a button's label.
    EXPECT_EQ(problems.size(), 4u);
}

}  // namespace
