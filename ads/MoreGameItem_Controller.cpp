/*
 * Binds a row of the list to its game as the row wakes: the screen's list goes into the base
 * class's Setup, which calls back into Show here for the texts.
 */
#include "ads/MoreGameItem_Controller.h"

#include "ads/MoreGamesScreen_Controller.h"
#include "platform/ui/Text.h"

namespace Ads {

void MoreGameItem_Controller::Awake()
{
    const MoreGamesScreen_Controller* screen = MoreGamesScreen_Controller::inst.get();
    // Without a screen the list is null, and Setup then hides the row.
    Setup(screen ? &screen->ad_Games_Details_List : nullptr);
}

void MoreGameItem_Controller::Show(const Ad_Games_Detail& game)
{
    PromoGameRow::Show(game);
    if (auto* text = gameDescription.get()) text->SetText(game.gameDescription);
}

}  // namespace Ads
