/*
 * Builds small pieces that popups are put together from. Two helpers add an animator with its own
 * state machine, one running timed events once and one looping a pulse on demand. The others
 * create elements under a given parent and return the part the caller still has to fill or
 * connect, such as the reward text or the buttons.
 */
#include "screens/PopupParts.h"

#include <memory>

#include "platform/ui/AnimationClip.h"
#include "platform/ui/Animator.h"
#include "platform/ui/AnimatorController.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIElement.h"
#include "screens/kit/Art.h"
#include "screens/kit/Typography.h"

namespace Screens {

namespace ui = engine::ui;
using engine::Vec2;

engine::Animator& AddEntryEvents(engine::GameObject& root, const std::vector<std::pair<float, std::string>>& events)
{
    float end = 0.f;
    for (const auto& [time, operation] : events) end = std::max(end, time);
    // The clip ends 0.01 after the latest event so that this event still falls inside it: times
    // 0.5 and 1.2 give a length of 1.21. The events may come in any order, and an empty list gives
    // a clip of 0.01.
    auto clip = std::make_shared<engine::AnimationClip>("Entry", end + 0.01f);
    for (const auto& [time, operation] : events) clip->Event(time, operation);
    auto machine = std::make_shared<engine::AnimatorController>();
    machine->AddState("Entry", clip).AddState("Done");
    // "Done" has no clip, so the events are not raised a second time.
    machine->Transition("Entry", "Done").AfterExitTime();
    auto& animator = root.AddComponent<engine::Animator>();
    animator.SetController(machine);
    return animator;
}

engine::Animator& AddAttentionPulse(engine::GameObject& object)
{
    // Built on the first call and shared by every pulsing object. It is held as const because a
    // change would reach all of them.
    static const auto controller = [] {
        // The clip loops, and its first and last keys are both 1, so the scale does not jump when
        // it starts over.
        auto pulse = std::make_shared<engine::AnimationClip>("Pulse", 1.f, true);
        pulse->Track("", engine::AnimatedProperty::LocalScale)
            .Key(0.f, engine::Vec3{1.f})
            .Key(0.5f, engine::Vec3{1.08f}, engine::tween::Ease::InOutSine)
            .Key(1.f, engine::Vec3{1.f}, engine::tween::Ease::InOutSine);
        auto machine = std::make_shared<engine::AnimatorController>();
        machine->AddTrigger("Play").AddState("Idle").AddState("Pulse", pulse);
        // No transition leads back to "Idle", so the pulse does not end by itself.
        machine->FromAnyState("Pulse").When("Play");
        return std::shared_ptr<const engine::AnimatorController>(machine);
    }();
    auto& animator = object.AddComponent<engine::Animator>();
    animator.SetController(controller);
    return animator;
}

ui::Image& AddPicture(ui::RectTransform& parent, const std::string& name, const ui::Sprite& sprite, Vec2 anchor, Vec2 at,
                      Vec2 size)
{
    auto& rect = ui::CreateElement(name, &parent);
    ui::PlaceAt(rect, anchor, at, size);
    auto& image = rect.gameObject().AddComponent<ui::Image>();
    image.sprite = sprite;
    // Lets clicks through to whatever lies under the picture.
    image.raycastTarget = false;
    return image;
}

ui::Text& AddCoinReward(ui::RectTransform& parent, Vec2 anchor, Vec2 at)
{
    auto& line = ui::CreateElement("CoinReward", &parent);
    ui::PlaceAt(line, anchor, at, {300.f, 72.f});
    // The coin is 64 wide around x = 36, so it spans 4 to 68 and leaves 12 before the amount at
    // 80.
    AddPicture(line, "Coin", Kit::Sprites::Coin(), {0.f, 0.5f}, {36.f, 0.f}, {64.f, 64.f});
    auto& amount = ui::CreateElement("Amount", &line);
    ui::PlaceAt(amount, {0.f, 0.5f}, {80.f, 0.f}, {220.f, 72.f});
    // Pivoting on the left edge makes the amount start at 80 and end at 300, the line's full
    // width, so a growing number extends to the right.
    amount.SetPivot({0.f, 0.5f});
    Kit::TextStyle style = Kit::Styles::Title(Kit::Type::Big);
    style.color = Kit::Palette::Yellow;
    style.outline = Kit::Palette::Navy;
    style.alignment = ui::TextAnchor::MiddleLeft;
    return Kit::Label(amount, "Text", "+0", style);
}

std::vector<ui::Sprite> CheerHeaders()
{
    std::vector<ui::Sprite> headers;
    // A sprite's place in the list is its cheer number.
    for (int i = 0; i < Kit::kCheerCount; ++i) headers.push_back(Kit::Sprites::Cheer(i));
    return headers;
}

LeaveRow AddLeaveRow(ui::RectTransform& body, const std::string& mainName, const std::string& mainWords)
{
    constexpr float round = Kit::Size::IconButton, gap = Kit::Size::Gap;
    // What is left of the body's width after an icon button and a gap on either side.
    const float mainWidth = Kit::Size::PopupWidth - 2 * Kit::Size::Margin - 2 * (round + gap);
    auto main = Kit::MakeButton(body, mainName, Kit::ButtonKind::Main, mainWords, mainWidth);
    ui::PlaceAt(main.rect, {0.5f, 0.f}, {0.f, 0.f}, main.rect.size());
    // All three buttons pivot on their lower edge, so they stand on one line even if their heights
    // differ.
    main.rect.SetPivot({0.5f, 0.f});
    auto theme = Kit::MakeIconButton(body, "ThemeButton", Kit::Icon::Shop, Kit::Palette::DeepBlue);
    // Half a button's width in from the side puts its outer edge flush with the body's. The home
    // button mirrors this.
    ui::PlaceAt(theme.rect, {0.f, 0.f}, {round / 2, 0.f}, theme.rect.size());
    theme.rect.SetPivot({0.5f, 0.f});
    auto home = Kit::MakeIconButton(body, "HomeButton", Kit::Icon::Home, Kit::Palette::DeepBlue);
    ui::PlaceAt(home.rect, {1.f, 0.f}, {-round / 2, 0.f}, home.rect.size());
    home.rect.SetPivot({0.5f, 0.f});
    // No listeners are attached yet; the caller connects them, for instance through OnClick.
    return {main, theme, home};
}

}  // namespace Screens
