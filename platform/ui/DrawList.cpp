/*
 * Turns the shared canvas walk into a flat list for the renderer. The canvases are laid out first,
 * because corners and matrices are read from the result; each visited element is then resolved to
 * a place, a colour and its effects, or dropped as soon as it proves invisible. Colour must be
 * final before the gradient and effects are applied, since both build on it.
 */
#include "platform/ui/DrawList.h"

#include "platform/scene/Transform.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasTraversal.h"
#include "platform/ui/Gradient.h"
#include "platform/ui/Image.h"
#include "platform/ui/Outline.h"
#include "platform/ui/ParticleSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Shadow.h"
#include "platform/ui/Text.h"

namespace engine::ui {

const Image* DrawItem::image() const { return kind == Kind::Image ? static_cast<const Image*>(graphic) : nullptr; }
const Text* DrawItem::text() const { return kind == Kind::Text ? static_cast<const Text*>(graphic) : nullptr; }

namespace {

// Effect alphas are scaled by the finished item colour: a shadow of alpha 0.5 on an item faded to
// 0.5 is drawn at 0.25.
void AddEffects(const GameObject& object, DrawItem& item)
{
    if (const auto* shadow = object.GetComponent<Shadow>(); shadow && shadow->enabled()) {
        item.shadowColor = shadow->effectColor;
        item.shadowColor.a *= item.color.a;
        item.shadowOffset = shadow->effectDistance;
    }
    // Only letters have an edge to grow.
    if (const auto* outline = object.GetComponent<Outline>();
        outline && outline->enabled() && item.kind == DrawItem::Kind::Text && outline->width > 0.f) {
        item.outlineColor = outline->effectColor;
        item.outlineColor.a *= item.color.a;
        item.outlineWidth = outline->width;
    }
}

}  // namespace

std::vector<DrawItem> BuildDrawList()
{
    Canvas::ForceUpdateCanvases();
    std::vector<DrawItem> items;
    for (const VisitedElement& e : VisitInDrawOrder()) {
        DrawItem item;
        item.sortingOrder = e.sortingRoot->sortingOrder;
        item.clipped = e.clipped;
        item.clipRect = e.clipRect;
        item.clipSoftness = e.clipSoftness;
        item.softMask = e.softMask;
        // Nothing can show through an empty clip, so the element goes before its corners are
        // computed.
        if (e.clipped && e.clipRect.Empty()) continue;

        Transform* transform = nullptr;
        if (e.graphic) {
            const Graphic& g = *e.graphic;
            if (g.drawKind() == DrawKind::Text && static_cast<const Text&>(g).text().empty()) continue;
            item.kind = g.drawKind() == DrawKind::Text ? DrawItem::Kind::Text : DrawItem::Kind::Image;
            item.graphic = &g;
            RectTransform& rt = g.rectTransform();
            const auto c = rt.GetWorldCorners();
            for (std::size_t i = 0; i < 4; ++i) item.corners[i] = Vec2{c[i]};
            item.color = g.color() * g.tint();
            item.color.a *= e.groupAlpha;
            transform = &rt.transform();
        } else {
            item.kind = DrawItem::Kind::Particles;
            item.particles = e.particles;
            item.color = WithAlpha(colors::White, e.groupAlpha);
            transform = &e.particles->transform();
            // The rectangle chain is synced before the position and matrix of the effect are read
            // from its transform.
            if (auto* rt = transform->gameObject().GetComponent<RectTransform>()) rt->SyncChain();
            const Vec2 p{transform->position()};
            item.corners = {p, p, p, p};
        }
        if (item.color.a <= 0.f) continue;
        if (item.clipped && e.graphic) {
            // Starts from the first corner rather than an empty rectangle, so the origin is not
            // drawn into the bounds. The box encloses a rotated quad loosely, so an item just
            // outside the clip may be kept. Particles skip this test because their four corners
            // are one point and say nothing of their spread.
            Rect bounds = Rect::MinMax(item.corners[0], item.corners[0]);
            for (const Vec2& p : item.corners) bounds = bounds.Encapsulate(Rect::MinMax(p, p));
            if (!bounds.Overlaps(item.clipRect)) continue;  // scrolled out of its window
        }

        item.localToScreen = transform->localToWorldMatrix();
        // The length of the x axis column is the scale even under rotation: a column of (0, 2, 0)
        // gives 2.
        item.pixelScale = glm::length(Vec3{item.localToScreen[0]});
        item.cornerColors.fill(item.color);
        if (auto* gradient = transform->gameObject().GetComponent<Gradient>(); gradient && gradient->enabled()) {
            const auto gc = gradient->CornerColors();
            for (std::size_t i = 0; i < 4; ++i) item.cornerColors[i] = item.color * gc[i];
        }
        if (e.graphic) AddEffects(transform->gameObject(), item);
        // Taken just before the push, so it equals the index, and dropped elements leave no gaps.
        item.order = static_cast<int>(items.size());
        items.push_back(item);
    }
    return items;
}

}  // namespace engine::ui
