/*
 * Walks a built tree twice, first over its texts and then over its buttons, and gathers a line for
 * each fault without changing the tree. A text is measured for size, then for contrast against its
 * own outline if that is strong enough, otherwise against the nearest solid enough picture among
 * its ancestors. A button is measured by its lowest visible point after the masks above it have
 * cut it.
 */
#include "screens/kit/Readability.h"

#include <algorithm>
#include <cstdio>
#include <optional>

#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Outline.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "screens/kit/Look.h"

namespace Screens::Kit {
namespace {

namespace ui = engine::ui;

// Climbs past the checked root to the topmost ancestor, putting each name in front, so a text in B
// under A reads "A/B/Text".
std::string PathOf(const engine::GameObject& object)
{
    std::string path = object.name();
    for (const engine::Transform* t = object.transform().parent(); t; t = t->parent()) path = t->gameObject().name() + "/" + path;
    return path;
}

std::string Ratio(float value)
{
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%.2f", value);
    return buffer;
}

// What the text stands on: the nearest enabled picture above it that is mostly opaque. A
// translucent one is judged at its worst, laid over white and over black.
const ui::Image* Background(const ui::Text& text)
{
    for (const engine::Transform* t = text.transform().parent(); t; t = t->parent()) {
        const auto* image = t->gameObject().GetComponent<ui::Image>();
        // The climb starts at the parent, so a picture on the text's own object or on a sibling is
        // not found.
        if (image && image->enabled() && image->color().a >= 0.5f) return image;
    }
    return nullptr;
}

float WorstContrast(Color ink, Color ground)
{
    const float a = ground.a;
    // A black ground at alpha 0.5 turns mid grey over white and stays black over black, so white
    // ink is judged on the grey. At alpha 1 both blends equal the ground itself.
    const Color overWhite = ground * a + Palette::White * (1.f - a);
    const Color overBlack = ground * a + Color{0.f, 0.f, 0.f, 1.f} * (1.f - a);
    return std::min(ContrastRatio(ink, overWhite), ContrastRatio(ink, overBlack));
}

// The lowest point, in reference units, at which the button can be seen and pressed: a scroll
// list's mask hides what lies outside its view port. None when the mask hides all of it.
std::optional<float> LowestPressable(ui::Button& button)
{
    auto& rect = *button.GetComponent<ui::RectTransform>();
    const ui::Rect canvas = rect.CanvasRect();
    const ui::Rect screen = rect.ScreenRect();
    float bottom = screen.y;
    for (const engine::Transform* t = rect.transform().parent(); t; t = t->parent()) {
        const auto* mask = t->gameObject().GetComponent<ui::RectMask>();
        if (!mask || !mask->enabled()) continue;
        const ui::Rect clip = mask->ClipRect();
        if (!screen.Overlaps(clip)) return std::nullopt;
        // Heights grow upwards, so among nested masks the highest lower edge wins: a button from
        // 100 under masks starting at 140 and 120 is visible from 140.
        bottom = std::max(bottom, clip.y);
    }
    // Turns pixels into reference units by the button's own two heights. One 80 units tall over
    // 160 pixels gives 0.5, so 40 hidden pixels raise its lowest point by 20 units. A button of no
    // height uses 1 and avoids dividing by zero.
    const float unitsPerPixel = screen.height > 0.f ? canvas.height / screen.height : 1.f;
    return canvas.y + (bottom - screen.y) * unitsPerPixel;
}

}  // namespace

std::vector<std::string> ReadabilityProblems(engine::GameObject& root)
{
    std::vector<std::string> problems;
    for (ui::Text* text : root.GetComponentsInChildren<ui::Text>()) {
        const std::string where = PathOf(text->gameObject());
        // Best fit may shrink the text down to its minimum, so that is the size to judge: 36 with
        // a minimum of 18 counts as 18.
        const int smallest = text->resizeTextForBestFit ? std::min(text->resizeTextMinSize, text->fontSize) : text->fontSize;
        if (smallest < Type::Smallest)
            problems.push_back(where + ": " + std::to_string(smallest) + " units is too small to read");
        const auto* outline = text->GetComponent<ui::Outline>();
        // A thinner or fainter outline does not carry the words, and the text is then judged on
        // its background. One that passes ends the contrast check here, whatever lies behind.
        if (outline && outline->enabled() && outline->width >= 2.f && outline->effectColor.a >= 0.9f) {
            const float c = ContrastRatio(text->color(), outline->effectColor);
            if (c < kMinimumContrast) problems.push_back(where + ": contrast " + Ratio(c) + " with its outline");
            continue;
        }
        const ui::Image* ground = Background(*text);
        if (!ground) {
            problems.push_back(where + ": stands on nothing (give it an outline or a background)");
            continue;
        }
        const float c = WorstContrast(text->color(), ground->color());
        if (c < kMinimumContrast) problems.push_back(where + ": contrast " + Ratio(c) + " with " + ground->gameObject().name());
    }
    for (ui::Button* button : root.GetComponentsInChildren<ui::Button>()) {
        const auto lowest = LowestPressable(*button);
        // Half a unit of slack keeps rounding from failing a button that rests on the banner's
        // edge. A button hidden whole by a mask has no value and is passed over.
        if (lowest && *lowest < Size::Banner - 0.5f)
            problems.push_back(PathOf(button->gameObject()) + ": under the advertising banner");
    }
    return problems;
}

}  // namespace Screens::Kit
