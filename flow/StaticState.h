#pragma once
// The game's static state in one place: the current screen and the references to the open popup
// and screen, the signals' listeners and the level-text override of the tools. An engine reset
// puts all of it back to its start, so every test and tool run begins from the same state.
namespace Manager {

void ResetStaticState();
// Hooks ResetStaticState into the engine's reset; safe to call again.
void RegisterStaticStateReset();

}  // namespace Manager
