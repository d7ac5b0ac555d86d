#pragma once
// What the game tells the network about the ad it wants: keywords about its audience.
#include <string>
#include <utility>
#include <vector>

namespace engine::ads {

class AdRequest {
public:
    AdRequest& AddKeyword(std::string keyword)
    {
        if (!keyword.empty()) keywords_.push_back(std::move(keyword));
        return *this;
    }
    const std::vector<std::string>& keywords() const { return keywords_; }

private:
    std::vector<std::string> keywords_;
};

}  // namespace engine::ads
