#pragma once
// Everything the board and play need registered before the first environment scene loads: the
// board's templates and catalogue entries, the play templates and the eleven environment scenes.
// Call after the content catalogue has been loaded; then, with the game manager, point its
// template fields at the play templates (RegisterPlayTemplates).
namespace GamePlay {

void RegisterGameplayContent();

}  // namespace GamePlay
