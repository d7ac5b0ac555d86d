/*
 * Keeps a registry of canvases, fits the root ones to the screen and runs the layout pass.
 * Canvases join the registry when enabled and leave when disabled; the first Awake installs the
 * frame handler that goes through the roots. Each root takes its screen size and scale before its
 * tree is laid out, because the elements below depend on that rectangle. Scale and root size
 * queries apply the screen again first, so they do not wait for the next pass.
 */
#include "platform/ui/Canvas.h"

#include <algorithm>

#include "platform/input/Input.h"
#include "platform/scene/Engine.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"

namespace engine::ui {
namespace {

std::vector<Ref<Canvas>>& Registry()
{
    static std::vector<Ref<Canvas>> canvases;
    return canvases;
}

// Starts at 1, so serial 0 means a canvas whose Awake has not run yet.
long long nextSerial = 1;

// The per-frame layout pass: once, the first time a canvas exists.
void EnsureLayoutPhase()
{
    static bool installed = false;
    if (installed) return;
    installed = true;
    Engine::Get().AddPhaseHandler(FramePhase::Render, [] { Canvas::ForceUpdateCanvases(); });
}

// Works from parent to child, and on each object runs the fitter before the group, so children are
// arranged in the size the fitter left. An inactive object ends the walk for its whole branch.
void LayoutTree(Transform& node)
{
    GameObject& go = node.gameObject();
    if (!go.activeInHierarchy()) return;
    if (auto* rt = go.GetComponent<RectTransform>()) {
        rt->Sync();
        if (auto* fitter = go.GetComponent<ContentSizeFitter>(); fitter && fitter->enabled()) fitter->Apply();
        if (auto* group = go.GetComponent<LayoutGroup>(); group && group->enabled()) group->Arrange();
    }
    for (Transform* child : node.children()) LayoutTree(*child);
}

}  // namespace

// Disabled canvases above do not count, so disabling an outer canvas can turn a nested one into a
// root.
bool Canvas::isRootCanvas() const
{
    for (const Transform* t = transform().parent(); t; t = t->parent())
        if (auto* c = t->gameObject().GetComponent<Canvas>(); c && c->enabled()) return false;
    return true;
}

Canvas* Canvas::rootCanvas()
{
    Canvas* found = this;
    // Goes on past the first match: with A over B over C, a call on C finds B and then A, and
    // returns A.
    for (const Transform* t = transform().parent(); t; t = t->parent())
        if (auto* c = t->gameObject().GetComponent<Canvas>(); c && c->enabled()) found = c;
    return found;
}

bool Canvas::isSortingRoot() const { return overrideSorting || isRootCanvas(); }

float Canvas::scaleFactor()
{
    Canvas* root = rootCanvas();
    // Recurses one step at most, since the outermost canvas finds itself.
    if (root != this) return root->scaleFactor();
    ApplyScreen();
    return scale_;
}

Vec2 Canvas::size()
{
    if (isRootCanvas()) {
        ApplyScreen();
        return size_;
    }
    return rectTransform().size();
}

RectTransform& Canvas::rectTransform() { return RectTransform::Of(gameObject()); }

void Canvas::Awake()
{
    serial_ = nextSerial++;
    EnsureLayoutPhase();
    EventSystem::Install();
    ApplyScreen();
}

void Canvas::OnEnable()
{
    auto& all = Registry();
    std::erase_if(all, [](const Ref<Canvas>& c) { return !c; });
    if (std::find(all.begin(), all.end(), Ref<Canvas>(this)) == all.end()) all.emplace_back(this);
    ApplyScreen();
}

void Canvas::OnDisable()
{
    std::erase_if(Registry(), [this](const Ref<Canvas>& c) { return !c || c.get() == this; });
    // Also runs while the object is being destroyed: never add a rectangle here.
    if (auto* rt = GetComponent<RectTransform>()) rt->ReleaseFromCanvas();
}

void Canvas::ApplyScreen()
{
    RectTransform& rt = rectTransform();
    if (!isRootCanvas()) {
        // A canvas can become nested by moving under another, so its rectangle must stop following
        // the screen.
        rt.ReleaseFromCanvas();
        return;
    }
    const Vec2 screen{static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
    const auto* scaler = GetComponent<CanvasScaler>();
    scale_ = scaler && scaler->enabled() ? scaler->ScaleFor(screen) : 1.f;
    // With a 540 x 1200 screen and a scale of 0.5, the canvas is 1080 x 2400 reference units.
    size_ = screen / scale_;

    rt.DriveAsCanvas(size_);

    Transform& t = transform();
    const Vec3 centre{screen * 0.5f, 0.f};
    // Position, rotation and scale are written only when they differ, so a Transform already in
    // place is left alone.
    if (t.position() != centre) t.SetPosition(centre);
    if (t.rotation() != math::Identity()) t.SetRotation(math::Identity());
    const Transform* parent = t.parent();
    const Vec3 parentScale = parent ? parent->lossyScale() : Vec3{1.f};
    // Divides out the parent's scale so the world scale comes to scale_: under a parent scaled by
    // 2, a scale_ of 0.5 gives a local 0.25.
    const Vec3 local{scale_ / parentScale.x, scale_ / parentScale.y, scale_ / parentScale.z};
    if (t.localScale() != local) t.SetLocalScale(local);
}

void Canvas::ForceUpdateCanvases()
{
    for (Canvas* canvas : All()) {
        // Nested canvases are reached by LayoutTree from their root, so starting from them too
        // would lay them out twice.
        if (!canvas->isRootCanvas()) continue;
        canvas->ApplyScreen();
        LayoutTree(canvas->transform());
    }
}

std::vector<Canvas*> Canvas::All()
{
    std::vector<Canvas*> out;
    auto& all = Registry();
    std::erase_if(all, [](const Ref<Canvas>& c) { return !c; });
    for (auto& ref : all)
        if (Canvas* c = ref.get(); c->isActiveAndEnabled()) out.push_back(c);
    return out;
}

std::vector<Canvas*> Canvas::SortingRootsInDrawOrder()
{
    std::vector<Canvas*> roots;
    for (Canvas* c : All())
        if (c->isSortingRoot()) roots.push_back(c);
    // Orders 5, 0, 5 with serials 1, 2, 3 are drawn as serials 2, 1, 3.
    std::stable_sort(roots.begin(), roots.end(), [](Canvas* a, Canvas* b) {
        if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
        return a->serial() < b->serial();
    });
    return roots;
}

}  // namespace engine::ui
