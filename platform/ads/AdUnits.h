#pragma once
// Ad unit identifiers: "<account>/<format>/<slot>", for example "vornique/interstitial/level-end".
// The account and slot are lower-case letters, digits, '-', '_' and '.'; the format says which
// kind of ad the unit serves. The published test units below always fill.
#include <string>
#include <string_view>

namespace engine::ads {

enum class AdFormat { Banner, Interstitial, Rewarded };

const char* ToString(AdFormat format);

inline constexpr const char* kTestBannerUnitId = "local-test/banner/sample";
inline constexpr const char* kTestInterstitialUnitId = "local-test/interstitial/sample";
inline constexpr const char* kTestRewardedUnitId = "local-test/rewarded/sample";

struct UnitCheck {
    bool ok = false;
    bool testUnit = false;
    std::string problem;  // when not ok: why, for the error message
};

// Whether `unitId` names a unit that serves `format`.
UnitCheck CheckUnit(std::string_view unitId, AdFormat format);

// A unit id (or any outside text) fit for a log line: quoted, control characters escaped, cut
// when very long.
std::string QuoteForLog(std::string_view text);

}  // namespace engine::ads
