/*
 * Builds the dimmed waiting overlay and times it out. A delayed hide is queued whenever the
 * overlay becomes active and dropped when it goes inactive, by whatever path, so a new showing
 * starts with the full wait.
 */
#include "ads/AdLoaderPanelController.h"

#include "platform/scene/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIElement.h"

namespace Ads {

namespace ui = engine::ui;

void AdLoaderPanelController::Awake()
{
    Expose("Hide", [this] { gameObject().SetActive(false); });
}

void AdLoaderPanelController::OnEnable() { Invoke("Hide", kTimeoutSeconds); }

// Without the cancel, an overlay closed after 5 seconds and shown again at once would be hidden by
// the old call 15 seconds into the new wait.
void AdLoaderPanelController::OnDisable() { CancelInvoke("Hide"); }

void AdLoaderPanelController::Build(engine::GameObject& overlay)
{
    // Dims the screen and takes every press while the video loads.
    overlay.AddComponent<ui::Image>().SetColor({0.f, 0.f, 0.f, 0.55f});
    auto& label = ui::CreateElement("Text", overlay.GetComponent<ui::RectTransform>());
    ui::PlaceAt(label, {0.5f, 0.5f}, {0, 0}, {480, 80});
    auto& text = label.gameObject().AddComponent<ui::Text>();
    text.SetText("Loading video...");
    text.fontSize = 32;
    text.font = "LeagueSpartan-Bold";
    text.alignment = ui::TextAnchor::MiddleCenter;
    text.SetColor({1.f, 1.f, 1.f, 1.f});
    overlay.AddComponent<AdLoaderPanelController>();
}

}  // namespace Ads
