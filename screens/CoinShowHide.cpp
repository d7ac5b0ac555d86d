/*
 * Shows or hides the shared coin counter for the screen that carries this component, and turns it
 * back on when that screen is disabled.
 */
#include "screens/CoinShowHide.h"

#include "flow/GameManager.h"

namespace Screens {

void CoinShowHide::Awake()
{
    Expose("CoinEnable", [this] { CoinEnable(); });
}

void CoinShowHide::OnEnable()
{
    // Drops a call still pending from an earlier enable, so only one is queued. The short delay
    // lets a closing screen's OnDisable switch the counter on first, after which this screen's
    // choice wins.
    CancelInvoke();
    Invoke("CoinEnable", 0.04f);
}

void CoinShowHide::OnDisable() { Enable_Coin(); }

void CoinShowHide::CoinEnable()
{
    if (auto* game = Manager::GameManager::Instance.get(); game && game->coinObj) game->coinObj->SetActive(isShow);
}

void CoinShowHide::Enable_Coin()
{
    if (auto* game = Manager::GameManager::Instance.get(); game && game->coinObj) game->coinObj->SetActive(true);
}

}  // namespace Screens
