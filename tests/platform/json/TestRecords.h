/*
 * Plain records that describe themselves to the JSON code through a static list pairing each
 * member's JSON name with a pointer to it. They nest, a Board holding Cars and a Car holding
 * Points, so one Board exercises paths, lists, optionals, enumerations and defaults together.
 * Equality is defaulted and compares each member.
 */
#pragma once
// Small records shaped like the game's level files, for the JSON tests.
#include "platform/json/Record.h"

#include <optional>
#include <string>
#include <vector>

namespace engine::test {

struct Point {
    float x = 0;
    float y = 0;
    float z = 0;
    static constexpr auto fields = Fields(Field("x", &Point::x), Field("y", &Point::y), Field("z", &Point::z));
    bool operator==(const Point&) const = default;
};

struct Car {
    Point Position;
    Point Scale;
    static constexpr auto fields = Fields(Field("Position", &Car::Position), Field("Scale", &Car::Scale));
    bool operator==(const Car&) const = default;
};

// The numbers are fixed because JSON holds the number, not the name.
enum class Mode { Level = 0, Boss = 1, Unblock = 2 };

struct Board {
    std::string Name;
    Point PlaneScale;
    std::vector<Car> CarData;
    std::optional<std::vector<int>> CarId;
    int ChallengeTimeMultiplier = 0;
    Mode mode = Mode::Level;
    bool isRightSide = true;
    int index = 1;
    std::vector<float> weights;
    // The order here is the order in which members are written, and a test compares that text
    // exactly.
    static constexpr auto fields =
        Fields(Field("Name", &Board::Name), Field("PlaneScale", &Board::PlaneScale), Field("CarData", &Board::CarData),
               Field("CarId", &Board::CarId), Field("ChallengeTimeMultiplier", &Board::ChallengeTimeMultiplier),
               Field("mode", &Board::mode), Field("isRightSide", &Board::isRightSide), Field("index", &Board::index),
               Field("weights", &Board::weights));
    bool operator==(const Board&) const = default;
};

}  // namespace engine::test
