#pragma once
// What a watched rewarded ad pays: the unit's reward type and amount.
#include <string>

namespace engine::ads {

struct Reward {
    std::string type;
    double amount = 0;
};

}  // namespace engine::ads
