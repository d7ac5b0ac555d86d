/*
 * Answers width and line-height queries from one shared set of functions, falling back to the
 * estimate for whichever function is not installed, so a caller can supply just one of the two.
 */
#include "platform/ui/TextMetrics.h"

#include <cstring>

namespace engine::ui {
namespace {

TextMetrics::Functions& Installed()
{
    // Built on first use, so Install() also works from another file's static initialiser.
    static TextMetrics::Functions functions;
    return functions;
}

float EmWidth(unsigned char c)
{
    if (c == ' ') return 0.28f;
    if (std::strchr("il.,:;'!|", c)) return 0.25f;
    if (std::strchr("MWmw@%", c)) return 0.8f;
    if (c >= 'A' && c <= 'Z') return 0.62f;
    return 0.52f;
}

}  // namespace

float TextMetrics::EstimateWidth(std::string_view line, float fontSize)
{
    float em = 0.f;
    for (unsigned char c : line) {
        if ((c & 0xC0) == 0x80) continue;  // a UTF-8 continuation byte: same character
        // Other characters beyond ASCII count 0.6 em. "Hi" at size 10 gives (0.62 + 0.25) * 10 =
        // 8.7.
        em += c < 0x80 ? EmWidth(c) : 0.6f;
    }
    return em * fontSize;
}

float TextMetrics::LineWidth(std::string_view line, const std::string& font, float fontSize)
{
    const auto& f = Installed();
    return f.lineWidth ? f.lineWidth(line, font, fontSize) : EstimateWidth(line, fontSize);
}

float TextMetrics::LineHeight(const std::string& font, float fontSize)
{
    const auto& f = Installed();
    return f.lineHeight ? f.lineHeight(font, fontSize) : EstimateLineHeight(fontSize);
}

void TextMetrics::Install(Functions functions) { Installed() = std::move(functions); }

void TextMetrics::UseEstimate() { Installed() = {}; }

}  // namespace engine::ui
