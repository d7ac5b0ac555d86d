#pragma once
// One swipe by the game's rules. Three rays leave the car in the swipe direction, from the centre
// of its collider and along its two long sides; each meets the first collider on its way, and
// past the lot's edge that is the road. When all three meet the road the car leaves the lot;
// otherwise it slides until its front touches the nearest thing any ray met and settles
// kSettleGap short of it after the bounce.
//
// A ray that runs exactly along a collider's side face may or may not meet it, and the game's
// physics does not promise either. The slide is worked out both ways; when the two differ the
// result is marked ambiguous and the solvers never rely on it.
#include <cstdint>
#include <vector>

#include "tools/levels/Board.h"

namespace levels {

struct SlideResult {
    enum class Kind : std::uint8_t { Stop, Leave };

    Kind kind = Kind::Stop;
    int position = 0;        // Stop: the car's new centre along its axis
    bool ambiguous = false;  // a face-grazing ray decides the outcome
    bool overlaps = false;   // Stop: the settled car overlaps another collider

    bool Leaves() const { return kind == Kind::Leave; }
    // Safe to count on: the same in the game whatever its rays make of a grazed face.
    bool Reliable() const { return !ambiguous && !overlaps; }
};

class Slider {
public:
    explicit Slider(const Board& board);

    const Board& board() const { return board_; }
    SlideResult Slide(const int* positions, int car, int sign) const;
    SlideResult Slide(const Positions& positions, int car, int sign) const { return Slide(positions.data(), car, sign); }
    // Slide(...).Leaves() && Reliable(), for less: the car leaves when no ray meets anything
    // ahead even under the reading that meets grazed faces, and then no reading stops it.
    bool LeavesReliably(const int* positions, int car, int sign) const;

private:
    // Something that may stand in a car's way: its extent along and across the car's axis.
    struct Obstacle {
        int alongMin = 0, alongMax = 0;
        int crossMin = 0, crossMax = 0;
        int car = -1;           // -1: a fixed block
        bool crossing = false;  // a car across this one's axis: its cross extent moves with it
    };
    struct Extent {
        int alongMin = 0, alongMax = 0, crossMin = 0, crossMax = 0;
    };
    struct Lane {
        int rays[3] = {};  // cross positions: centre, min side, max side
        std::vector<Obstacle> obstacles;
    };

    // Where an obstacle stands now; false for a car that has left.
    bool Resolve(const Obstacle& obstacle, const int* positions, Extent& at) const;

    const Board& board_;
    std::vector<Lane> lanes_;
};

}  // namespace levels
