#pragma once
// The game's buttons. A face stands on a darker 6-unit edge; while pressed the face sinks onto
// the edge and the button shrinks to 95 %, and on release it springs back. A disabled button
// shows at half opacity. Every button clicks through the game's sound manager and, where it
// matters, pulses the haptics.
//
//   auto play = Kit::MakeButton(root, "PlayButton", Kit::ButtonKind::Main, "PLAY", 300);
//   ui::PlaceAt(play.rect, {0.5f, 0.2f}, {0, 0}, play.rect.size());
//   play.button.onClick.AddListener([self] { ... });
#include <string>

#include "platform/scene/Component.h"
#include "platform/tween/Tween.h"
#include "screens/kit/Art.h"
#include "screens/kit/Look.h"

namespace engine::ui {
class Button;
class CanvasGroup;
class Image;
class RectTransform;
class Text;
}  // namespace engine::ui

namespace Screens::Kit {

enum class ButtonKind {
    Main,       // green: the way on
    Video,      // orange, with the play icon: watch an advertisement for a reward
    Secondary,  // blue
    Warning,    // red: only where something is lost
};
Color ColourOf(ButtonKind kind);

// The pressed and disabled looks, and the click. On the button's own object.
class KitButton : public engine::Component {
public:
    engine::Ref<engine::ui::RectTransform> face;  // sinks by `edge` while pressed
    float edge = Size::ButtonEdge;
    std::string sound = "Click";  // empty: silent (for buttons whose action plays its own)
    bool haptics = false;
    // Holds the pressed look without a press (the kit's sample sheet).
    bool previewPressed = false;

    bool showsPressed() const { return pressed_; }
    bool showsDisabled() const { return disabled_; }

    void Awake() override;
    void OnDisable() override;
    void Update() override;

private:
    void ShowPressed(bool pressed);
    void Clicked();

    engine::tween::Tween scale_;
    bool pressed_ = false;
    bool disabled_ = false;
};

struct ButtonParts {
    engine::ui::Button& button;
    engine::ui::RectTransform& rect;  // the whole button: place it
    engine::ui::RectTransform& face;  // what sits on the edge: icons and words go here
    engine::ui::Text* label = nullptr;
    engine::ui::Image* icon = nullptr;
};

// A rounded button of the standard height with a word (and the play icon for Video).
ButtonParts MakeButton(engine::ui::RectTransform& parent, const std::string& name, ButtonKind kind, const std::string& words,
                       float width);
// A round button with nothing on it yet (put icons on its face).
ButtonParts MakeRoundButton(engine::ui::RectTransform& parent, const std::string& name, Color colour,
                            float diameter = Size::IconButton);
// A round button showing an icon.
ButtonParts MakeIconButton(engine::ui::RectTransform& parent, const std::string& name, Icon icon, Color colour,
                           float diameter = Size::IconButton);
// An icon on a button's face, with the button's own darker shade under it.
engine::ui::Image& AddIcon(engine::ui::RectTransform& face, Icon icon, Color buttonColour, engine::Vec2 size,
                           engine::Vec2 at = engine::Vec2{0.f});
// A small round button showing an icon, without an edge (the close button of popups).
ButtonParts MakeCloseButton(engine::ui::RectTransform& parent, const std::string& name, Color colour);

}  // namespace Screens::Kit
