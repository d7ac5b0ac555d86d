/*
 * Checks ad unit ids and makes outside text fit for a log line. CheckUnit splits the id at its two
 * slashes, checks the outer parts as names, matches the middle one against the formats, and
 * returns at the first fault with its message. ToString serves both the match and the messages, so
 * renaming a format there also changes which ids are accepted.
 */
#include "platform/ads/AdUnits.h"

#include <array>
#include <cstdio>

namespace engine::ads {
namespace {

constexpr std::size_t kMaxPartLength = 64;
constexpr std::size_t kMaxLoggedLength = 80;

bool IsNameCharacter(char c) { return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_' || c == '.'; }

bool IsName(std::string_view part)
{
    if (part.empty() || part.size() > kMaxPartLength) return false;
    for (char c : part)
        if (!IsNameCharacter(c)) return false;
    return true;
}

bool FormatNamed(std::string_view name, AdFormat& format)
{
    static constexpr std::array kFormats{AdFormat::Banner, AdFormat::Interstitial, AdFormat::Rewarded};
    for (AdFormat f : kFormats)
        if (name == ToString(f)) {
            format = f;
            return true;
        }
    return false;
}

}  // namespace

const char* ToString(AdFormat format)
{
    switch (format) {
    case AdFormat::Banner: return "banner";
    case AdFormat::Interstitial: return "interstitial";
    case AdFormat::Rewarded: return "rewarded";
    }
    return "unknown";
}

UnitCheck CheckUnit(std::string_view unitId, AdFormat format)
{
    const std::size_t first = unitId.find('/');
    // Without a first slash this stays npos, so one test on second covers both cases. Searching
    // from npos + 1 would wrap round to position 0.
    const std::size_t second = first == std::string_view::npos ? first : unitId.find('/', first + 1);
    if (unitId.empty()) return {false, false, "the unit id is empty"};
    if (second == std::string_view::npos || unitId.find('/', second + 1) != std::string_view::npos)
        return {false, false, "not a unit id (expected account/format/slot)"};
    const std::string_view account = unitId.substr(0, first);
    // In "local-test/banner/sample" the slashes are at 10 and 17, so the length is 17 - 10 - 1 =
    // 6.
    const std::string_view formatName = unitId.substr(first + 1, second - first - 1);
    const std::string_view slot = unitId.substr(second + 1);
    if (!IsName(account) || !IsName(slot)) return {false, false, "account and slot must be 1 to 64 of a-z, 0-9, '-', '_', '.'"};
    AdFormat served{};
    if (!FormatNamed(formatName, served)) return {false, false, "no such ad format: " + std::string(formatName)};
    if (served != format)
        return {false, false, "the unit serves " + std::string(ToString(served)) + " ads, not " + ToString(format) + " ads"};
    const bool test = unitId == kTestBannerUnitId || unitId == kTestInterstitialUnitId || unitId == kTestRewardedUnitId;
    return {true, test, {}};
}

std::string QuoteForLog(std::string_view text)
{
    std::string out = "\"";
    // The limit counts input bytes, not output: 80 control characters come out as 320.
    for (std::size_t i = 0; i < text.size() && i < kMaxLoggedLength; ++i) {
        // As unsigned, bytes from 0x80 up are not negative, so they pass the control character
        // test and are copied unchanged.
        const auto c = static_cast<unsigned char>(text[i]);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c < 0x20 || c == 0x7f) {
            std::array<char, 8> escaped{};
            std::snprintf(escaped.data(), escaped.size(), "\\x%02x", c);
            out += escaped.data();
        } else {
            out += static_cast<char>(c);
        }
    }
    if (text.size() > kMaxLoggedLength) out += "...";
    out += '"';
    return out;
}

}  // namespace engine::ads
