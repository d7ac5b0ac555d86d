#pragma once
// Map details of challenge content. Nothing in the game reads them; the type exists so that
// content written in this form still loads.
#include <vector>

#include "platform/json/Record.h"

namespace ThemeSelection {

struct ChallengeMapDataClass {
    int mapIndex = 1;
    bool isRightSideBuilding = true;

    static constexpr auto fields =
        engine::Fields(engine::Field("mapIndex", &ChallengeMapDataClass::mapIndex),
                       engine::Field("isRightSideBuilding", &ChallengeMapDataClass::isRightSideBuilding));
};

struct ChallengeMapDetail {
    std::vector<ChallengeMapDataClass> challengeMapData;

    static constexpr auto fields = engine::Fields(engine::Field("challengeMapData", &ChallengeMapDetail::challengeMapData));
};

}  // namespace ThemeSelection
