#pragma once
// How wide a line of text is. Headless runs use a fixed estimate; the renderer installs its
// font's real metrics, so layout, wrapping and best-fit agree with what it draws.
#include <functional>
#include <string>
#include <string_view>

namespace engine::ui {

class TextMetrics {
public:
    struct Functions {
        // Width of one line (no line breaks) at a font size, in the units of the size.
        std::function<float(std::string_view line, const std::string& font, float fontSize)> lineWidth;
        // Distance between two baselines at a font size, before the text's own line spacing.
        std::function<float(const std::string& font, float fontSize)> lineHeight;
    };

    static float LineWidth(std::string_view line, const std::string& font, float fontSize);
    static float LineHeight(const std::string& font, float fontSize);

    // Replaces the metrics; a missing function falls back to the estimate.
    static void Install(Functions functions);
    static void UseEstimate();

    // A rough proportional font: narrow punctuation, wide capitals, half an em otherwise.
    static float EstimateWidth(std::string_view line, float fontSize);
    static float EstimateLineHeight(float fontSize) { return fontSize * 1.2f; }
};

}  // namespace engine::ui
