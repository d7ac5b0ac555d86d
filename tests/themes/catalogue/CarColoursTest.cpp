// Cars take their theme's colours in turn, and move off that turn only to keep touching cars
// apart.
#include <gtest/gtest.h>

#include "themes/CarThemeColours.h"

using ThemeSelection::CarFootprint;
using ThemeSelection::ColourCars;
using ThemeSelection::Contact;
using ThemeSelection::Touching;

namespace {

// A car of w x d cells whose lower-left cell corner is at (x, z) cells.
CarFootprint Car(float x, float z, float w, float d) { return {{(x + w / 2) * 10.f, (z + d / 2) * 10.f}, {w * 5.f, d * 5.f}}; }

TEST(CarColours, ContactIsSideBySideCornerToCornerOrNone)
{
    const struct {
        const char* name;
        CarFootprint other;
        Contact expected;
    } cases[] = {
        {"beside along a long edge", Car(2, 0, 2, 4), Contact::Side},
        {"nose to tail", Car(0, 4, 2, 3), Contact::Side},
        {"half an edge shared", Car(2, 2, 2, 4), Contact::Side},
        {"corner to corner", Car(2, 4, 2, 2), Contact::Corner},
        {"a cell apart", Car(3, 0, 2, 4), Contact::None},
        {"far away", Car(8, 8, 2, 2), Contact::None},
    };
    const CarFootprint car = Car(0, 0, 2, 4);
    for (const auto& c : cases) {
        EXPECT_EQ(Touching(car, c.other), c.expected) << c.name;
        EXPECT_EQ(Touching(c.other, car), c.expected) << c.name << ", the other way round";
    }
}

TEST(CarColours, CarsApartKeepTheirTurnInTheFile)
{
    std::vector<CarFootprint> cars;
    for (int i = 0; i < 7; ++i) cars.push_back(Car(static_cast<float>(i) * 3.f, 0, 2, 3));
    EXPECT_EQ(ColourCars(cars, 4), (std::vector<int>{0, 1, 2, 3, 0, 1, 2}));
    EXPECT_TRUE(ColourCars(cars, 0).empty());
}

TEST(CarColours, TouchingCarsMoveOffTheirTurn)
{
    // Cars 0 and 4 would share colour 0 with four colours, and stand side by side.
    const std::vector<CarFootprint> cars{Car(0, 0, 2, 3), Car(10, 0, 2, 3), Car(13, 0, 2, 3), Car(16, 0, 2, 3), Car(2, 0, 2, 3)};
    EXPECT_EQ(ColourCars(cars, 4), (std::vector<int>{0, 1, 2, 3, 1}));
}

TEST(CarColours, WithTooFewColoursSideContactsAreAvoidedBeforeCorners)
{
    // The last car has two side neighbours and one at its corner, in all three colours: it takes
    // the corner's colour rather than a side's.
    const std::vector<CarFootprint> cars{Car(0, 0, 2, 2), Car(4, 2, 2, 2), Car(4, 0, 2, 2), Car(2, 0, 2, 2)};
    ASSERT_EQ(Touching(cars[3], cars[1]), Contact::Corner);
    EXPECT_EQ(ColourCars(cars, 3), (std::vector<int>{0, 1, 2, 1}));
}

TEST(CarColours, ALaterCarCanSendAnEarlierOneToAFreeColour)
{
    // Car 2 stands between 0 and 1, which took both colours in turn; car 0 gives way to it.
    const std::vector<CarFootprint> cars{Car(0, 0, 2, 2), Car(4, 0, 2, 2), Car(2, 0, 2, 2)};
    const auto dealt = ColourCars(cars, 2);
    EXPECT_NE(dealt[2], dealt[0]);
    EXPECT_NE(dealt[2], dealt[1]);
}

}  // namespace
