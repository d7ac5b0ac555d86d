/*
 * Holds the table of sounds and turns a recipe into levelled samples. Rendering runs the recipe's
 * function, trims and fades one-shots, measures the result and scales it by a gain in dB. For a
 * layered sound, LayerGain searches for the gain at which the pair meets both the target and the
 * ceiling. Measuring comes after trimming and fading, since both change what is heard.
 */
#include "tools/sounds/Sounds.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "tools/sounds/Recipes.h"

namespace synth {
namespace {

constexpr auto kEffect = SoundUse::SoundEffect;
constexpr auto kOnce = Playback::OneShot;
constexpr auto kLoop = Playback::Loop;

// Rows follow the field order of SoundRecipe, and a row without the last value is heard alone.
// Keep the 18 in step with the rows: with fewer rows the array still compiles, but ends in recipes
// with an empty id and a null render function.
constexpr std::array<SoundRecipe, 18> kRecipes{{
    {"HomeBg", SoundUse::Music, true, kLoop, kLoopLoudness, 1.0f, &HomeBg},
    {"Click", kEffect, false, kOnce, kEffectLoudness, 1.0f, &Click},
    {"CarDrift", kEffect, false, kOnce, kEffectLoudness, 1.0f, &CarDrift},
    {"CarEngine", kEffect, false, kLoop, kLoopLoudness, 1.0f, &CarEngine},
    {"CarHitDefault", kEffect, false, kOnce, kPlainBumpLoudness, 1.0f, &CarHitDefault},
    {"CarHit 0", kEffect, false, kOnce, kEffectLoudness, 1.0f, &CarHitBonk, "CarHitDefault"},
    {"CarHit 1", kEffect, false, kOnce, kEffectLoudness, 1.0f, &CarHitClank, "CarHitDefault"},
    {"CarHit 2", kEffect, false, kOnce, kEffectLoudness, 1.0f, &CarHitCrunch, "CarHitDefault"},
    {"CarHit 3", kEffect, false, kOnce, kEffectLoudness, 1.0f, &CarHitBoing, "CarHitDefault"},
    {"CarHit 4", kEffect, false, kOnce, kEffectLoudness, 1.0f, &CarHitRattle, "CarHitDefault"},
    {"CarHorn", kEffect, false, kOnce, kEffectLoudness, 1.0f, &CarHorn},
    {"CarExit 0", kEffect, false, kOnce, kEffectLoudness, 1.0f, &CarExitWhoosh},
    {"CarExit 1", kEffect, false, kOnce, kEffectLoudness, 1.0f, &CarExitZoom},
    {"BoyHit", kEffect, false, kOnce, kEffectLoudness, 1.0f, &BoyHit},
    {"LevelComplete", kEffect, false, kOnce, kEffectLoudness, 1.0f, &LevelComplete},
    {"GameOver", kEffect, false, kOnce, kEffectLoudness, 1.0f, &GameOver},
    {"CoinWin", kEffect, false, kOnce, kEffectLoudness, 1.0f, &CoinWin},
    {"EventSound", kEffect, false, kOnce, kEffectLoudness, 1.0f, &EventSound},
}};

}  // namespace

std::span<const SoundRecipe> SoundRecipes() { return kRecipes; }

// Matches the id exactly, spaces and case included. The pointer leads into the static table and
// stays valid; an unknown id gives null.
const SoundRecipe* FindRecipe(std::string_view id)
{
    for (const SoundRecipe& recipe : kRecipes)
        if (recipe.id == id) return &recipe;
    return nullptr;
}

std::vector<float> Together(std::span<const float> a, std::span<const float> b)
{
    // As long as the longer sound; the shorter one counts as silence after its end. Sums are not
    // clipped and can pass 1, which lets the caller measure how far a pair goes over.
    std::vector<float> mix(std::max(a.size(), b.size()), 0.f);
    for (std::size_t i = 0; i < a.size(); ++i) mix[i] += a[i];
    for (std::size_t i = 0; i < b.size(); ++i) mix[i] += b[i];
    return mix;
}

namespace {

std::vector<float> Scaled(std::vector<float> samples, double decibels)
{
    // Decibels to an amplitude factor: -20 dB gives 0.1, and 0 dB leaves the samples as they are.
    const auto scale = static_cast<float>(std::pow(10.0, decibels / 20.0));
    for (float& s : samples) s *= scale;
    return samples;
}

// The gain that brings the layer, heard over `base`, to the target without passing the
// ceiling. Both readings rise with the gain, so halving the interval finds it.
double LayerGain(const std::vector<float>& base, const std::vector<float>& layer, const SoundRecipe& recipe)
{
    // Mixes and measures the pair anew for each gain tried, because the loudness of a sum cannot
    // be worked out from the two separate readings.
    const auto fits = [&](double gain) {
        const Loudness heard = Measure(Together(base, Scaled(layer, gain)), kRate, recipe.playback);
        return LevelledLoudness(heard, recipe.playback) <= recipe.loudness && heard.truePeak <= kPeakCeiling;
    };
    // The search only turns the layer down, from 0 dB to -60 dB. If no gain tried fits, `low`
    // never moves and the result is -60.
    double low = -60.0, high = 0.0;
    if (fits(high)) return high;
    // Sixteen halvings narrow 60 dB to about 0.001 dB. The first try is -30; if it fits, the next
    // is -15, otherwise -45. `low` is the side that fits, and rounding down, as from -3.217 to
    // -3.22, stays on that side.
    for (int step = 0; step < 16; ++step) {
        const double middle = 0.5 * (low + high);
        (fits(middle) ? low : high) = middle;
    }
    // Down to a hundredth of a dB, so a last-bit difference in the search cannot move the samples.
    return std::floor(low * 100.0) / 100.0;
}

}  // namespace

std::vector<float> RenderSamples(const SoundRecipe& recipe)
{
    Buffer buffer = recipe.render();
    // Loops skip this step: a trimmed or faded edge would be heard each time round.
    if (recipe.playback == Playback::OneShot) {
        // The threshold follows the sound's own peak: a peak of 0.8 cuts the tail below about
        // 0.0025. Trimming comes before the fade, so that the fade falls on the end that is kept.
        buffer.TrimTail(buffer.Peak() * 0.00316);  // 50 dB down, under everything else playing
        buffer.FadeEdges(0.0005, 0.06);
    }
    std::vector<float> samples = buffer.ToFloat();
    // A gain moves loudness and true peak by the same number of dB. With a target of -16, a
    // loudness of -20 and a peak of -3, the target asks for 4 dB but the ceiling of -1 allows 2,
    // so the sound ends at -18.
    const Loudness measured = Measure(samples, kRate, recipe.playback);
    // Alone at its target, or at the ceiling, whichever is lower.
    const double alone =
        std::min(recipe.loudness - LevelledLoudness(measured, recipe.playback), kPeakCeiling - measured.truePeak);
    // A base id that is not in the table gives null, and the sound is then levelled as if it were
    // heard alone.
    const SoundRecipe* base = recipe.layeredOn.empty() ? nullptr : FindRecipe(recipe.layeredOn);
    if (!base) return Scaled(std::move(samples), alone);
    // Start from the gain that would do alone, then find what the pair allows.
    samples = Scaled(std::move(samples), alone);
    return Scaled(std::move(samples), LayerGain(RenderSamples(*base), samples, recipe));
}

engine::ClipPtr Render(const SoundRecipe& recipe)
{
    const auto samples = RenderSamples(recipe);
    return engine::AudioClip::FromSamples(std::string(recipe.id), samples, kRate);
}

}  // namespace synth
