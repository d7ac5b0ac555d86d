/*
 * Builds the shell shared by popups on a given root and animates it. BuildPopupFrame turns the
 * root into the full-screen veil, hangs the panel under it, puts header and body on the panel's
 * face, then hands panel and veil to a PopupMotion on the root. That component plays the entry at
 * Start and again at each later enabling. Leave fades the whole root through a CanvasGroup and
 * then runs the closer's callback.
 */
#include "screens/kit/PopupFrame.h"

#include "platform/scene/GameObject.h"
#include "platform/scene/Layers.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIElement.h"
#include "platform/ui/UITweens.h"
#include "screens/kit/Art.h"
#include "screens/kit/Buttons.h"
#include "screens/kit/Surface.h"
#include "screens/kit/Typography.h"

namespace Screens::Kit {

namespace ui = engine::ui;
namespace tween = engine::tween;
using engine::Vec2;
using engine::Vec3;
using engine::Vec4;

void PopupMotion::Start()
{
    started_ = true;
    PlayEntry();
}

// Shown again after being hidden: it arrives again.
void PopupMotion::OnEnable()
{
    // The first enabling comes before Start, and BuildPopupFrame sets `panel` and `backdrop` only
    // after adding the component. The flag leaves that first entry to Start, so it plays once.
    if (started_) PlayEntry();
}

// Restarts both halves of the entry from their first values. Panel and veil are checked
// separately, so either may be missing.
void PopupMotion::PlayEntry()
{
    if (ui::RectTransform* p = panel.get()) {
        // Stops a run still under way, so two tweens never drive the same scale.
        entry_.Kill();
        p->transform().SetLocalScale(Vec3{Timing::PopupEntryFrom});
        entry_ = tween::Scale(p->transform(), 1.f, Timing::PopupEntry).Ease(tween::Ease::OutBack).Link(p->gameObject());
    }
    if (ui::Image* veil = backdrop.get()) {
        veil_.Kill();
        veil->SetAlpha(0.f);
        // The target is the palette's own alpha, since SetAlpha has just cleared the one on the
        // image.
        veil_ = ui::TweenAlpha(*veil, Palette::Backdrop.a, Timing::BackdropFade).Ease(tween::Ease::Linear);
    }
}

void PopupMotion::Leave(std::function<void()> then)
{
    // While a fade is running a second call is ignored and its `then` is dropped, so a double
    // press runs only the first callback.
    if (leave_.IsActive()) return;
    // The group belongs on the root, so one alpha fades veil, panel and content together. It is
    // added on first need.
    auto* group = GetComponent<ui::CanvasGroup>();
    if (!group) group = &gameObject().AddComponent<ui::CanvasGroup>();
    // Nothing more can be pressed while it goes.
    group->interactable = false;
    leave_ = ui::TweenGroupAlpha(*group, 0.f, Timing::PopupLeave).Ease(tween::Ease::Linear).OnComplete(std::move(then));
}

PopupFrame BuildPopupFrame(engine::GameObject& root, const PopupOptions& options)
{
    RegisterArt();
    root.SetLayer(engine::Layers::UI);
    auto& rect = ui::RectTransform::Of(root);
    ui::Stretch(rect);
    // The veil also keeps the pointer off the board and the screens beneath.
    auto& backdrop = root.AddComponent<ui::Image>();
    backdrop.SetColor(Palette::Backdrop);

    SurfaceStyle style;
    style.face = Palette::Panel;
    style.radius = Size::PopupRadius;
    style.edge = Hex(0xB6CFE3);
    style.edgeHeight = Size::ButtonEdge;
    style.shadow = true;
    Surface panel = MakeSurface(rect, "Panel", style);
    // The height covers the whole panel, header and body together.
    ui::PlaceAt(panel.rect, {0.5f, 0.5f}, {0.f, 0.f}, {Size::PopupWidth, options.height});

    ui::RectTransform* header = nullptr;
    float headerDepth = Size::HeaderHeight;
    if (options.header == HeaderStyle::Band) {
        auto& band = ui::CreateElement("Header", &panel.face.rectTransform());
        // Anchored to both top corners with a width delta of 0, the band is always as wide as the
        // face; its top pivot makes it hang down from the edge.
        band.SetAnchors({0.f, 1.f}, {1.f, 1.f});
        band.SetPivot({0.5f, 1.f});
        band.SetSizeDelta({0.f, Size::HeaderHeight});
        band.SetAnchoredPosition({0.f, 0.f});
        auto& image = band.gameObject().AddComponent<ui::Image>();
        RoundTopCorners(image, Size::PopupRadius);
        image.SetColor(options.headerColour);
        image.raycastTarget = false;
        header = &band;
    } else {
        // The ribbon is wider than the panel and rides over its top edge.
        auto& ribbon = ui::CreateElement("Header", &panel.face.rectTransform());
        ui::PlaceAt(ribbon, {0.5f, 1.f}, {0.f, 36.f}, {Size::PopupWidth + 60.f, 80.f});
        auto& image = ribbon.gameObject().AddComponent<ui::Image>();
        image.sprite = Sprites::Ribbon();
        image.type = ui::Image::Type::Sliced;
        image.SetColor(options.headerColour);
        image.raycastTarget = false;
        header = &ribbon;
        // Part of the ribbon's 80 units lies above the panel because of the lift of 36, so the
        // body gives up 56 instead of the band's full height.
        headerDepth = 56.f;
    }
    // The title sits on the band (the ribbon's band is its upper 62 of 80 units).
    Vec4 titleMargins{70.f, options.header == HeaderStyle::Ribbon ? 18.f : 0.f, 70.f, 0.f};
    ui::Text& title = Label(*header, "Title", options.title, Styles::Header(), titleMargins);
    // A long title shrinks, down to Type::Small, to fit between the margins.
    title.resizeTextForBestFit = true;
    title.resizeTextMinSize = Type::Small;
    title.resizeTextMaxSize = Type::Header;

    auto& body = ui::CreateElement("Body", &panel.face.rectTransform());
    // The last margin is the top one: it starts the content a gap below the header.
    ui::Stretch(body, {Size::Margin, Size::Margin, Size::Margin, headerDepth + Size::Gap});

    // Stays null unless the options ask for a close button, so callers must check it before wiring
    // a handler.
    ui::Button* close = nullptr;
    if (options.closeButton) {
        auto parts = MakeCloseButton(*header, "CloseButton", Darker(options.headerColour, 0.7f));
        ui::PlaceAt(parts.rect, {1.f, 0.5f}, {-16.f, 0.f}, {Size::CloseButton, Size::CloseButton});
        close = &parts.button;
    }

    // It starts small and clear, so not even its first frame shows it at full size.
    panel.rect.transform().SetLocalScale(Vec3{Timing::PopupEntryFrom});
    backdrop.SetAlpha(0.f);
    auto& motion = root.AddComponent<PopupMotion>();
    // Must be set before Start runs, because PlayEntry skips whichever part is null and the panel
    // would stay at its small starting scale.
    motion.panel = &panel.rect;
    motion.backdrop = &backdrop;
    return {root, backdrop, panel.rect, *header, title, body, close, motion};
}

}  // namespace Screens::Kit
