/*
 * Builds the objects behind three named templates in code: the in-level screen, the pointing hand
 * and the car emoji. Registration hands the engine one builder per name, and each builder fills
 * the empty root object it is given. The screen builder puts the controller on the root first,
 * then stores in its fields the addresses of the groups, texts and counters it creates, so the
 * controller can drive them later. Buttons run the other way, turning a press into a call on that
 * controller. Small helpers shared by the level modes make titles, corner buttons and counters,
 * which keeps those modes laid out alike.
 */
#include "play/GamePlayScreen.h"

#include "flow/GameManager.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Engine.h"
#include "platform/ui/Animator.h"
#include "platform/ui/AnimatorController.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ParticleSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIElement.h"
#include "play/EmojiAnimationController.h"
#include "play/GamePlayController.h"
#include "play/MoveAndTimeController.h"
#include "screens/kit/Art.h"
#include "screens/kit/Buttons.h"
#include "screens/kit/Motion.h"
#include "screens/kit/Pieces.h"
#include "screens/kit/Surface.h"
#include "screens/kit/Typography.h"

namespace GamePlay {

namespace ui = engine::ui;
namespace Kit = Screens::Kit;
using engine::GameObject;
using engine::Vec2;
using engine::Vec4;

namespace {

// The top bar at the 540 x 960 reference: round buttons in the corners, the title between them
// and the counter under the title.
constexpr float kTop = Kit::Size::Margin;
constexpr float kTitleHeight = 56.f;
// Measured down from the top edge: the margin, the title's 56 and a gap of 8, so a taller title
// pushes the counter down with it.
constexpr float kCounterY = kTop + kTitleHeight + 8.f;
constexpr float kCounterWidth = 210.f;

// Makes a centred title whose top edge sits one margin below the top of the parent.
ui::Text& Title(ui::RectTransform& parent)
{
    auto& rect = ui::CreateElement("Title", &parent);
    ui::PlaceAt(rect, {0.5f, 1.f}, {0.f, -kTop}, {300.f, kTitleHeight});
    auto& text = rect.gameObject().AddComponent<ui::Text>();
    Kit::ApplyStyle(text, Kit::Styles::Title(Kit::Type::Header));
    // Best fit shrinks a long title from the header size towards the small one, so it stays inside
    // the 300 by 56 box between the corner buttons.
    text.resizeTextForBestFit = true;
    text.resizeTextMinSize = Kit::Type::Small;
    text.resizeTextMaxSize = Kit::Type::Header;
    return text;
}

// Any callable is accepted and moved into the button's click event, so it must own or guard
// whatever it uses for as long as the button lives.
template <class F>
ui::Button& CornerButton(ui::RectTransform& parent, const std::string& name, Kit::Icon icon, bool left, F onClick)
{
    auto parts = Kit::MakeIconButton(parent, name, icon, Kit::Palette::DeepBlue);
    // The side picks both the anchor corner and the sign of the x offset, so the margin always
    // points inwards. The size is the one the kit gave the button.
    ui::PlaceAt(parts.rect, {left ? 0.f : 1.f, 1.f}, {left ? kTop : -kTop, -kTop}, parts.rect.size());
    parts.button.onClick.AddListener(std::move(onClick));
    return parts.button;
}

// The move counter pulses when the screen wants the player to notice it.
engine::Animator& Highlight(GameObject& object)
{
    // Built once, on the first call, and then shared by every animator made here. It is held as
    // const because a change to it would show in all of them.
    static const auto controller = [] {
        auto pulse = std::make_shared<engine::AnimationClip>("Pulse", 0.6f);
        // The scale grows from 1 to 1.25 in the first 0.3 seconds and is back at 1 by 0.6, so the
        // object ends at the size it started with.
        pulse->Track("", engine::AnimatedProperty::LocalScale)
            .Key(0.f, engine::Vec3{1.f})
            .Key(0.3f, engine::Vec3{1.25f}, engine::tween::Ease::OutQuad)
            .Key(0.6f, engine::Vec3{1.f}, engine::tween::Ease::InQuad);
        auto machine = std::make_shared<engine::AnimatorController>();
        machine->AddTrigger("Play").AddState("Idle").AddState("Pulse", pulse);
        machine->FromAnyState("Pulse").When("Play");
        // Leaving at the end of the clip makes one trigger give one pulse; without this transition
        // the machine would stay in the pulse state.
        machine->Transition("Pulse", "Idle").AfterExitTime();
        return std::shared_ptr<const engine::AnimatorController>(machine);
    }();
    auto& animator = object.AddComponent<engine::Animator>();
    animator.SetController(controller);
    return animator;
}

// A counter pill with a small icon at its left.
Kit::PillParts CounterPill(ui::RectTransform& parent, const std::string& name, Kit::Icon icon)
{
    // The text starts empty; the caller passes it to the counter component, which supplies the
    // value.
    auto pill = Kit::MakePill(parent, name, "", kCounterWidth);
    ui::PlaceAt(pill.rect, {0.5f, 1.f}, {0.f, 0.f}, {kCounterWidth, Kit::Size::Pill});
    auto& mark = ui::CreateElement("Icon", &pill.rect);
    ui::PlaceAt(mark, {0.f, 0.5f}, {14.f, 0.f}, {30.f, 30.f});
    auto& image = mark.gameObject().AddComponent<ui::Image>();
    image.sprite = Kit::Sprites::IconSprite(icon);
    image.SetColor(Kit::Palette::Yellow);
    // The icon is decoration, so it stays out of hit testing.
    image.raycastTarget = false;
    // The icon covers 14 to 44 from the left edge, so an inset of 48 keeps the digits 4 units
    // clear of it.
    ui::Stretch(pill.text.rectTransform(), {48.f, 0.f, 14.f, 0.f});
    return pill;
}

// What the screen needs back from a counter. The component is a reference and must be bound at
// creation, while the countdown pointer stays null when no timer was asked for.
struct CounterParts {
    MoveAndTimeController& counter;
    GameObject* moves = nullptr;
    GameObject* countdown = nullptr;
};

// Under the title: the moves left, and for a timed boss challenge the countdown with its bar.
CounterParts Counter(ui::RectTransform& parent, bool withTimer)
{
    auto& box = ui::CreateElement("MoveCounter", &parent);
    // The timed box is taller to make room for the bar at its bottom. The moves pill and the timer
    // pill both sit at its top, in the same place, which is why they are returned as separate
    // objects that can be switched one by one.
    ui::PlaceAt(box, {0.5f, 1.f}, {0.f, -kCounterY}, {kCounterWidth, withTimer ? 86.f : Kit::Size::Pill});
    auto& counter = box.gameObject().AddComponent<MoveAndTimeController>();
    CounterParts parts{counter};
    auto moves = CounterPill(box, "Moves", Kit::Icon::Arrow);
    counter.moveText = &moves.text;
    parts.moves = &moves.rect.gameObject();
    if (withTimer) {
        auto& countdown = ui::CreateElement("Countdown", &box);
        ui::Stretch(countdown);
        auto timer = CounterPill(countdown, "Timer", Kit::Icon::Clock);
        counter.timerText = &timer.text;
        // The bar drains under the time.
        auto& bar = ui::CreateElement("TimeBar", &countdown);
        // The width is 210 less 24, so the bar is 186 wide and ends 12 units short of the pill on
        // both sides.
        ui::PlaceAt(bar, {0.5f, 0.f}, {0.f, 0.f}, {kCounterWidth - 24.f, 20.f});
        auto& track = bar.gameObject().AddComponent<ui::Image>();
        Kit::RoundCorners(track, 10.f);
        track.SetColor(Kit::Hex(0x0B2E59, 0.82f));
        track.raycastTarget = false;
        auto& area = ui::CreateElement("FillArea", &bar);
        // An inset of 4 on every side turns the 186 by 20 track into a 178 by 12 fill area. The
        // corner radii, 10 for the track and 6 for the fill, are half of those heights, which
        // gives both fully round ends.
        ui::Stretch(area, Vec4{4.f});
        auto& fill = ui::CreateElement("Fill", &area);
        ui::Stretch(fill);
        auto& fillImage = fill.gameObject().AddComponent<ui::Image>();
        Kit::RoundCorners(fillImage, 6.f);
        fillImage.SetColor(Kit::Palette::Yellow);
        fillImage.raycastTarget = false;
        auto& slider = bar.gameObject().AddComponent<ui::Slider>();
        // The slider resizes this rectangle with its value, so the fill needs its own parent area
        // to be measured against.
        slider.fillRect = &fill;
        slider.SetInteractable(false);  // the player watches it, never drags it
        counter.timeSlider = &slider;
        parts.countdown = &countdown.gameObject();
    }
    return parts;
}

// Makes one confetti source at the bottom edge. The x is an anchor from 0 at the left to 1 at the
// right, and it also decides the slant: below 0.5 the pieces fly to the right, otherwise to the
// left.
GameObject& Celebration(ui::RectTransform& parent, const std::string& name, float x, int piece)
{
    auto& rect = ui::CreateElement(name, &parent);
    ui::PlaceAt(rect, {x, 0.f}, {0, 0}, {10, 10});
    auto& confetti = Kit::MakeConfetti(rect.gameObject(), piece);
    // From the bottom corners, up and in across the screen.
    confetti.direction = {x < 0.5f ? 0.35f : -0.35f, 1.f, 0.f};
    confetti.arc = 40.f;
    confetti.startSpeed = {800.f, 1250.f};
    // Starts switched off, so no confetti runs until the object is activated.
    rect.gameObject().SetActive(false);
    return rect.gameObject();
}

// The root carries the controller and, beneath it, one full-size group per kind of level. The
// groups overlap completely, so the controller has to choose which one is active.
void BuildScreen(GameObject& root)
{
    auto& rect = root.AddComponent<ui::RectTransform>();
    ui::Stretch(rect);
    auto& screen = root.AddComponent<GamePlayController>();
    using Ctl = GamePlayController;
    // Turns a controller method into a click listener. The listener copies a guarded reference to
    // the root and looks the controller up at press time, so a press after the root is destroyed
    // does nothing. It must not capture the builder's locals by reference, since it outlives this
    // call.
    auto click = [&root](void (Ctl::*action)()) {
        engine::Ref<GameObject> owner(&root);
        return [owner, action] {
            if (!owner) return;
            if (auto* controller = owner->GetComponent<Ctl>()) (controller->*action)();
        };
    };

    // Regular levels: the title alone, or the title over the move counter.
    auto& level = ui::CreateElement("ScreenLevel", &rect);
    ui::Stretch(level);
    screen.screenLevel = &level.gameObject();
    // The two variants of a regular level each have their own title in the same spot. The corner
    // buttons are attached to their common parent, so they serve both.
    auto& onlyLevel = ui::CreateElement("OnlyLevel", &level);
    ui::Stretch(onlyLevel);
    screen.screenLevelOnlyLevelObj = &onlyLevel.gameObject();
    screen.onlyLevelLevelText = &Title(onlyLevel);
    auto& moveLevel = ui::CreateElement("MoveLevel", &level);
    ui::Stretch(moveLevel);
    screen.screenLevelMoveObj = &moveLevel.gameObject();
    screen.moveLevelLevelText = &Title(moveLevel);
    auto levelCounter = Counter(moveLevel, false);
    screen.levelMoveTimeController = &levelCounter.counter;
    // The pulse sits on the counter's box, so everything inside scales with it.
    screen.screenLevelMoveHighlight = &Highlight(levelCounter.counter.gameObject());
    CornerButton(level, "Reset", Kit::Icon::Reset, true, click(&Ctl::Reset_button_Click));
    // Pausing shows the home screen over the board.
    CornerButton(level, "Pause", Kit::Icon::Home, false, click(&Ctl::Pause_button_Click));

    // Boss challenges: moves, or the countdown of a giant one.
    auto& boss = ui::CreateElement("ScreenBossChallenge", &rect);
    ui::Stretch(boss);
    screen.screenBossChallenge = &boss.gameObject();
    screen.bossChallengeText = &Title(boss);
    auto bossCounter = Counter(boss, true);
    screen.challengeMoveTimeController = &bossCounter.counter;
    screen.screenBossChallengeMoveTextObj = bossCounter.moves;
    screen.screenBossChallengeTimerObject = bossCounter.countdown;
    screen.screenBossChallengeMoveHighlight = &Highlight(bossCounter.counter.gameObject());
    CornerButton(boss, "Reset", Kit::Icon::Reset, true, click(&Ctl::Reset_button_Click));
    CornerButton(boss, "Home", Kit::Icon::Home, false, click(&Ctl::ScreenBossChallenge_Home_button_Click));

    // Unblock challenges: the title and the hint button with its two faces.
    auto& challenge = ui::CreateElement("ScreenChallenge", &rect);
    ui::Stretch(challenge);
    screen.screenChallenge = &challenge.gameObject();
    screen.challengeText = &Title(challenge);
    CornerButton(challenge, "Reset", Kit::Icon::Reset, true, click(&Ctl::Reset_button_Click));
    CornerButton(challenge, "Home", Kit::Icon::Home, false, click(&Ctl::ScreenBossChallenge_Home_button_Click));
    // Low on the right, above the banner, where a thumb rests; its word under it.
    auto& hintSlot = ui::CreateElement("HintSlot", &challenge);
    // The slot is 130 high and the button takes the top 96, leaving 34 below it for the word.
    ui::PlaceAt(hintSlot, {1.f, 0.f}, {-kTop, Kit::Size::Banner + 16.f}, {96.f, 130.f});
    auto hint = Kit::MakeRoundButton(hintSlot, "Hint", Kit::Palette::DeepBlue, 96.f);
    ui::PlaceAt(hint.rect, {0.5f, 1.f}, {0.f, 0.f}, hint.rect.size());
    hint.button.onClick.AddListener(click(&Ctl::HintButtonClick));
    // Each face is an icon on the button with its word under the button; they sink together.
    auto face = [&](const std::string& name, Kit::Icon icon, const std::string& word) -> GameObject& {
        auto& group = ui::CreateElement(name, &hint.face);
        ui::Stretch(group);
        Kit::AddIcon(group, icon, Kit::Palette::DeepBlue, {52.f, 52.f});
        auto& caption = ui::CreateElement("Caption", &group);
        // Anchored to the bottom of the face and pushed down past the button's edge, so the word
        // hangs outside the button yet still moves with the face.
        ui::PlaceAt(caption, {0.5f, 0.f}, {0.f, -Kit::Size::ButtonEdge - 32.f}, {120.f, 30.f});
        auto& text = caption.gameObject().AddComponent<ui::Text>();
        text.SetText(word);
        Kit::ApplyStyle(text, Kit::Styles::Title(Kit::Type::Small));
        return group.gameObject();
    };
    // Both faces are built active and on top of each other; the controller gets both so that it
    // can show one at a time.
    screen.hintIconObj = &face("HintIcon", Kit::Icon::Hint, "HINT");
    screen.skipHintObj = &face("SkipHint", Kit::Icon::Skip, "SKIP");

    screen.particleSystemObject1 = &Celebration(rect, "Celebration1", 0.f, 0);
    screen.particleSystemObject2 = &Celebration(rect, "Celebration2", 1.f, 1);
    // This field takes a template name, not an object; an emoji is created from it when needed.
    screen.upEmoji = kUpEmojiTemplate;
    screen.insideCarEmoji = Kit::Pictures::EmojiFaces(0);
    screen.waitCarEmoji = Kit::Pictures::EmojiFaces(1);
    screen.outsideCarEmoji = Kit::Pictures::EmojiFaces(2);
}

// Builds a world sprite, not a screen element, so it can be placed at a car's position and moved
// by a tween.
void BuildHand(GameObject& root)
{
    auto& sprite = root.AddComponent<engine::SpriteRenderer>();
    sprite.sprite = Kit::Pictures::Hand();
    sprite.size = {28.f, 28.f};
    // The fingertip is the point that sits over the car.
    sprite.pivot = {Kit::Pictures::kHandTipX, Kit::Pictures::kHandTipY};
    // Above the emoji, which uses 10, so the hand is drawn over it.
    sprite.sortingOrder = 20;
    sprite.keepWorldRotation = true;
    // The tilt is set in world space and kept there, so turning the parent does not turn the hand.
    sprite.SetWorldRotation(engine::math::Euler(64, 0, 0));
    // The word rides under the hand.
    auto& caption = GameObject::Create("SwipeCaption", &root.transform());
    caption.transform().SetLocalPosition({0.f, -27.5f, 0.f});
    auto& word = caption.AddComponent<engine::SpriteRenderer>();
    word.sprite = Kit::Pictures::SwipeCaption();
    word.size = {22.f, 7.7f};
    // The pivot is the middle of the top edge, so the word hangs down from its attachment point.
    word.pivot = {0.5f, 1.f};
    word.sortingOrder = 20;
}

void BuildEmoji(GameObject& root)
{
    auto& sprite = root.AddComponent<engine::SpriteRenderer>();
    // Grown tenfold by its pop-up: about the width of a car.
    sprite.size = {2.4f, 2.4f};
    sprite.sortingOrder = 10;
    // The controller needs the renderer's address, so the sprite has to be added first.
    root.AddComponent<EmojiAnimationController>().spriteRenderer = &sprite;
}

}  // namespace

// Works with or without a game manager; the engine registration is the same in both cases.
void RegisterPlayTemplates(Manager::GameManager* manager)
{
    // The builders draw on the kit's art, so it is registered before any of them can run.
    Kit::RegisterArt();
    auto& engine = engine::Engine::Get();
    engine.RegisterTemplate(kGamePlayScreenTemplate, BuildScreen);
    engine.RegisterTemplate(kTutorialHandTemplate, BuildHand);
    engine.RegisterTemplate(kUpEmojiTemplate, BuildEmoji);
    // With no manager the templates are still available by name, and only the fields below are
    // skipped.
    if (!manager) return;
    manager->gamePlayScreen = kGamePlayScreenTemplate;
    manager->tutorialHand = kTutorialHandTemplate;
}

}  // namespace GamePlay
