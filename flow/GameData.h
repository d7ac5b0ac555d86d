/*
 * Two plain records describe earlier saves, each pairing its members with a static table of field
 * names. The SetOldData methods of CommonGameData and ChallengeDataManager copy selected values
 * from them into the present store.
 */
#pragma once
// The earlier save formats, read once at start-up and converted.
#include "platform/json/Record.h"

namespace Manager {

struct GameData {
    int Coin = 0;
    int levelNumber = 0;
    int MoreGamesAdShowCount = 0;
    int CarThemeNumber = 1;
    int EnvironmentThemeNumber = 1;

    // The quoted names are the keys in the saved text, so they must keep their exact spelling,
    // such as the lower-case start of levelNumber, even if a member is renamed.
    static constexpr auto fields =
        engine::Fields(engine::Field("Coin", &GameData::Coin), engine::Field("levelNumber", &GameData::levelNumber),
                       engine::Field("MoreGamesAdShowCount", &GameData::MoreGamesAdShowCount),
                       engine::Field("CarThemeNumber", &GameData::CarThemeNumber),
                       engine::Field("EnvironmentThemeNumber", &GameData::EnvironmentThemeNumber));
};

// Of these fields, ChallengeDataManager::SetOldData takes over just CurrentChallengeNumber.
struct ChallengeDataNew {
    int State = 0;
    int CurrentChallengeNumber = 1;
    int CurrentSceneNumber = 1;
    int CityNameIndex = 0;
    bool IsAnimationPlayed = true;

    static constexpr auto fields =
        engine::Fields(engine::Field("State", &ChallengeDataNew::State),
                       engine::Field("CurrentChallengeNumber", &ChallengeDataNew::CurrentChallengeNumber),
                       engine::Field("CurrentSceneNumber", &ChallengeDataNew::CurrentSceneNumber),
                       engine::Field("CityNameIndex", &ChallengeDataNew::CityNameIndex),
                       engine::Field("IsAnimationPlayed", &ChallengeDataNew::IsAnimationPlayed));
};

}  // namespace Manager
