#pragma once
// The templates of the more-games screen and the grid view, and of their rows and cells.
namespace engine {
class GameObject;
}

namespace Screens {

void BuildMoreGameScreenPopup(engine::GameObject& root);
void BuildMoreGameAdViewPopup(engine::GameObject& root);
// A row of the more-games screen and a cell of the grid view.
void BuildMoreGamesRow(engine::GameObject& root);
void BuildAdViewCell(engine::GameObject& root);
// The row and cell templates the views copy ("Prefab/MoreGamesPrefab/...").
void RegisterMoreGamesTemplates();

}  // namespace Screens
