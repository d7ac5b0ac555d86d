#pragma once
// Every sound the game plays, by its id, with how it is meant to be used and how it is made.
#include <span>
#include <string_view>
#include <vector>

#include "platform/audio/AudioClip.h"

namespace synth {

enum class SoundUse { SoundEffect, Music };

struct SoundRecipe {
    std::string_view id;
    SoundUse use;
    bool playAndLoopOnStart;  // started looped when the sound manager starts
    bool seamless;            // made to loop without a seam
    float clipVolume;         // the suggested playback volume
    std::vector<float> (*render)();
};

// In the order of the game's sound table.
std::span<const SoundRecipe> SoundRecipes();
const SoundRecipe* FindRecipe(std::string_view id);

// The recipe's samples as a 44.1 kHz mono clip named by the id.
engine::ClipPtr Render(const SoundRecipe& recipe);

}  // namespace synth
