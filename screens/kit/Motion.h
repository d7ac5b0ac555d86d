#pragma once
// The kit's motion: numbers that count up, pulses, the header's shake on a loss, confetti for a
// win, and fades that end by removing what they faded. Each tween is bound to what it moves.
#include <string>

#include "platform/tween/Tween.h"

namespace engine {
class GameObject;
class ParticleSystem;
class Transform;
}  // namespace engine
namespace engine::ui {
class RectTransform;
class Text;
}  // namespace engine::ui

namespace Screens::Kit {

// Counts the text up from `from` to `to` (prefix before the number, "+" for rewards); the last
// step shows exactly `to`.
engine::tween::Tween CountUp(engine::ui::Text& text, int from, int to, float seconds, const std::string& prefix = "");
// Swells to `scale` and settles back (a counter that just changed).
engine::tween::Tween Pulse(engine::Transform& target, float scale = 1.15f, float seconds = 0.3f);
// A short sideways shake that ends where it began (a lost level's header).
engine::tween::Tween Shake(engine::ui::RectTransform& target, float strength = 14.f, float seconds = 0.45f);
// Fades the object out (its canvas group, added if missing) and destroys it.
engine::tween::Tween FadeOutAndDestroy(engine::GameObject& object, float seconds);

// Makes the particle system on `object` a confetti burst in the game's colours: pieces fly up
// and out, tumble, fall and fade. It plays when the object becomes active.
engine::ParticleSystem& MakeConfetti(engine::GameObject& object, int piece = 0);
// Adds a burst of confetti of every piece under `parent` at `at` and lets it go when done.
void ConfettiBurst(engine::ui::RectTransform& parent, engine::Vec2 at);

}  // namespace Screens::Kit
