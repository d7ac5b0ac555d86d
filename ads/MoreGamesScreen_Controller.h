#pragma once
// The more-games screen: a scrolling list with one row per sister game of the stored list,
// built a row per frame behind a waiting indicator. Opening it fetches the list when a fetch is
// due; a list fetched now shows from the next opening on.
#include <string>
#include <vector>

#include "ads/Ad_Games_Detail.h"
#include "platform/routine/Routine.h"
#include "platform/scene/Component.h"

namespace engine::ui {
class RectTransform;
}

namespace Ads {

class MoreGamesScreen_Controller : public engine::Component {
public:
    static inline engine::Ref<MoreGamesScreen_Controller> inst;
    static constexpr const char* kRowTemplate = "Prefab/MoreGamesPrefab/MoreGames_Item";

    engine::Ref<engine::ui::RectTransform> contentObj;  // the rows' container
    engine::Ref<engine::GameObject> loaderObj;
    engine::Ref<engine::GameObject> emptyObj;  // what the screen says when it has no game to show
    std::vector<Ad_Games_Detail> ad_Games_Details_List;

    void Awake() override;
    void Start() override;
    void CloseThisScreen();
    bool built() const { return built_; }

private:
    engine::Routine GenerateList();
    bool built_ = false;
};

}  // namespace Ads
