/*
 * Plays a coin flight whenever CommonGameData signals one. Each signal starts its own coroutine,
 * which spawns the coins, sends them to the target in turn and refreshes the counter's text only
 * at the end.
 */
#include "screens/CoinAnimController.h"

#include "flow/CommonGameData.h"
#include "platform/core/Random.h"
#include "platform/scene/Engine.h"
#include "platform/ui/RectTransform.h"
#include "screens/CoinMoveAnimation.h"
#include "screens/CoinPanelController.h"
#include "sound/SoundManager.h"

namespace Screens {

void CoinAnimController::Awake()
{
    SetInstance();
    Manager::CommonGameData::onCoinFlight.Connect(*this, [this](int) { Do_Animation(); });
}

void CoinAnimController::Do_Animation() { StartCoroutine(Anim()); }

engine::Routine CoinAnimController::Anim()
{
    // 1, 2. The burst: a fresh bound before every coin, so 8 to 11 of them.
    const engine::Vec3 source = transform().position();
    std::vector<engine::Ref<CoinMoveAnimation>> coins;
    for (int i = 0; i < engine::Random::Range(8, 12); ++i) {
        engine::GameObject* copy = engine::Instantiate(coin, &transform());
        // A failed spawn ends the burst early, but the waits, the sound and the counter update
        // still run.
        if (!copy) break;
        copy->transform().SetPosition(source);
        auto* move = copy->GetComponent<CoinMoveAnimation>();
        if (move) move->Move_To_Random_Position();
        coins.emplace_back(move);
        // Two seconds outlast the flight: with the default times, 11 coins need about 0.1 + 11 *
        // 0.08 + 0.4 = 1.38.
        engine::Destroy(copy, 2.f);
    }
    // 3, 4. Into the counter, one after another.
    co_await engine::WaitForSeconds(scatterTime);
    for (auto& ref : coins) {
        // The Ref is tested again because a coin may be gone after a wait; its 0.08 pause is kept
        // either way.
        if (CoinMoveAnimation* move = ref.get())
            if (auto* icon = target.get()) move->Move_To_Target(*icon);
        co_await engine::WaitForSeconds(0.08f);
    }
    // 5, 6.
    co_await engine::WaitForSeconds(travelTime);
    if (auto* sound = Audio::SoundManager::inst.get()) sound->Play("CoinWin");
    if (auto* counter = CoinPanelController::Instance()) counter->Set_Coin_Text();
}

}  // namespace Screens
