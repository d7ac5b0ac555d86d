#pragma once
// The board behind the theme screen, as a preview: while the screen is open the camera steps back
// and down so the whole lot shows above the screen's panel, and each new selection is put on the
// board at once (car bodies and colours, the road's texture, the pedestrians, a trail behind
// every car, and, when the screen was opened from home, the environment's scene). The home
// screen's words step aside meanwhile. Closing the screen puts everything back and takes the
// previewed trails away. Opened over a level's popup, the screen veils what is beneath instead.
#include "platform/scene/Component.h"
#include "platform/tween/Tween.h"
#include "themes/ShopItemData.h"

namespace engine {
class CameraFit;
}
namespace engine::ui {
class Image;
}
namespace GamePlay {
class LevelGenerator;
}

namespace ThemeSelection {

class ThemePreview : public engine::Component {
public:
    // Where the lot's middle shows (a fraction of the screen's height from the bottom) and how
    // much smaller it is drawn than in play.
    float lotHeightOnScreen = 0.82f;
    float shrink = 1.5f;
    float seconds = 0.35f;
    // The screen's backdrop: clear over the preview, a veil over a level's popup.
    engine::Ref<engine::ui::Image> backdrop;

    // True when the screen was opened from home, over the board it previews.
    bool previewing() const { return previewing_; }

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // Puts the selected theme of that category on the board.
    void Show(ItemType type);

private:
    void Frame(GamePlay::LevelGenerator& board);
    void Unframe();
    void RedressCars();
    void RetextureRoad();
    void RespawnPedestrians();
    void ShowTrails();
    void RemoveTrails();
    void SwapEnvironment();

    engine::Ref<GamePlay::LevelGenerator> framed_;
    engine::Ref<engine::CameraFit> fit_;
    engine::Vec3 cameraAt_{0.f};
    engine::tween::Tween move_;
    bool previewing_ = false;
    bool showsTrails_ = false;
    engine::Ref<engine::GameObject> hiddenHome_;
};

}  // namespace ThemeSelection
