#pragma once
// The bot's own choices (which button, how long to look at a popup), drawn from its own seeded
// engine: the game's random source then draws exactly what it would for a player.
#include <cstdint>
#include <random>

namespace autoplay {

class BotChoices {
public:
    explicit BotChoices(std::uint64_t seed) : engine_(seed) {}

    // True with the given probability (0 never, 1 always).
    bool Chance(double probability);
    // A span of time from `low` up to `high` seconds.
    double Seconds(double low, double high);
    // A whole number from `low` to `high`, both included.
    int Between(int low, int high);

private:
    std::mt19937_64 engine_;
};

}  // namespace autoplay
