#pragma once
// One promoted sister game, as the cross-promotion list gives it.
#include <string>

namespace Ads {

struct Ad_Games_Detail {
    std::string gameName;
    std::string gameDescription;
    std::string gameID;         // store package identifier
    std::string iconImageLink;  // icon file, relative to MoreGameAd_Manager::url

    bool operator==(const Ad_Games_Detail&) const = default;
};

}  // namespace Ads
