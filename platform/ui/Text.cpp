/*
 * Breaks text into lines, settles a font size and places each line's origin in the element's
 * rectangle. ComputeLayout resolves the size first, since wrapping depends on it, then breaks,
 * truncates and aligns the lines. Best fit tries sizes with the same line breaking, so its choice
 * agrees with the final layout. The preferred sizes are measured at the plain fontSize, without
 * best fit or truncation.
 */
#include "platform/ui/Text.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/ui/RectTransform.h"
#include "platform/ui/TextMetrics.h"

namespace engine::ui {
namespace {

// Empty pieces are kept, so blank lines take up height: empty text gives one empty paragraph and a
// closing newline adds another. The views point into text and must not outlive it.
std::vector<std::string_view> Paragraphs(std::string_view text)
{
    std::vector<std::string_view> out;
    std::size_t start = 0;
    for (;;) {
        const std::size_t nl = text.find('\n', start);
        out.push_back(text.substr(start, nl == std::string_view::npos ? std::string_view::npos : nl - start));
        if (nl == std::string_view::npos) return out;
        start = nl + 1;
    }
}

}  // namespace

std::vector<Text::Line> Text::BreakLines(float size, float maxWidth) const
{
    std::vector<Line> lines;
    const bool wrap = horizontalOverflow == HorizontalOverflow::Wrap;
    auto width = [&](std::string_view s) { return TextMetrics::LineWidth(s, font, size); };
    for (std::string_view para : Paragraphs(text_)) {
        if (!wrap || width(para) <= maxWidth) {
            lines.push_back({std::string(para), width(para), {}});
            continue;
        }
        // Greedy word wrap; a word wider than the box gets a line of its own.
        std::string current;
        std::size_t pos = 0;
        // The equality lets a trailing space produce a last, empty word; after the final word pos
        // is size() + 1, which ends the loop.
        while (pos <= para.size()) {
            std::size_t space = para.find(' ', pos);
            if (space == std::string_view::npos) space = para.size();
            const std::string_view word = para.substr(pos, space - pos);
            const std::string candidate = current.empty() ? std::string(word) : current + " " + std::string(word);
            // If ten equally wide characters fit, "one two three" breaks before "three", as "one
            // two" takes 7 and the whole 13. The empty check keeps an overlong first word from
            // leaving a blank line above it.
            if (!current.empty() && width(candidate) > maxWidth) {
                lines.push_back({current, width(current), {}});
                current = std::string(word);
            } else {
                current = candidate;
            }
            pos = space + 1;
        }
        lines.push_back({current, width(current), {}});
    }
    return lines;
}

float Text::ResolvedFontSize() const
{
    if (!resizeTextForBestFit) return static_cast<float>(fontSize);
    const Rect r = rectTransform().rect();
    const int lo = std::min(resizeTextMinSize, resizeTextMaxSize);
    // Goes from the largest size down and takes the first that fits. The smallest is returned
    // untested, so text may still overflow there.
    for (int s = std::max(resizeTextMinSize, resizeTextMaxSize); s > lo; --s) {
        const float size = static_cast<float>(s);
        const auto lines = BreakLines(size, r.width);
        const float lineHeight = TextMetrics::LineHeight(font, size) * lineSpacing;
        const bool tallEnough = static_cast<float>(lines.size()) * lineHeight <= r.height + 1e-3f;
        const bool wideEnough =
            std::all_of(lines.begin(), lines.end(), [&](const Line& l) { return l.width <= r.width + 1e-3f; });
        if (tallEnough && wideEnough) return size;
    }
    return static_cast<float>(lo);
}

Text::Layout Text::ComputeLayout() const
{
    const Rect r = rectTransform().rect();
    Layout layout;
    layout.fontSize = ResolvedFontSize();
    layout.lineHeight = TextMetrics::LineHeight(font, layout.fontSize) * lineSpacing;
    layout.lines = BreakLines(layout.fontSize, r.width);
    if (verticalOverflow == VerticalOverflow::Truncate && layout.lineHeight > 0.f) {
        // A box 50 high with lines of 20 keeps two. The small addition stops rounding from
        // dropping a line that fits exactly.
        const auto fit = static_cast<std::size_t>(std::floor(r.height / layout.lineHeight + 1e-4f));
        if (layout.lines.size() > fit) layout.lines.resize(fit);
    }

    // Relies on the alignment values running in rows of three from upper left to lower right: 5
    // gives column 2 and row 1, the right of the middle row.
    const int column = static_cast<int>(alignment) % 3;  // left, centre, right
    const int row = static_cast<int>(alignment) / 3;     // upper, middle, lower
    const float block = static_cast<float>(layout.lines.size()) * layout.lineHeight;
    float top = r.yMax();
    // y points up, so top is the upper edge of the first line. A block taller than the box spills
    // equally above and below when in the middle, and upwards when aligned to the bottom.
    if (row == 1) top = r.yMax() - (r.height - block) * 0.5f;
    if (row == 2) top = r.y + block;
    for (std::size_t i = 0; i < layout.lines.size(); ++i) {
        Line& line = layout.lines[i];
        float x = r.x;
        if (column == 1) x = r.x + (r.width - line.width) * 0.5f;
        if (column == 2) x = r.xMax() - line.width;
        line.origin = {x, top - static_cast<float>(i) * layout.lineHeight};
    }
    return layout;
}

float Text::preferredWidth() const
{
    float widest = 0.f;
    const float size = static_cast<float>(fontSize);
    for (std::string_view para : Paragraphs(text_)) widest = std::max(widest, TextMetrics::LineWidth(para, font, size));
    return widest;
}

float Text::preferredHeight() const
{
    const float size = static_cast<float>(fontSize);
    const float width =
        horizontalOverflow == HorizontalOverflow::Wrap ? rectTransform().rect().width : std::numeric_limits<float>::infinity();
    const auto lines = BreakLines(size, width);
    return static_cast<float>(lines.size()) * TextMetrics::LineHeight(font, size) * lineSpacing;
}

}  // namespace engine::ui
