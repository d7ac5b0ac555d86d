/*
 * Flattens the canvases into one list of graphics and particle systems in drawing order, each with
 * its inherited alpha, raycast blocking and clipping. Sorting roots are walked one after another,
 * and within each an object comes before its children. Alpha and blocking pass down as arguments,
 * while masks sit on a stack shared by the walk. The list holds plain pointers into the scene and
 * does not keep those objects alive.
 */
#include "platform/ui/CanvasTraversal.h"

#include <algorithm>

#include "platform/scene/Transform.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/ParticleSystem.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/SoftMask.h"

namespace engine::ui {
namespace {

// Holds the rectangle read when the walk enters the mask, so it is worked out once for the whole
// branch.
struct ActiveMask {
    const RectMask* mask;
    Rect rect;
};

struct Walk {
    Canvas* root;
    std::vector<VisitedElement>& out;
    std::vector<ActiveMask> masks;

    void Clip(VisitedElement& e, const Graphic* g) const
    {
        for (const ActiveMask& m : masks) {
            // A mask can exempt a graphic; particles arrive as null and are clipped by every
            // active mask.
            if (g && !m.mask->Clips(*g)) continue;
            // The first mask sets the rectangle and later ones narrow it: 0..100 then 50..150
            // leaves 50..100.
            e.clipRect = e.clipped ? e.clipRect.Intersect(m.rect) : m.rect;
            e.clipped = true;
            e.clipSoftness = std::max(e.clipSoftness, m.mask->softness);
            // Masks run from outer to inner, so the innermost soft mask is the one kept.
            if (auto* soft = dynamic_cast<const SoftMask*>(m.mask)) e.softMask = soft;
        }
    }

    void Visit(Transform& node, float alpha, bool blocks)
    {
        GameObject& go = node.gameObject();
        if (!go.activeInHierarchy()) return;
        // Such a canvas gets a walk of its own, and entering it here would list its elements
        // twice.
        if (auto* c = go.GetComponent<Canvas>(); c && c != root && c->enabled() && c->isSortingRoot()) return;

        if (auto* group = go.GetComponent<CanvasGroup>(); group && group->enabled()) {
            alpha = group->ignoreParentGroups ? group->alpha() : alpha * group->alpha();
            blocks = group->ignoreParentGroups ? group->blocksRaycasts : blocks && group->blocksRaycasts;
        }
        for (const auto& component : go.components()) {
            if (component->life().destroyed || !component->enabled()) continue;
            VisitedElement e;
            e.sortingRoot = root;
            e.groupAlpha = alpha;
            e.blocksRaycasts = blocks;
            if (auto* g = dynamic_cast<Graphic*>(component.get())) {
                e.graphic = g;
                Clip(e, g);
            } else if (auto* p = dynamic_cast<ParticleSystem*>(component.get())) {
                e.particles = p;
                Clip(e, nullptr);
            } else {
                continue;
            }
            out.push_back(e);
        }

        // The mask is pushed after this object's own components, so it clips the children only.
        // Cutting the stack back afterwards keeps it off the siblings.
        const std::size_t maskDepth = masks.size();
        if (auto* mask = go.GetComponent<RectMask>(); mask && mask->enabled()) masks.push_back({mask, mask->ClipRect()});
        for (Transform* child : node.children()) Visit(*child, alpha, blocks);
        masks.resize(maskDepth);
    }
};

}  // namespace

std::vector<VisitedElement> VisitInDrawOrder()
{
    std::vector<VisitedElement> out;
    for (Canvas* root : Canvas::SortingRootsInDrawOrder()) {
        // A nested layer still fades and blocks with the groups above it; masks stop at canvases.
        const Transform* parent = root->transform().parent();
        // Starts from the parent because Visit applies the root's own group; counting that here
        // too would turn an alpha of 0.5 into 0.25.
        const float alpha = parent ? CanvasGroup::AlphaAt(parent->gameObject()) : 1.f;
        const bool blocks = parent ? CanvasGroup::BlocksRaycastsAt(parent->gameObject()) : true;
        Walk walk{root, out, {}};
        walk.Visit(root->transform(), alpha, blocks);
    }
    return out;
}

}  // namespace engine::ui
