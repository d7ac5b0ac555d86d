/*
 * Assembles the kit's buttons and gives them their feel. Every Make function ends up in Build,
 * which stacks face and edge, adds the hit area and the Button, and then a KitButton. That
 * component polls the Button in Update and turns changes into dimming, sinking and scaling, while
 * clicks reach it through a listener. Build sets face and edge after adding the component, so
 * KitButton reads them only when a press is shown or undone.
 */
#include "screens/kit/Buttons.h"

#include "platform/scene/GameObject.h"
#include "platform/tween/TransformTweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Gradient.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Shadow.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIElement.h"
#include "screens/kit/Surface.h"
#include "screens/kit/Typography.h"
#include "sound/HapticSoundController.h"
#include "sound/SoundManager.h"

namespace Screens::Kit {

namespace ui = engine::ui;
namespace tween = engine::tween;
using engine::Vec2;
using engine::Vec4;

Color ColourOf(ButtonKind kind)
{
    switch (kind) {
    case ButtonKind::Main: return Palette::Green;
    case ButtonKind::Video: return Palette::Orange;
    case ButtonKind::Secondary: return Palette::DeepBlue;
    case ButtonKind::Warning: return Palette::Red;
    }
    // Green as well for a value that no case names.
    return Palette::Green;
}

void KitButton::Awake()
{
    // The Button must already be on the object when this runs, which is why Build adds it first;
    // otherwise no click is heard. The listener holds a Ref, so a click after this component is
    // gone does nothing.
    if (auto* button = GetComponent<ui::Button>()) {
        engine::Ref<KitButton> self(this);
        button->onClick.AddListener([self] {
            if (KitButton* b = self.get()) b->Clicked();
        });
    }
    // Update dims the button through this group.
    if (!GetComponent<ui::CanvasGroup>()) gameObject().AddComponent<ui::CanvasGroup>();
}

void KitButton::OnDisable()
{
    // A button hidden mid-press comes back looking normal.
    if (pressed_) {
        // Set at once instead of tweened, to the same rest values ShowPressed uses. If
        // previewPressed is still on, the next Update presses the button again.
        scale_.Kill();
        transform().SetLocalScale(engine::Vec3{1.f});
        pressed_ = false;
        if (ui::RectTransform* f = face.get()) {
            f->SetOffsetMin({f->offsetMin().x, edge});
            f->SetOffsetMax({f->offsetMax().x, 0.f});
        }
    }
}

void KitButton::Update()
{
    auto* button = GetComponent<ui::Button>();
    if (!button) return;
    const bool disabled = !button->IsInteractable();
    // Alpha is written only when the state changes, so a value set elsewhere is not overwritten
    // each frame.
    if (disabled != disabled_) {
        disabled_ = disabled;
        if (auto* group = GetComponent<ui::CanvasGroup>()) group->SetAlpha(disabled ? Timing::DisabledAlpha : 1.f);
    }
    // A button disabled while held counts as released and springs back. previewPressed shows the
    // pressed look without a pointer.
    const bool pressed = !disabled && (button->isPressed() || previewPressed);
    if (pressed != pressed_) ShowPressed(pressed);
}

void KitButton::ShowPressed(bool pressed)
{
    pressed_ = pressed;
    // Both offsets move by the edge, so the face keeps its height: with an edge of 8 they go from
    // 8 and 0 to 0 and -8.
    if (ui::RectTransform* f = face.get()) {
        // The face sinks onto its edge, so the edge flattens away.
        f->SetOffsetMin({f->offsetMin().x, pressed ? 0.f : edge});
        f->SetOffsetMax({f->offsetMax().x, pressed ? -edge : 0.f});
    }
    // The earlier tween is stopped first, or press and release would both write the scale during a
    // quick tap.
    scale_.Kill();
    scale_ = pressed ? tween::Scale(transform(), Timing::PressedScale, Timing::PressDown).Ease(tween::Ease::OutQuad)
                     : tween::Scale(transform(), 1.f, Timing::PressRelease).Ease(tween::Ease::OutBack);
    scale_.Link(gameObject());
}

void KitButton::Clicked()
{
    // Sound and haptics are independent: an empty name makes a silent button that may still pulse,
    // and a manager that does not exist is skipped.
    if (!sound.empty())
        if (Audio::SoundManager* sounds = Audio::SoundManager::inst.get()) sounds->Play(sound);
    if (haptics)
        if (Audio::HapticSoundController* pulse = Audio::HapticSoundController::Instance()) pulse->HapticSoundLow();
}

namespace {

ButtonParts Build(ui::RectTransform& parent, const std::string& name, Color colour, Vec2 size, float radius, float edge)
{
    SurfaceStyle style;
    style.face = colour;
    style.radius = radius;
    style.edge = Darker(colour, kEdgeShade);
    style.edgeHeight = edge;
    Surface surface = MakeSurface(parent, name, style);
    surface.rect.SetSizeDelta(size);
    // The whole button catches the pointer, edge included; the surfaces only show.
    auto& hit = surface.rect.gameObject().AddComponent<ui::Image>();
    hit.SetColor(ui::colors::Clear);
    auto& button = surface.rect.gameObject().AddComponent<ui::Button>();
    // The Button's own transition is off because KitButton shows the pressed and disabled states
    // itself.
    button.transition = ui::Selectable::Transition::None;
    // Light from above: the face is a touch brighter at the top.
    auto& light = surface.face.gameObject().AddComponent<ui::Gradient>();
    light.SetColors(Vec4{1.f}, Vec4{0.9f, 0.9f, 0.9f, 1.f});
    auto& feel = surface.rect.gameObject().AddComponent<KitButton>();
    feel.face = &surface.face.rectTransform();
    feel.edge = edge;
    return {button, surface.rect, surface.face.rectTransform()};
}

}  // namespace

ui::Image& AddIcon(ui::RectTransform& face, Icon icon, Color buttonColour, Vec2 size, Vec2 at)
{
    auto& rect = ui::CreateElement("Icon", &face);
    ui::PlaceAt(rect, {0.5f, 0.5f}, at, size);
    auto& image = rect.gameObject().AddComponent<ui::Image>();
    image.sprite = Sprites::IconSprite(icon);
    // Keeps the icon from catching the pointer in place of the button's own hit image.
    image.raycastTarget = false;
    auto& shade = rect.gameObject().AddComponent<ui::Shadow>();
    // Derived from the button's colour, so callers pass the colour the face was built with.
    shade.effectColor = Darker(buttonColour, kOutlineShade);
    shade.effectDistance = {0.f, -2.5f};
    return image;
}

ButtonParts MakeButton(ui::RectTransform& parent, const std::string& name, ButtonKind kind, const std::string& words, float width)
{
    RegisterArt();
    const Color colour = ColourOf(kind);
    ButtonParts parts = Build(parent, name, colour, {width, Size::ButtonHeight}, Size::ButtonRadius, Size::ButtonEdge);
    Vec4 margins{20.f, 0.f, 20.f, 0.f};
    if (kind == ButtonKind::Video) {
        // The play icon leads the words.
        parts.icon = &AddIcon(parts.face, Icon::Video, colour, {48, 48}, {-width / 2 + 52, 0});
        // The icon is 48 wide and centred 52 from the left edge, so it ends at 52 + 24 = 76, where
        // the words may begin.
        margins.x = 76.f;
    }
    parts.label = &Label(parts.face, "Label", words, Styles::ButtonLabel(colour), margins);
    // Long words shrink to fit the margins, down to the smallest size at most.
    parts.label->resizeTextForBestFit = true;
    parts.label->resizeTextMinSize = Type::Smallest;
    parts.label->resizeTextMaxSize = Type::Button;
    // Build adds a KitButton to every button, so the lookup needs no null check.
    if (kind == ButtonKind::Main || kind == ButtonKind::Video) parts.rect.gameObject().GetComponent<KitButton>()->haptics = true;
    return parts;
}

ButtonParts MakeRoundButton(ui::RectTransform& parent, const std::string& name, Color colour, float diameter)
{
    RegisterArt();
    const float edge = Size::ButtonEdge;
    // Narrower than high by the edge, so that the face is the circle: a diameter of 100 with an
    // edge of 8 gives a button 92 by 100 whose face is 92 by 92 with radius 46.
    return Build(parent, name, colour, {diameter - edge, diameter}, (diameter - edge) / 2, edge);
}

ButtonParts MakeIconButton(ui::RectTransform& parent, const std::string& name, Icon icon, Color colour, float diameter)
{
    ButtonParts parts = MakeRoundButton(parent, name, colour, diameter);
    // Measured on the face, not the whole button: with the same 100 and 8 the icon is 92 * 0.6 =
    // 55.2 wide.
    const float iconSize = (diameter - Size::ButtonEdge) * 0.6f;
    parts.icon = &AddIcon(parts.face, icon, colour, {iconSize, iconSize}, {0, 0});
    return parts;
}

ButtonParts MakeCloseButton(ui::RectTransform& parent, const std::string& name, Color colour)
{
    RegisterArt();
    // With an edge of 0 the face has nothing to sink onto, so a press shows in the scale alone.
    ButtonParts parts = Build(parent, name, colour, {Size::CloseButton, Size::CloseButton}, Size::CloseButton / 2, 0.f);
    parts.icon = &AddIcon(parts.face, Icon::Close, colour, {30, 30}, {0, 0});
    return parts;
}

}  // namespace Screens::Kit
