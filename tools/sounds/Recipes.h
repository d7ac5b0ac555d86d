#pragma once
// How each sound is made. Every recipe returns its sound at whatever level it comes out; the
// table in Sounds.cpp levels them all to their loudness targets.
#include "tools/sounds/Synth.h"

namespace synth {

// Music.cpp
Buffer HomeBg();

// CarSounds.cpp
Buffer CarEngine();
Buffer CarDrift();
Buffer CarHorn();
Buffer CarExitWhoosh();
Buffer CarExitZoom();

// HitSounds.cpp
Buffer CarHitDefault();
Buffer CarHitBonk();
Buffer CarHitClank();
Buffer CarHitCrunch();
Buffer CarHitBoing();
Buffer CarHitRattle();
Buffer BoyHit();

// InterfaceSounds.cpp
Buffer Click();
Buffer CoinWin();
Buffer EventSound();

// Jingles.cpp
Buffer LevelComplete();
Buffer GameOver();

}  // namespace synth
