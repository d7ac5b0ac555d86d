#pragma once
// The pieces the ad overlays are built from, in the game's look: rounded panels, labels in
// League Spartan and Quicksand, pill buttons with a darker bottom edge that press down, round
// icon buttons and the "Ad" badge. Sizes are in dp (see AdCanvas).
#include <string>

#include "platform/scene/Component.h"
#include "platform/ui/Color.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Text.h"

namespace engine::ui {
class Button;
class Image;
class RectTransform;
}  // namespace engine::ui

namespace engine::ads {

namespace palette {
inline constexpr ui::Color kInk{0.149f, 0.196f, 0.220f, 1.f};        // #263238
inline constexpr ui::Color kSoftInk{0.329f, 0.431f, 0.478f, 1.f};    // #546E7A
inline constexpr ui::Color kGreen{0.263f, 0.627f, 0.278f, 1.f};      // #43A047
inline constexpr ui::Color kGreenEdge{0.106f, 0.369f, 0.125f, 1.f};  // #1B5E20
inline constexpr ui::Color kYellow{1.f, 0.792f, 0.157f, 1.f};        // #FFCA28
inline constexpr ui::Color kRed{0.898f, 0.224f, 0.208f, 1.f};        // #E53935
inline constexpr ui::Color kRedEdge{0.718f, 0.110f, 0.110f, 1.f};    // #B71C1C
inline constexpr ui::Color kWhite{1.f, 1.f, 1.f, 1.f};
inline constexpr ui::Color kDim{0.f, 0.f, 0.f, 0.55f};
inline constexpr ui::Color kShade{0.f, 0.f, 0.f, 0.35f};
}  // namespace palette

inline constexpr const char* kTitleFont = "LeagueSpartan-Bold";
inline constexpr const char* kBodyFont = "Quicksand";

// An element under `parent` anchored at `anchor` (0..1 of the parent, also its pivot).
ui::RectTransform& Element(const std::string& name, ui::RectTransform& parent, Vec2 anchor, Vec2 position, Vec2 size);
// A rounded picture on the element; radius in dp.
ui::Image& RoundedImage(ui::RectTransform& rect, ui::Color color, float radius);
ui::Image& Picture(ui::RectTransform& rect, const ui::Sprite& sprite, ui::Color color = palette::kWhite);
// A label that fills the element and lets the pointer through.
ui::Text& Label(ui::RectTransform& rect, const std::string& text, const char* font, int size, ui::Color color,
                ui::TextAnchor alignment = ui::TextAnchor::MiddleCenter, ui::FontStyle style = ui::FontStyle::Normal);
// A pill button that fills the element: face, darker bottom edge, label.
ui::Button& PillButton(ui::RectTransform& rect, const std::string& label, ui::Color face, ui::Color edge, int fontSize);
// A round button showing an icon.
ui::Button& IconButton(ui::RectTransform& rect, const ui::Sprite& icon, ui::Color back, float iconShare = 0.45f);
// The yellow "Ad" (or "Test Ad") badge, filling the element.
void AdBadge(ui::RectTransform& rect, bool testAd, int fontSize);

// The press of a pill or icon button: the face sinks onto its edge and the button shrinks to
// 0.95, easing back on release; optionally a gentle pulse to draw the eye.
class AdButtonFeedback : public Component {
public:
    Ref<ui::RectTransform> face;
    float edge = 0.f;
    bool pulse = false;

    void Update() override;

private:
    float scale_ = 1.f;
    float time_ = 0.f;
};

}  // namespace engine::ads
