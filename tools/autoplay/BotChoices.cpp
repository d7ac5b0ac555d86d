/*
 * Draws the bot's answers from one shared engine, so the order of calls matters; a probability of
 * 0 or 1, or an empty range, returns without drawing a number.
 */
#include "tools/autoplay/BotChoices.h"

namespace autoplay {

bool BotChoices::Chance(double probability)
{
    if (probability <= 0) return false;
    if (probability >= 1) return true;
    return std::uniform_real_distribution<double>(0.0, 1.0)(engine_) < probability;
}

double BotChoices::Seconds(double low, double high)
{
    if (high <= low) return low;
    return std::uniform_real_distribution<double>(low, high)(engine_);
}

int BotChoices::Between(int low, int high)
{
    if (high <= low) return low;
    return std::uniform_int_distribution<int>(low, high)(engine_);
}

}  // namespace autoplay
