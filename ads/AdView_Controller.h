#pragma once
// The grid view of the sister games: the same list as the more-games screen, as cells in a grid
// of fixed columns. The first cell is the template itself, placed inactive in the grid; each
// further game gets a copy. Closing it during the splash lets the splash go on.
#include <functional>
#include <vector>

#include "ads/Ad_Games_Detail.h"
#include "platform/core/MathUtil.h"
#include "platform/routine/Routine.h"
#include "platform/scene/Component.h"

namespace engine::ui {
class GridLayoutGroup;
class RectTransform;
}  // namespace engine::ui

namespace Ads {

class AdView_Controller : public engine::Component {
public:
    static inline engine::Ref<AdView_Controller> inst;
    static constexpr const char* kCellTemplate = "Prefab/MoreGamesPrefab/AdView_Item";
    static constexpr float kWidestCell = 300.f;
    static constexpr float kLowestCell = 350.f;

    engine::Ref<engine::GameObject> item_Object;
    engine::Ref<engine::ui::RectTransform> contentObj;  // holds a grid layout
    engine::Ref<engine::GameObject> loaderObj;
    engine::Ref<engine::GameObject> emptyObj;
    std::vector<Ad_Games_Detail> ad_Games_Details_List;
    std::function<void()> onCloseCallBack;

    // Cell size for a grid `width` wide with this spacing and column count.
    static engine::Vec2 CellSize(float width, float spacing, int columns);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void CloseThisScreen();
    bool built() const { return built_; }

private:
    engine::Routine GenerateList();
    void LayOutCells();
    bool built_ = false;
};

}  // namespace Ads
