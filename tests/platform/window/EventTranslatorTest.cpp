// The window's events as the game's input: which buttons and fingers are the primary
// pointer, where positions land on a high-DPI screen, which keys the game hears.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include "platform/input/Input.h"
#include "platform/window/EventTranslator.h"
#include "tests/support/EngineTest.h"

namespace {

using namespace engine;
using window::EventTranslator;

// Builds SDL events by hand, passes them through one EventTranslator and checks what the game then
// sees in Input, or which action is handed back to the window loop. Translated presses, moves and
// keys are read after Frames(1), so a test sends, steps a frame and then looks. The translator
// remembers which finger is the pointer from one event to the next, so the order of sends within a
// test matters.
class Translating : public testing_support::EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        Input::Install();
        // A high-DPI window: 540 x 960 points, twice as many pixels each way.
        translator.SetSizes({540, 960}, {1080, 1920});
    }
    EventTranslator::Action Send(const SDL_Event& e) { return translator.Translate(e); }
    // Positions are in window points from the top left, as SDL reports them. The default which of
    // 0 stands for an ordinary mouse; a test passes SDL_TOUCH_MOUSEID to imitate a mouse event
    // that SDL made from a touch.
    static SDL_Event Button(Uint32 type, Uint8 button, int x, int y, Uint32 which = 0)
    {
        SDL_Event e{};
        e.type = type;
        e.button.button = button;
        e.button.x = x;
        e.button.y = y;
        e.button.which = which;
        return e;
    }
    // Unlike mouse positions, SDL's finger positions are fractions of the window from 0 to 1,
    // still measured from the top left.
    static SDL_Event Finger(Uint32 type, SDL_FingerID finger, float x, float y)
    {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = finger;
        e.tfinger.x = x;
        e.tfinger.y = y;
        return e;
    }
    static SDL_Event KeyEvent(Uint32 type, SDL_Keycode key, bool repeat = false)
    {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.sym = key;
        e.key.repeat = repeat ? 1 : 0;
        return e;
    }

    EventTranslator translator;
};

TEST_F(Translating, TheLeftButtonIsThePrimaryPointerInDrawablePixelsFromTheBottomLeft)
{
    Send(Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 100, 160));
    Frames(1);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    // Both axes double from points to pixels, (100, 160) to (200, 320), and then y flips against
    // the height of 1920 to give 1600.
    EXPECT_EQ(Input::mousePosition(), (Vec2{200.f, 1920.f - 320.f}));
    Send(Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 110, 160));
    Frames(1);
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_FALSE(Input::GetMouseButton(0));
}

TEST_F(Translating, OtherButtonsAreNotThePrimaryPointer)
{
    Send(Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 10, 10));
    Frames(1);
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButtonDown(1));
}

TEST_F(Translating, TheFirstFingerIsThePointerAndLaterFingersAreIgnoredUntilItLifts)
{
    Send(Finger(SDL_FINGERDOWN, 7, 0.25f, 0.25f));
    Send(Finger(SDL_FINGERDOWN, 8, 0.75f, 0.75f));  // a second finger: multi-touch is off
    Frames(1);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    // Finger 7 lands at 0.25 * 1080 = 270 across and 1920 - 0.25 * 1920 = 1440 up. Had finger 8
    // taken over, the position would be (810, 480).
    EXPECT_EQ(Input::mousePosition(), (Vec2{270.f, 1440.f}));

    Send(Finger(SDL_FINGERMOTION, 8, 0.9f, 0.9f));
    Send(Finger(SDL_FINGERUP, 8, 0.9f, 0.9f));
    Frames(1);
    EXPECT_TRUE(Input::GetMouseButton(0)) << "the second finger lifting does not end the first one's press";
    EXPECT_EQ(Input::mousePosition(), (Vec2{270.f, 1440.f}));

    Send(Finger(SDL_FINGERMOTION, 7, 0.5f, 0.5f));
    Send(Finger(SDL_FINGERUP, 7, 0.5f, 0.5f));
    Frames(1);
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_EQ(Input::mousePosition(), (Vec2{540.f, 960.f}));

    // Finger 8 was ignored above, yet the same id is accepted now: being ignored lasts only while
    // another finger holds the pointer.
    Send(Finger(SDL_FINGERDOWN, 8, 0.1f, 0.1f));
    Frames(1);
    EXPECT_TRUE(Input::GetMouseButtonDown(0)) << "once the first finger is up, the next one is the pointer";
}

TEST_F(Translating, MouseEventsThatSdlMakesFromTouchesAreDropped)
{
    // SDL can report one touch both as a finger and as a mouse press; letting both through would
    // give the game two presses for one touch.
    Send(Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 100, 100, SDL_TOUCH_MOUSEID));
    Frames(1);
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
}

struct KeyCase {
    SDL_Keycode sdl;
    Key key;
};

class Keys : public Translating, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(Keys, ReachTheGameAsItsOwnKeys)
{
    Send(KeyEvent(SDL_KEYDOWN, GetParam().sdl));
    Frames(1);
    EXPECT_TRUE(Input::GetKeyDown(GetParam().key));
    // A frame has passed since the first press, so a key-down seen after this event could only
    // come from the repeat.
    Send(KeyEvent(SDL_KEYDOWN, GetParam().sdl, /*repeat=*/true));
    Frames(1);
    EXPECT_FALSE(Input::GetKeyDown(GetParam().key)) << "held keys repeat in SDL, not in the game";
    Send(KeyEvent(SDL_KEYUP, GetParam().sdl));
    Frames(1);
    EXPECT_TRUE(Input::GetKeyUp(GetParam().key));
}

INSTANTIATE_TEST_SUITE_P(BackAndScreenshotKeys, Keys,
                         ::testing::Values(KeyCase{SDLK_ESCAPE, Key::Escape}, KeyCase{SDLK_AC_BACK, Key::Escape},
                                           KeyCase{SDLK_BACKSPACE, Key::Backspace}, KeyCase{SDLK_a, Key::A},
                                           KeyCase{SDLK_RETURN, Key::Enter}));

TEST_F(Translating, ClosingAndResizingTheWindowAreTheLoopsToHandle)
{
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    EXPECT_EQ(Send(quit), EventTranslator::Action::Quit);
    SDL_Event resized{};
    resized.type = SDL_WINDOWEVENT;
    resized.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
    EXPECT_EQ(Send(resized), EventTranslator::Action::Resized);
    // Only quitting and resizing ask something of the loop in this test; a key press gives it
    // nothing to do.
    EXPECT_EQ(Send(KeyEvent(SDL_KEYDOWN, SDLK_F5)), EventTranslator::Action::None);
}

TEST_F(Translating, ScriptPointsGoBackToWindowPointsExactly)
{
    // The same pair as in the left button test, taken the other way: y flips to 1920 - 1600 = 320,
    // then both axes halve to (100, 160).
    const Vec2 pixel{200.f, 1600.f};
    const Vec2 point = translator.ToWindowPoint(pixel);
    EXPECT_EQ(point, (Vec2{100.f, 160.f}));
    EXPECT_EQ(translator.FromWindowPoint(point.x, point.y), pixel);
}

}  // namespace
