#pragma once
// Builds the overlay of a full-screen ad: backdrop, "Ad" badge, countdown, close button, the
// art card with its hero, the video's progress bar, the game's card (icon, title, tagline,
// stars), the install button and the confirmation asked before a video is closed early.
#include "platform/ads/AdUnits.h"
#include "platform/ads/HouseAds.h"
#include "platform/core/MathUtil.h"
#include "platform/core/Object.h"

namespace engine {
class GameObject;
}
namespace engine::ui {
class Button;
class CanvasGroup;
class Image;
class RectTransform;
class Text;
}  // namespace engine::ui

namespace engine::ads {

// The art card's side, in dp; the hero's motion is measured against it.
inline constexpr float kArtCardSize = 460.f;

struct FullScreenAdParts {
    Ref<GameObject> root;
    Ref<ui::CanvasGroup> group;
    Ref<ui::RectTransform> hero;
    Vec2 heroAnchor{0.5f};
    Ref<GameObject> countdown;
    Ref<ui::Text> countdownText;
    Ref<ui::Image> countdownBack;
    Ref<GameObject> countdownCheck;
    Ref<ui::Button> closeButton;
    Ref<ui::Button> installButton;
    Ref<ui::Button> artButton;
    Ref<ui::RectTransform> progressFill;  // rewarded
    Ref<GameObject> confirmPanel;         // rewarded
    Ref<ui::Button> resumeButton;
    Ref<ui::Button> confirmCloseButton;
};

FullScreenAdParts BuildFullScreenAd(AdFormat format, const HouseAd& creative, bool testAd);

}  // namespace engine::ads
