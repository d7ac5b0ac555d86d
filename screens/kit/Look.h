#pragma once
// The look of every screen and popup in one place: colours, type, sizes at the 540 x 960
// reference and the timings of motion. Change a value here and the whole game follows.
#include <cstdint>

#include "platform/core/MathUtil.h"
#include "platform/ui/Color.h"

namespace Screens::Kit {

using engine::Vec2;
using engine::ui::Color;

constexpr Color Hex(std::uint32_t rgb, float alpha = 1.f)
{
    return {static_cast<float>((rgb >> 16) & 0xFF) / 255.f, static_cast<float>((rgb >> 8) & 0xFF) / 255.f,
            static_cast<float>(rgb & 0xFF) / 255.f, alpha};
}

// The same hue, darker (edges under buttons, outlines under white letters).
constexpr Color Darker(Color c, float factor) { return {c.r * factor, c.g * factor, c.b * factor, c.a}; }

namespace Palette {
inline constexpr Color SkyBlue = Hex(0x4FC3F7);   // panels' light parts, the splash sky
inline constexpr Color DeepBlue = Hex(0x1565C0);  // headers, secondary buttons
inline constexpr Color Navy = Hex(0x0B3D7A);      // outlines of titles on blue
inline constexpr Color Yellow = Hex(0xFFCA28);    // coins and rewards
inline constexpr Color Gold = Hex(0xF29F05);      // the coin's rim
inline constexpr Color Green = Hex(0x43A047);     // the main action
inline constexpr Color Orange = Hex(0xFB8C00);    // rewarded video
inline constexpr Color Red = Hex(0xE53935);       // warnings and losses only
inline constexpr Color White = Hex(0xFFFFFF);
inline constexpr Color Ink = Hex(0x263238);         // text on light backgrounds
inline constexpr Color Muted = Hex(0x546E7A);       // quieter text on light backgrounds
inline constexpr Color Panel = Hex(0xFFFFFF);       // popup body
inline constexpr Color PanelInset = Hex(0xE3F2FD);  // wells inside a panel (bars, lists)
inline constexpr Color Track = Hex(0x90A4AE);       // a switch that is off, empty bars
inline constexpr Color Backdrop = Hex(0x000000, 0.55f);
inline constexpr Color Toast = Hex(0x263238, 0.92f);
inline constexpr Color Shadow = Hex(0x0A1A2F, 0.35f);
}  // namespace Palette

// How much darker the bottom edge of a button is, and the outline of the white words on it.
inline constexpr float kEdgeShade = 0.72f;
inline constexpr float kOutlineShade = 0.5f;

namespace Type {
inline constexpr const char* Title = "LeagueSpartan-Bold";  // titles, buttons, numbers
inline constexpr const char* Body = "Quicksand";            // sentences
inline constexpr int Header = 40;                           // popup titles
inline constexpr int Big = 56;                              // the home screen's level, rewards
inline constexpr int Button = 34;
inline constexpr int BodyText = 26;
inline constexpr int Counter = 28;   // top bar and coin counter numbers
inline constexpr int Small = 22;     // captions
inline constexpr int Smallest = 20;  // nothing is written smaller
inline constexpr float OutlineWidth = 3.f;
inline constexpr float ButtonOutlineWidth = 2.5f;
}  // namespace Type

namespace Size {
inline constexpr Vec2 Reference{540.f, 960.f};
inline constexpr float Margin = 24.f;
inline constexpr float Gap = 16.f;
inline constexpr float PopupWidth = 480.f;
inline constexpr float PopupRadius = 28.f;
inline constexpr float HeaderHeight = 88.f;
inline constexpr float ButtonHeight = 84.f;
inline constexpr float ButtonRadius = 42.f;
inline constexpr float ButtonEdge = 6.f;
inline constexpr float IconButton = 84.f;  // round buttons, edge included
inline constexpr float Icon = 44.f;        // an icon on a round button
inline constexpr float CloseButton = 64.f;
inline constexpr float Pill = 56.f;       // counters
inline constexpr float Banner = 50.f;     // the advertising banner at the bottom: nothing important here
inline constexpr float ShadowDrop = 8.f;  // how far panels' shadows fall
inline constexpr float ShadowSoftness = 18.f;
}  // namespace Size

namespace Timing {
inline constexpr float PopupEntry = 0.3f;
inline constexpr float PopupEntryFrom = 0.8f;
inline constexpr float PopupLeave = 0.2f;
inline constexpr float BackdropFade = 0.2f;
inline constexpr float PressDown = 0.06f;
inline constexpr float PressRelease = 0.18f;
inline constexpr float PressedScale = 0.95f;
inline constexpr float DisabledAlpha = 0.5f;
inline constexpr float ToastIn = 0.2f;
inline constexpr float ToastStay = 1.6f;
inline constexpr float ToastOut = 0.3f;
}  // namespace Timing

// Contrast of two colours as the accessibility guidelines measure it, from 1 (the same) to 21
// (black on white). Alpha is ignored.
float ContrastRatio(Color a, Color b);

}  // namespace Screens::Kit
