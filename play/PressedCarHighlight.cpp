/*
 * Follows the car held under the pointer and brightens it, acting only in frames where that car
 * changes. Light puts the former car's colour back before it tints the next, so one saved colour
 * is enough.
 */
#include "play/PressedCarHighlight.h"

#include "platform/input/Input.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/GameObject.h"
#include "play/TouchDetectController.h"

namespace GamePlay {

void PressedCarHighlight::LateUpdate()
{
    engine::GameObject* pressed = nullptr;
    if (auto* touch = TouchDetectController::Inst.get(); touch && engine::Input::GetMouseButton(0))
        pressed = touch->_clickedObject.get();
    if (pressed != lit_.get()) Light(pressed);
}

void PressedCarHighlight::Light(engine::GameObject* car)
{
    // Every car has a material of its own (GetCar), so its colour can change alone.
    if (auto* before = lit_.get())
        if (auto* renderer = before->GetComponent<engine::MeshRenderer>(); renderer && renderer->sharedMaterial())
            renderer->sharedMaterial()->SetColor(restore_);
    lit_ = car;
    if (!car) return;
    if (auto* renderer = car->GetComponent<engine::MeshRenderer>(); renderer && renderer->sharedMaterial()) {
        // The original is saved and not worked out backwards later. A channel of 0.4 shows as 0.4
        // * 1.35 = 0.54 and returns to exactly 0.4.
        restore_ = renderer->sharedMaterial()->color();
        renderer->sharedMaterial()->SetColor(restore_ * brighten);
    }
}

}  // namespace GamePlay
