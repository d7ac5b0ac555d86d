#include "tools/levels/BoardPrint.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <vector>

namespace levels {
namespace {

using GamePlay::Float_Vector;

// One thing on the lot: its kind and a pair of coordinates, or two. Positions are whole or half
// units; twice them are whole numbers, and -0 reads as 0.
std::string Part(char kind, std::initializer_list<float> coordinates)
{
    std::string part(1, kind);
    for (const float value : coordinates) {
        part += std::to_string(std::lround(value * 2));
        part += ',';
    }
    return part;
}

// The least of the four prints: as written, mirrored left to right, top to bottom, and both. An
// unblock challenge is only ever played as written, and its ring opens on one side: it is printed
// as it is.
std::string Print(const LevelFile& file, bool withCars)
{
    const auto& cars = file.challenge ? file.challenge->CarData : file.level->CarData;
    const bool mirrored = !file.challenge;
    std::string least;
    for (const float mx : {1.f, -1.f})
        for (const float mz : {1.f, -1.f}) {
            if (!mirrored && (mx < 0 || mz < 0)) continue;
            std::vector<std::string> parts;
            if (withCars)
                for (const auto& car : cars)
                    parts.push_back(Part('c', {mx * car.Position.x, mz * car.Position.z, car.Scale.x, car.Scale.z}));
            if (file.level)
                for (const Float_Vector& wall : file.level->WallData) parts.push_back(Part('w', {mx * wall.x, mz * wall.z}));
            std::sort(parts.begin(), parts.end());
            std::string print;
            for (const auto& part : parts) {
                print += part;
                print += ';';
            }
            if (least.empty() || print < least) least = print;
        }
    return least;
}

}  // namespace

std::string BoardPrint(const LevelFile& file) { return file.ok() ? Print(file, true) : std::string(); }
std::string WallPrint(const LevelFile& file) { return file.ok() ? Print(file, false) : std::string(); }

}  // namespace levels
