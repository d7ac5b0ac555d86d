#include "play/GamePlayScreen.h"

#include "flow/GameManager.h"
#include "level/BoardArt.h"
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

namespace GamePlay {

namespace ui = engine::ui;
using engine::GameObject;
using engine::Vec2;
using engine::Vec4;

namespace {

const Vec4 kInk{0.14f, 0.16f, 0.26f, 1.f};
const Vec4 kPanel{1.f, 1.f, 1.f, 0.9f};
const Vec4 kAccent{0.98f, 0.55f, 0.2f, 1.f};

ui::Text& Label(ui::RectTransform& parent, const std::string& name, Vec2 anchor, Vec2 at, Vec2 size, int fontSize)
{
    auto& rect = ui::CreateElement(name, &parent);
    ui::PlaceAt(rect, anchor, at, size);
    auto& text = rect.gameObject().AddComponent<ui::Text>();
    text.fontSize = fontSize;
    text.alignment = ui::TextAnchor::MiddleCenter;
    text.SetColor(kInk);
    return text;
}

ui::RectTransform& Panel(ui::RectTransform& parent, const std::string& name, Vec2 anchor, Vec2 at, Vec2 size, Vec4 colour)
{
    auto& rect = ui::CreateElement(name, &parent);
    ui::PlaceAt(rect, anchor, at, size);
    rect.gameObject().AddComponent<ui::Image>().SetColor(colour);
    return rect;
}

template <class F>
ui::Button& RoundButton(ui::RectTransform& parent, const std::string& name, Vec2 anchor, Vec2 at, const std::string& glyph,
                        F onClick)
{
    auto& rect = Panel(parent, name, anchor, at, {150, 150}, kAccent);
    auto& button = rect.gameObject().AddComponent<ui::Button>();
    button.onClick.AddListener(std::move(onClick));
    Label(rect, "Glyph", {0.5f, 0.5f}, {0, 0}, {150, 150}, 64).SetText(glyph);
    return button;
}

// The move counter pulses when the screen wants the player to notice it.
engine::Animator& Highlight(GameObject& object)
{
    static const auto controller = [] {
        auto pulse = std::make_shared<engine::AnimationClip>("Pulse", 0.6f);
        pulse->Track("", engine::AnimatedProperty::LocalScale)
            .Key(0.f, engine::Vec3{1.f})
            .Key(0.3f, engine::Vec3{1.25f}, engine::tween::Ease::OutQuad)
            .Key(0.6f, engine::Vec3{1.f}, engine::tween::Ease::InQuad);
        auto machine = std::make_shared<engine::AnimatorController>();
        machine->AddTrigger("Play").AddState("Idle").AddState("Pulse", pulse);
        machine->FromAnyState("Pulse").When("Play");
        machine->Transition("Pulse", "Idle").AfterExitTime();
        return std::shared_ptr<const engine::AnimatorController>(machine);
    }();
    auto& animator = object.AddComponent<engine::Animator>();
    animator.SetController(controller);
    return animator;
}

MoveAndTimeController& Counter(ui::RectTransform& parent, bool withTimer)
{
    auto& box = Panel(parent, "MoveCounter", {0.5f, 1.f}, {0, -260}, {420, withTimer ? 170.f : 110.f}, kPanel);
    auto& counter = box.gameObject().AddComponent<MoveAndTimeController>();
    counter.moveText = &Label(box, "Moves", {0.5f, 1.f}, {0, -55}, {400, 90}, 56);
    if (withTimer) {
        auto& countdown = ui::CreateElement("Countdown", &box);
        ui::Stretch(countdown);
        counter.timerText = &Label(countdown, "Timer", {0.5f, 1.f}, {0, -55}, {400, 90}, 56);
        auto& bar = Panel(countdown, "TimeBar", {0.5f, 0.f}, {0, 30}, {380, 28}, {0.85f, 0.87f, 0.92f, 1.f});
        auto& fill = Panel(bar, "Fill", {0.f, 0.5f}, {0, 0}, {380, 28}, kAccent);
        auto& slider = bar.gameObject().AddComponent<ui::Slider>();
        slider.fillRect = &fill;
        counter.timeSlider = &slider;
    }
    return counter;
}

GameObject& Celebration(ui::RectTransform& parent, const std::string& name, float x)
{
    auto& rect = ui::CreateElement(name, &parent);
    ui::PlaceAt(rect, {x, 0.f}, {0, 0}, {10, 10});
    auto& confetti = rect.gameObject().AddComponent<engine::ParticleSystem>();
    confetti.loop = false;
    confetti.duration = 2.f;
    confetti.rateOverTime = 120.f;
    rect.gameObject().SetActive(false);
    return rect.gameObject();
}

void BuildScreen(GameObject& root)
{
    auto& rect = root.AddComponent<ui::RectTransform>();
    ui::Stretch(rect);
    auto& screen = root.AddComponent<GamePlayController>();
    using Ctl = GamePlayController;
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
    auto& onlyLevel = ui::CreateElement("OnlyLevel", &level);
    ui::Stretch(onlyLevel);
    screen.screenLevelOnlyLevelObj = &onlyLevel.gameObject();
    screen.onlyLevelLevelText = &Label(onlyLevel, "Title", {0.5f, 1.f}, {0, -150}, {700, 120}, 84);
    auto& moveLevel = ui::CreateElement("MoveLevel", &level);
    ui::Stretch(moveLevel);
    screen.screenLevelMoveObj = &moveLevel.gameObject();
    screen.moveLevelLevelText = &Label(moveLevel, "Title", {0.5f, 1.f}, {0, -150}, {700, 120}, 84);
    auto& levelCounter = Counter(moveLevel, false);
    screen.levelMoveTimeController = &levelCounter;
    screen.screenLevelMoveHighlight = &Highlight(levelCounter.gameObject());
    RoundButton(level, "Reset", {0.f, 1.f}, {110, -150}, "R", click(&Ctl::Reset_button_Click));
    RoundButton(level, "Pause", {1.f, 1.f}, {-110, -150}, "II", click(&Ctl::Pause_button_Click));

    // Boss challenges: moves, or the countdown of a giant one.
    auto& boss = ui::CreateElement("ScreenBossChallenge", &rect);
    ui::Stretch(boss);
    screen.screenBossChallenge = &boss.gameObject();
    screen.bossChallengeText = &Label(boss, "Title", {0.5f, 1.f}, {0, -150}, {800, 120}, 80);
    auto& bossMoves = ui::CreateElement("Moves", &boss);
    ui::Stretch(bossMoves);
    screen.screenBossChallengeMoveTextObj = &bossMoves.gameObject();
    auto& bossCounter = Counter(boss, true);
    screen.challengeMoveTimeController = &bossCounter;
    if (engine::Transform* countdown = bossCounter.transform().Find("Countdown"))
        screen.screenBossChallengeTimerObject = &countdown->gameObject();
    bossCounter.moveText->transform().SetParent(&bossMoves.transform(), true);
    screen.screenBossChallengeMoveHighlight = &Highlight(bossCounter.gameObject());
    RoundButton(boss, "Reset", {0.f, 1.f}, {110, -150}, "R", click(&Ctl::Reset_button_Click));
    RoundButton(boss, "Home", {1.f, 1.f}, {-110, -150}, "H", click(&Ctl::ScreenBossChallenge_Home_button_Click));

    // Unblock challenges: the title and the hint button with its two faces.
    auto& challenge = ui::CreateElement("ScreenChallenge", &rect);
    ui::Stretch(challenge);
    screen.screenChallenge = &challenge.gameObject();
    screen.challengeText = &Label(challenge, "Title", {0.5f, 1.f}, {0, -150}, {800, 120}, 80);
    RoundButton(challenge, "Reset", {0.f, 1.f}, {110, -150}, "R", click(&Ctl::Reset_button_Click));
    RoundButton(challenge, "Home", {1.f, 1.f}, {-110, -150}, "H", click(&Ctl::ScreenBossChallenge_Home_button_Click));
    auto& hint = RoundButton(challenge, "Hint", {1.f, 0.f}, {-110, 180}, "", click(&Ctl::HintButtonClick));
    auto& hintRect = *hint.gameObject().GetComponent<ui::RectTransform>();
    auto& icon = Label(hintRect, "HintIcon", {0.5f, 0.5f}, {0, 0}, {150, 150}, 70);
    icon.SetText("?");
    screen.hintIconObj = &icon.gameObject();
    auto& skip = Label(hintRect, "SkipHint", {0.5f, 0.5f}, {0, 0}, {150, 150}, 44);
    skip.SetText("Skip");
    screen.skipHintObj = &skip.gameObject();

    screen.particleSystemObject1 = &Celebration(rect, "Celebration1", 0.2f);
    screen.particleSystemObject2 = &Celebration(rect, "Celebration2", 0.8f);
    screen.upEmoji = kUpEmojiTemplate;
    screen.insideCarEmoji = Art::EmojiFaces(0);
    screen.waitCarEmoji = Art::EmojiFaces(1);
    screen.outsideCarEmoji = Art::EmojiFaces(2);
}

void BuildHand(GameObject& root)
{
    auto& sprite = root.AddComponent<engine::SpriteRenderer>();
    sprite.sprite = Art::HandPicture();
    sprite.size = {12.f, 12.f};
    sprite.pivot = {0.45f, 0.95f};
    sprite.sortingOrder = 20;
    sprite.keepWorldRotation = true;
    sprite.SetWorldRotation(engine::math::Euler(64, 0, 0));
}

void BuildEmoji(GameObject& root)
{
    auto& sprite = root.AddComponent<engine::SpriteRenderer>();
    sprite.size = {1.f, 1.f};
    sprite.sortingOrder = 10;
    root.AddComponent<EmojiAnimationController>().spriteRenderer = &sprite;
}

}  // namespace

void RegisterPlayTemplates(Manager::GameManager* manager)
{
    auto& engine = engine::Engine::Get();
    engine.RegisterTemplate(kGamePlayScreenTemplate, BuildScreen);
    engine.RegisterTemplate(kTutorialHandTemplate, BuildHand);
    engine.RegisterTemplate(kUpEmojiTemplate, BuildEmoji);
    if (!manager) return;
    manager->gamePlayScreen = kGamePlayScreenTemplate;
    manager->tutorialHand = kTutorialHandTemplate;
}

}  // namespace GamePlay
