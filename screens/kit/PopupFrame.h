#pragma once
// The frame every popup shares: the board dimmed behind a black veil, a centred white panel
// with a soft shadow, a header with the title, and room for the popup's own content. The frame
// arrives by growing from 80 % with a small overshoot while the veil fades in.
//
//   void BuildGameOver(GameObject& root) {
//       auto frame = Kit::BuildPopupFrame(root, {.title = "Game Over", .height = 520});
//       auto retry = Kit::MakeButton(frame.body, "Retry", Kit::ButtonKind::Main, "RETRY", 300);
//       ...
//   }
#include <string>

#include "platform/scene/Component.h"
#include "platform/tween/Tween.h"
#include "screens/kit/Look.h"

namespace engine::ui {
class Button;
class CanvasGroup;
class Image;
class RectTransform;
class Text;
}  // namespace engine::ui

namespace Screens::Kit {

enum class HeaderStyle {
    Band,    // a coloured band across the panel's top
    Ribbon,  // a ribbon with folded tails over the panel's top edge (celebrations)
};

struct PopupOptions {
    std::string title;
    float height = 560.f;
    HeaderStyle header = HeaderStyle::Band;
    Color headerColour = Palette::DeepBlue;
    bool closeButton = false;
};

// Plays the frame's entry, and its leaving fade when a closer asks for it. On the popup's root.
class PopupMotion : public engine::Component {
public:
    engine::Ref<engine::ui::RectTransform> panel;
    engine::Ref<engine::ui::Image> backdrop;

    void Start() override;
    void OnEnable() override;
    void PlayEntry();
    // Fades the whole popup out in 0.2 s, then runs `then` (which usually destroys it).
    void Leave(std::function<void()> then);
    bool entering() const { return entry_.IsActive(); }

private:
    engine::tween::Tween entry_, veil_, leave_;
    bool started_ = false;
};

struct PopupFrame {
    engine::GameObject& root;
    engine::ui::Image& backdrop;
    engine::ui::RectTransform& panel;   // the white panel: what scales in
    engine::ui::RectTransform& header;  // the band or ribbon
    engine::ui::Text& title;
    engine::ui::RectTransform& body;  // below the header, inside the margins: the popup's content
    engine::ui::Button* close = nullptr;
    PopupMotion& motion;
};

// Builds the frame on a popup template's root (stretched over the screen, on the UI layer).
PopupFrame BuildPopupFrame(engine::GameObject& root, const PopupOptions& options);

}  // namespace Screens::Kit
