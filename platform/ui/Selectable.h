#pragma once
// The base of every control: whether it can be used, and the tint its target graphic shows for
// the normal, highlighted, pressed and disabled states.
#include "platform/scene/Component.h"
#include "platform/ui/Color.h"
#include "platform/ui/PointerEvents.h"

namespace engine::ui {

class Graphic;

class Selectable : public Component,
                   public PointerDownHandler,
                   public PointerUpHandler,
                   public PointerEnterHandler,
                   public PointerExitHandler {
public:
    enum class Transition { None, ColorTint };
    enum class State { Normal, Highlighted, Pressed, Disabled };
    struct ColorBlock {
        Color normal = colors::White;
        Color highlighted{0.96f, 0.96f, 0.96f, 1.f};
        Color pressed{0.78f, 0.78f, 0.78f, 1.f};
        Color disabled{0.78f, 0.78f, 0.78f, 0.5f};
        float colorMultiplier = 1.f;
    };

    Transition transition = Transition::ColorTint;
    ColorBlock colors;
    // The graphic that shows the state; the graphic on the same object unless set.
    Ref<Graphic> targetGraphic;

    bool interactable() const { return interactable_; }
    void SetInteractable(bool value);
    // Usable now: its own flag, the canvas groups above, and active and enabled.
    bool IsInteractable() const;
    State currentState() const;
    // Held down with the pointer still over it.
    bool isPressed() const { return pointerDown_ && pointerInside_; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    void OnPointerEnter(PointerEventData& e) override;
    void OnPointerExit(PointerEventData& e) override;

protected:
    // Shows the current state on the target graphic.
    void ApplyState();

private:
    bool interactable_ = true;
    bool pointerDown_ = false;
    bool pointerInside_ = false;
    State shown_ = State::Normal;
    bool shownOnce_ = false;
    bool targetFound_ = false;
};

}  // namespace engine::ui
