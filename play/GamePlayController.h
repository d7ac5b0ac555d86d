#pragma once
// The in-level screen: the level title, the move counter or countdown of the mode, the buttons
// and the celebration effects. It counts moves, starts a timed boss challenge's countdown at the
// first move and watches for the end of the moves.
#include <string>
#include <vector>

#include "flow/ScreenActions.h"
#include "platform/render/Texture.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SingletonComponent.h"
#include "play/SwipeDirection.h"

namespace engine {
class Animator;
}
namespace engine::ui {
class Text;
}

namespace GamePlay {

class MoveAndTimeController;

class GamePlayController : public engine::SingletonComponent<GamePlayController>, public Manager::ScreenActions {
public:
    engine::Ref<engine::GameObject> screenLevel, screenBossChallenge, screenChallenge;
    engine::Ref<MoveAndTimeController> levelMoveTimeController, challengeMoveTimeController;
    engine::Ref<engine::ui::Text> onlyLevelLevelText, moveLevelLevelText;
    engine::Ref<engine::GameObject> screenLevelMoveObj, screenLevelOnlyLevelObj;
    engine::Ref<engine::ui::Text> bossChallengeText;
    engine::Ref<engine::GameObject> screenBossChallengeMoveTextObj, screenBossChallengeTimerObject;
    engine::Ref<engine::ui::Text> challengeText;
    engine::Ref<engine::GameObject> particleSystemObject1, particleSystemObject2;
    std::string upEmoji;  // template path of the car emoji
    std::vector<engine::TextureRef> insideCarEmoji, waitCarEmoji, outsideCarEmoji;
    engine::Ref<engine::Animator> screenLevelMoveHighlight, screenBossChallengeMoveHighlight;
    engine::Ref<engine::GameObject> skipHintObj, hintIconObj;

    static constexpr const char* kOutOfMoveTest = "OutOfMoveTest";

    void Awake() override;
    void OnEnable() override;
    void Start() override;

    void SetLevelUi();
    void Set_Move_Time_Data();
    void Check_Move_And_Time();
    void StartCountDown();
    void Start_For_OutOfMove_GameOver();
    void Check_Stop_Time_CountDown();
    void Reset_Level();
    void EnableParticleSystem();
    const std::vector<engine::TextureRef>& GetEmojiPack(EmojiCarType emojiCarType) const;
    void Check_HintObj();
    void PlayHighLightAnimation() override;
    void OnEscape() override;
    void CloseThisScreen() override;

    // Buttons.
    void Reset_button_Click();
    void Pause_button_Click();
    void ScreenBossChallenge_Home_button_Click();
    void HintButtonClick();

private:
    void OutOfMoveTest();
};

}  // namespace GamePlay
