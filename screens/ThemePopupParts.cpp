/*
 * Builds the pieces of the theme popups under a parent the caller passes in and hands back
 * references, so the caller can fill and wire them later. A showcase has neither picture nor words
 * until ShowTheme gives it an entry, and a confirmation stays inactive until the paid clip of
 * AddEntryAndPayoff switches it on. That animator finds its objects by path and runs its steps by
 * operation name, so the strings given to it must match the names used when the popup was built.
 */
#include "screens/ThemePopupParts.h"

#include <memory>

#include "platform/ui/AnimationClip.h"
#include "platform/ui/Animator.h"
#include "platform/ui/AnimatorController.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIElement.h"
#include "screens/kit/Art.h"
#include "screens/kit/ArtBook.h"
#include "screens/kit/Surface.h"
#include "screens/kit/Typography.h"
#include "themes/ThemeIcons.h"

namespace Screens {

namespace ui = engine::ui;
using engine::Vec2;
using engine::Vec3;

ui::Sprite HeaderWords(const std::string& name, const std::string& words)
{
    // The picture is filed under the name alone: a second call with the same name but other words
    // gets the first picture back. The lambda keeps its own copy of the words because the painting
    // may happen long after this call has returned.
    return Kit::ArtBook::Paint("ThemeHeader" + name, Kit::ArtBook::Canvas{{330, 77}, 330},
                               [words](ui::VectorPicture& p) {
                                   // Drawn from back to front: a faint dark copy shifted by (2, 4)
                                   // as the shadow, the navy outline, then the yellow fill. The
                                   // fill comes last so that the wide stroke does not cover the
                                   // letters.
                                   p.TextPath(words, "League Spartan", 54, {167, 62});
                                   p.Fill(Kit::Hex(0x0A1A2F, 0.3f));
                                   p.TextPath(words, "League Spartan", 54, {165, 58});
                                   p.Stroke(Kit::Palette::Navy, 11);
                                   p.TextPath(words, "League Spartan", 54, {165, 58});
                                   p.Fill(Kit::Palette::Yellow);
                               })
        .sprite;
}

ThemeShowcase AddThemeShowcase(ui::RectTransform& parent, const std::string& name, Vec2 anchor, Vec2 at, Vec2 size)
{
    auto& rect = ui::CreateElement(name, &parent);
    // 34 more than the well's height: room for the 30-high caption, with 4 to spare.
    ui::PlaceAt(rect, anchor, at, {size.x, size.y + 34.f});
    auto& well = ui::CreateElement("Well", &rect);
    ui::PlaceAt(well, {0.5f, 1.f}, {0.f, 0.f}, size);
    auto& back = well.gameObject().AddComponent<ui::Image>();
    Kit::RoundCorners(back, 22.f);
    back.SetColor(Kit::Palette::PanelInset);
    back.raycastTarget = false;
    // The picture's box is a square 12 smaller than the well's height, so a well 120 high gets 108
    // by 108; preserveAspect keeps a picture of another shape from being stretched into it.
    auto& icon = AddPicture(well, "Icon", ui::Sprite{}, {0.5f, 0.5f}, {0.f, 0.f}, {size.y - 12.f, size.y - 12.f});
    icon.preserveAspect = true;
    auto& caption = ui::CreateElement("Name", &rect);
    // 40 wider than the well, so a long theme name may reach past it on both sides.
    ui::PlaceAt(caption, {0.5f, 0.f}, {0.f, 0.f}, {size.x + 40.f, 30.f});
    Kit::TextStyle style = Kit::Styles::Caption(Kit::Palette::Ink);
    style.size = 26;
    ui::Text& text = Kit::Label(caption, "Text", "", style);
    return {rect, icon, text};
}

// Either pointer may be null: a popup that has only the picture or only the name still gets that
// one updated.
void ShowTheme(ui::Image* icon, ui::Text* name, const ThemeSelection::ShopItemData& entry)
{
    if (icon) icon->sprite = ThemeSelection::ThemeIcons::SpriteFor(entry);
    if (name) name->SetText(entry.name);
}

void ShowTheme(const ThemeShowcase& showcase, const ThemeSelection::ShopItemData& entry)
{
    ShowTheme(&showcase.icon, &showcase.name, entry);
}

ui::RectTransform& AddConfirmation(ui::RectTransform& parent, const std::string& name, const std::string& words, float width)
{
    auto& rect = ui::CreateElement(name, &parent);
    // As high as a button's face without its edge, and rounded by half that height so the ends are
    // semicircles. Only the size is set here; placing the pill is left to the caller.
    rect.SetSizeDelta({width, Kit::Size::ButtonHeight - Kit::Size::ButtonEdge});
    auto& back = rect.gameObject().AddComponent<ui::Image>();
    Kit::RoundCorners(back, (Kit::Size::ButtonHeight - Kit::Size::ButtonEdge) / 2);
    back.SetColor(Kit::Palette::Green);
    back.raycastTarget = false;
    // Tick, inset and text margin shrink together so the words clear the tick: 14 + 32 = 46
    // against a margin of 48 when narrow, 22 + 40 = 62 against 70 otherwise.
    const bool narrow = width < 240.f;
    const float tick = narrow ? 32.f : 40.f;
    AddPicture(rect, "Tick", Kit::Sprites::IconSprite(Kit::Icon::Check), {0.f, 0.5f}, {narrow ? 14.f : 22.f, 0.f}, {tick, tick});
    Kit::Label(rect, "Text", words, Kit::Styles::ButtonLabel(Kit::Palette::Green, narrow ? 26 : 30),
               {narrow ? 48.f : 70.f, 0.f, narrow ? 12.f : 20.f, 0.f});
    rect.gameObject().SetActive(false);
    return rect;
}

engine::Animator& AddEntryAndPayoff(engine::GameObject& root, const std::vector<std::pair<float, std::string>>& entry,
                                    const std::string& trigger, const std::string& rewardButton, const std::string& confirmation,
                                    const std::vector<std::string>& onPayoff)
{
    // The steps may come in any order, since the latest time sets the length. The extra 0.01 s
    // keeps the last event inside the clip: steps at 0, 0.5 and 0.3 give 0.51 s.
    float end = 0.f;
    for (const auto& [time, operation] : entry) end = std::max(end, time);
    auto in = std::make_shared<engine::AnimationClip>("Entry", end + 0.01f);
    for (const auto& [time, operation] : entry) in->Event(time, operation);
    // The button goes, the confirmation pops in where it stood.
    auto paid = std::make_shared<engine::AnimationClip>(trigger, 0.4f);
    paid->Track(rewardButton, engine::AnimatedProperty::Active).Key(0.f, 0.f);
    paid->Track(confirmation, engine::AnimatedProperty::Active).Key(0.f, 1.f);
    paid->Track(confirmation, engine::AnimatedProperty::LocalScale)
        .Key(0.f, Vec3{0.6f})
        .Key(0.25f, Vec3{1.08f}, engine::tween::Ease::OutQuad)
        .Key(0.4f, Vec3{1.f}, engine::tween::Ease::InOutSine);
    for (const std::string& operation : onPayoff) paid->Event(0.f, operation);
    auto machine = std::make_shared<engine::AnimatorController>();
    // The trigger's name also names its clip and its state, so it must differ from Entry, Done and
    // Paid. No transition leads back to Entry, so its steps run once, while the trigger is
    // accepted from any state, even before the entry has finished.
    machine->AddTrigger(trigger).AddState("Entry", in).AddState("Done").AddState(trigger, paid).AddState("Paid");
    machine->Transition("Entry", "Done").AfterExitTime();
    machine->FromAnyState(trigger).When(trigger);
    machine->Transition(trigger, "Paid").AfterExitTime();
    auto& animator = root.AddComponent<engine::Animator>();
    animator.SetController(machine);
    return animator;
}

LeaveRow AddThemeLeaveRow(ui::RectTransform& body, const std::string& mainName, const std::string& mainWords)
{
    LeaveRow row = AddLeaveRow(body, mainName, mainWords);
    // The way on without the reward: blue, not the green of a main action.
    const Kit::Color blue = Kit::Palette::DeepBlue;
    // Face and edge are told apart by object name, so renaming those parts would leave the button
    // in its old colour. The edge gets the same shade of the colour that Build in Buttons.cpp
    // gives a new button.
    for (auto* image : row.main.rect.gameObject().GetComponentsInChildren<ui::Image>(true)) {
        const std::string& part = image->gameObject().name();
        if (part == "Face") image->SetColor(blue);
        if (part == "Edge") image->SetColor(Kit::Darker(blue, Kit::kEdgeShade));
    }
    // The label's style is derived from the button's colour, so it has to change along with it.
    if (row.main.label) Kit::ApplyStyle(*row.main.label, Kit::Styles::ButtonLabel(blue));
    return row;
}

}  // namespace Screens
