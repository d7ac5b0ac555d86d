/*
 * Keeps one pointer's press, hover and drag in a single static state and advances it once per
 * input phase. Process lays the canvases out, finds the top hit, then updates hover, press, drag
 * and release in that order, each step reading the targets the earlier ones stored. Hit testing
 * reuses the drawing walk reversed, and events go to the nearest ancestor with a suitable enabled
 * handler.
 */
#include "platform/ui/EventSystem.h"

#include <algorithm>

#include "platform/core/Guard.h"
#include "platform/input/Input.h"
#include "platform/scene/Engine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasTraversal.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/PointerEvents.h"

namespace engine::ui {
namespace {

struct State {
    bool installed = false;
    bool enabled = true;
    float dragThreshold = 10.f;
    bool pressing = false;
    PointerEventData data;
    Ref<GameObject> hovered;
    Vec2 lastPosition{0.f};
};

State& S()
{
    static State state;
    return state;
}

// The nearest object from `from` upwards with an enabled component implementing H.
template <class H>
GameObject* HandlerObject(GameObject* from)
{
    // The search includes the starting object and passes over disabled handlers to those further
    // up.
    for (Transform* t = from ? &from->transform() : nullptr; t; t = t->parent()) {
        for (const auto& c : t->gameObject().components())
            if (!c->life().destroyed && c->isActiveAndEnabled() && dynamic_cast<H*>(c.get())) return &t->gameObject();
    }
    return nullptr;
}

// Sends the event to every enabled handler on the object; each runs guarded on its own.
template <class H, class F>
bool Execute(const Ref<GameObject>& target, const char* what, F&& call)
{
    GameObject* go = target.get();
    if (!go) return false;
    // Handlers are gathered before any is called, since a call may change the component list. Each
    // is checked again just before its turn, so one disabled by an earlier handler is skipped.
    std::vector<Ref<Component>> handlers;
    for (const auto& c : go->components())
        if (!c->life().destroyed && c->isActiveAndEnabled() && dynamic_cast<H*>(c.get())) handlers.emplace_back(c.get());
    for (auto& ref : handlers)
        if (Component* c = ref.get(); c && c->isActiveAndEnabled())
            Guarded(c->TypeName() + "." + what, [&] { call(*dynamic_cast<H*>(c)); });
    return !handlers.empty();
}

std::vector<GameObject*> ChainOf(GameObject* go)
{
    std::vector<GameObject*> chain;
    for (Transform* t = go ? &go->transform() : nullptr; t; t = t->parent()) chain.push_back(&t->gameObject());
    return chain;
}

// Compares the two ancestor chains so that shared ancestors hear nothing: moving between two
// buttons in one panel exits the first and enters the second, while the panel stays hovered. Exits
// run from the innermost object outwards, enters from the outermost inwards. A null hit has an
// empty chain, so everything hovered is exited.
void UpdateHover(GameObject* hit)
{
    auto& s = S();
    GameObject* old = s.hovered.get();
    if (old == hit) return;
    const auto oldChain = ChainOf(old);
    const auto newChain = ChainOf(hit);
    auto contains = [](const std::vector<GameObject*>& v, GameObject* g) { return std::find(v.begin(), v.end(), g) != v.end(); };
    s.hovered = Ref<GameObject>(hit);
    s.data.pointerEnter = s.hovered;
    for (GameObject* g : oldChain)
        if (!contains(newChain, g))
            Execute<PointerExitHandler>(Ref<GameObject>(g), "OnPointerExit",
                                        [&](PointerExitHandler& h) { h.OnPointerExit(s.data); });
    for (auto it = newChain.rbegin(); it != newChain.rend(); ++it)
        if (!contains(oldChain, *it))
            Execute<PointerEnterHandler>(Ref<GameObject>(*it), "OnPointerEnter",
                                         [&](PointerEnterHandler& h) { h.OnPointerEnter(s.data); });
}

void Press(GameObject* hit)
{
    auto& s = S();
    auto& d = s.data;
    // All targets are recorded before any handler runs, so each handler sees the complete press.
    d.pressPosition = d.position;
    d.eligibleForClick = true;
    d.dragging = false;
    d.rawPointerPress = Ref<GameObject>(hit);
    GameObject* down = HandlerObject<PointerDownHandler>(hit);
    // An object that only handles clicks still becomes the press target, because Release compares
    // against it.
    d.pointerPress = Ref<GameObject>(down ? down : HandlerObject<PointerClickHandler>(hit));
    d.pointerDrag = Ref<GameObject>(HandlerObject<DragHandler>(hit));
    s.pressing = true;
    if (down)
        Execute<PointerDownHandler>(Ref<GameObject>(down), "OnPointerDown", [&](PointerDownHandler& h) { h.OnPointerDown(d); });
    Execute<DragHandler>(d.pointerDrag, "OnInitializePotentialDrag", [&](DragHandler& h) { h.OnInitializePotentialDrag(d); });
}

void DragStep()
{
    auto& s = S();
    auto& d = s.data;
    // Without a drag handler no drag begins, so the press can still click however far the pointer
    // travels.
    if (!d.pointerDrag) return;
    // Distance is measured from the press point, not per frame: with a threshold of 10, an offset
    // of (6, 8) is exactly enough.
    if (!d.dragging && glm::length(d.position - d.pressPosition) >= s.dragThreshold) {
        d.dragging = true;
        Execute<DragHandler>(d.pointerDrag, "OnBeginDrag", [&](DragHandler& h) { h.OnBeginDrag(d); });
        if (d.pointerPress && d.pointerPress.get() != d.pointerDrag.get()) {
            // The drag belongs to something else (the list around a button): the press is off.
            Execute<PointerUpHandler>(d.pointerPress, "OnPointerUp", [&](PointerUpHandler& h) { h.OnPointerUp(d); });
            // With the target cleared, Release sends no second OnPointerUp.
            d.pointerPress.Reset();
        }
        // Once a drag has begun there is no click, even when the same object handles both.
        d.eligibleForClick = false;
    }
    if (d.dragging && d.delta != Vec2{0.f}) Execute<DragHandler>(d.pointerDrag, "OnDrag", [&](DragHandler& h) { h.OnDrag(d); });
}

void Release(GameObject* hit)
{
    auto& s = S();
    auto& d = s.data;
    // Copied first, because a handler may clear the shared data, as SetEnabled(false) does during
    // a press.
    const Ref<GameObject> pressed = d.pointerPress;
    Execute<PointerUpHandler>(pressed, "OnPointerUp", [&](PointerUpHandler& h) { h.OnPointerUp(d); });
    // The click target is looked up again under the release point, so letting go outside a button
    // sends it an up but no click.
    GameObject* clickTarget = HandlerObject<PointerClickHandler>(hit);
    if (pressed && pressed.get() == clickTarget && d.eligibleForClick)
        Execute<PointerClickHandler>(pressed, "OnPointerClick", [&](PointerClickHandler& h) { h.OnPointerClick(d); });
    if (d.dragging) Execute<DragHandler>(d.pointerDrag, "OnEndDrag", [&](DragHandler& h) { h.OnEndDrag(d); });
    // Reset comes after the handlers, so they can still read the press and drag they are
    // finishing.
    s.pressing = false;
    d.dragging = false;
    d.eligibleForClick = false;
    d.pointerPress.Reset();
    d.rawPointerPress.Reset();
    d.pointerDrag.Reset();
}

GameObject* TopHit(Vec2 p)
{
    const auto hits = EventSystem::RaycastAll(p);
    return hits.empty() ? nullptr : hits.front().gameObject;
}

}  // namespace

void EventSystem::Install()
{
    auto& s = S();
    // A second registration would route the pointer twice per frame.
    if (s.installed) return;
    s.installed = true;
    // Routing must see this frame's pointer, so the input state is applied before it.
    Input::Install();
    Engine::Get().AddPhaseHandler(FramePhase::Input, [] { EventSystem::Process(); });
    Engine::Get().AddResetHandler([] { EventSystem::Clear(); });
}

void EventSystem::Process()
{
    auto& s = S();
    if (!s.enabled) return;
    const bool down = Input::GetMouseButtonDown(0);
    const bool up = Input::GetMouseButtonUp(0);
    const Vec2 position = Input::mousePosition();
    const bool moved = position != s.lastPosition;
    // A still pointer over something still shown hovers the same thing: hit tests walk every
    // element, so they wait for the pointer to move (or what it hovers to go).
    if (!down && !up && !s.pressing && !moved && (!s.hovered || s.hovered->activeInHierarchy())) return;

    // Hit tests read the rectangles, so pending layout is applied first.
    Canvas::ForceUpdateCanvases();
    auto& d = s.data;
    d.button = 0;
    d.position = position;
    // Must be computed before lastPosition is overwritten.
    d.delta = position - s.lastPosition;
    s.lastPosition = position;

    GameObject* hit = TopHit(position);
    UpdateHover(hit);
    if (down) {
        if (s.pressing) Release(hit);  // a release we never saw
        Press(hit);
    }
    // Runs before the release, so movement in the final frame still reaches the drag. It also runs
    // in the press frame, where a threshold of 0 starts the drag at once.
    if (s.pressing) DragStep();
    if (up && s.pressing) Release(hit);
}

// Tests the layout as it stands; callers bring the canvases up to date first, as Process and
// IsPointerOverUI do.
std::vector<RaycastResult> EventSystem::RaycastAll(Vec2 p)
{
    std::vector<RaycastResult> hits;
    int depth = 0;
    for (const VisitedElement& e : VisitInDrawOrder()) {
        // Counted before the filters, so depth is the position among all visited elements,
        // starting at 1.
        ++depth;
        Graphic* g = e.graphic;
        if (!g || !g->raycastTarget || !e.blocksRaycasts) continue;
        if (e.clipped && !e.clipRect.Contains(p)) continue;
        if (!g->HitTest(p)) continue;
        hits.push_back({g, &g->gameObject(), e.sortingRoot, depth});
    }
    std::reverse(hits.begin(), hits.end());
    return hits;
}

bool EventSystem::IsPointerOverUI(Vec2 p)
{
    Canvas::ForceUpdateCanvases();
    return !RaycastAll(p).empty();
}

bool EventSystem::IsPointerOverUI() { return IsPointerOverUI(Input::mousePosition()); }

// Also null once a drag has taken the press away from its object.
GameObject* EventSystem::currentPressed() { return S().pressing ? S().data.pointerPress.get() : nullptr; }
bool EventSystem::isDragging() { return S().pressing && S().data.dragging; }

bool EventSystem::enabled() { return S().enabled; }
void EventSystem::SetEnabled(bool value)
{
    // The press is forgotten without an up or end-drag event.
    if (!value && S().pressing) Clear();
    S().enabled = value;
}

float EventSystem::pixelDragThreshold() { return S().dragThreshold; }
void EventSystem::SetPixelDragThreshold(float pixels) { S().dragThreshold = std::max(0.f, pixels); }

void EventSystem::Clear()
{
    auto& s = S();
    s.pressing = false;
    s.data = {};
    s.hovered.Reset();
    // Starting from the current position keeps the next frame from reporting a false jump.
    s.lastPosition = Input::mousePosition();
}

}  // namespace engine::ui
