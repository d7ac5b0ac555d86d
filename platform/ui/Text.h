#pragma once
// A text label: the string, its font, size, colour and alignment inside the rectangle.
// ComputeLayout() breaks it into positioned lines with the installed text metrics; the renderer
// draws those lines, and layout groups and size fitters read the preferred size from them.
#include <string>
#include <vector>

#include "platform/ui/Graphic.h"

namespace engine::ui {

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

enum class FontStyle { Normal, Bold, Italic, BoldItalic };

class Text : public Graphic {
public:
    enum class HorizontalOverflow { Wrap, Overflow };
    enum class VerticalOverflow { Truncate, Overflow };

    const std::string& text() const { return text_; }
    void SetText(std::string text) { text_ = std::move(text); }

    std::string font;  // a font name the renderer resolves ("LeagueSpartan-Bold"); empty: default
    int fontSize = 40;
    FontStyle fontStyle = FontStyle::Normal;
    TextAnchor alignment = TextAnchor::UpperLeft;
    float lineSpacing = 1.f;
    HorizontalOverflow horizontalOverflow = HorizontalOverflow::Wrap;
    VerticalOverflow verticalOverflow = VerticalOverflow::Truncate;
    // Best fit: the largest size from min to max at which the text fits the rectangle.
    bool resizeTextForBestFit = false;
    int resizeTextMinSize = 10;
    int resizeTextMaxSize = 40;

    struct Line {
        std::string text;
        float width = 0.f;
        Vec2 origin{0.f};  // upper-left corner of the line in local units (relative to the pivot)
    };
    struct Layout {
        float fontSize = 0.f;
        float lineHeight = 0.f;
        std::vector<Line> lines;
    };
    Layout ComputeLayout() const;

    // The size at which the text is drawn (best fit applied).
    float ResolvedFontSize() const;
    // Widest line without wrapping, and the height of the text wrapped at the rectangle's width.
    float preferredWidth() const;
    float preferredHeight() const;

    DrawKind drawKind() const override { return DrawKind::Text; }

private:
    std::vector<Line> BreakLines(float size, float maxWidth) const;

    std::string text_;
};

}  // namespace engine::ui
